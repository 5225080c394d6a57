/*
 * Checks the electronic invoice end to end. Invoice::compose turns a request of transport
 * documents into content or a refusal, InvoiceXml writes and saves it, and xmllint, a38 and the
 * sum tolerances judge the file. A parameter table covers recipients, summarised lines and a
 * refused number, comparing chosen element texts in document order. Further tests name each
 * refusal and keep out a document of another customer. Others pin down the format's character set,
 * Decimal parsing and rounding, and agreement of the summary totals with DdtTotals.
 */
#include "InvoiceChecks.h"
#include "InvoiceSamples.h"

#include "ddt/DdtTotals.h"
#include "invoices/InvoiceContent.h"
#include "invoices/InvoiceXml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace InvoiceSamples;

namespace {

using Docs = std::vector<DdtDocument>;

// Describes one composed invoice. documents builds fresh documents for each run, and recipient
// gives the recipient code or PEC. An expected entry with an empty list means that element must
// not appear.
struct Case {
    const char *name;
    std::function<Docs()> documents;
    Invoice::Recipient recipient;
    bool summarised = false;
    QString refusal; // part of the expected message; empty when the invoice is made
    // Facts the file must show: element name -> texts in order (checked when given).
    std::vector<std::pair<QString, QStringList>> expected;
};

// Document 12 at 22 %: 10 x 1,5 = 15,00, and 21,13 x 5,5 = 116,215 less 93 % = 8,13505, written as
// 8.1351. Its taxable amount is 15 + 8,13505 = 23,13505, rounded once to 23.14, and the tax is
// 23,14 x 22 % = 5,0908, so 5.09. The exempt book is 2 x 45 = 90.00. Document 15 at 10 %: 3 x
// 1,3333 = 3,9999, taxable 4.00, tax 0.40. The total is 23,14 + 5,09 + 90,00 + 4,00 + 0,40 =
// 122,63. The last line holds only a code and becomes a line with zero price and no quantity.
Docs twoRatesAndExempt()
{
    return {document(QStringLiteral("12"), QStringLiteral("03/11/2026"), QStringLiteral("22"),
                {{QStringLiteral("A1"), QStringLiteral("Bulloni"), QStringLiteral("10"), QStringLiteral("1,5"), {}},
                    {{}, QStringLiteral("Libro"), QStringLiteral("2"), QStringLiteral("45"), {}, true},
                    {QStringLiteral("A3"), QStringLiteral("Vernice"), QStringLiteral("21,13"), QStringLiteral("5,5"),
                        QStringLiteral("93")}}),
        document(QStringLiteral("15"), QStringLiteral("10/11/2026"), QStringLiteral("10"),
            {{{}, QStringLiteral("Pane € 3 ‘fresco’ – oggi"), QStringLiteral("3"), QStringLiteral("1,3333"), {}},
                {QStringLiteral("NOTA"), {}, {}, {}, {}}})};
}

std::vector<Case> cases()
{
    // AliquotaIVA lists the five line rates, then the three summary rates (22, exempt 0, 10). The
    // summarised case writes one line per document and rate, so 15 + 8,13505 = 23,13505 gives
    // 23.1351, with no quantities and the note line left out. An empty recipient, a PEC or a
    // six-character code decides CodiceDestinatario and FormatoTrasmissione.
    return {
        {"TwoDocumentsTwoRatesExemptDiscountAndSigns", twoRatesAndExempt, {QStringLiteral("ABC1234"), {}}, false, {},
            {{QStringLiteral("PrezzoTotale"),
                 {QStringLiteral("15.00"), QStringLiteral("90.00"), QStringLiteral("8.1351"), QStringLiteral("3.9999"),
                     QStringLiteral("0.00")}},
                {QStringLiteral("Quantita"),
                    {QStringLiteral("10.00"), QStringLiteral("2.00"), QStringLiteral("21.13"), QStringLiteral("3.00")}},
                {QStringLiteral("PrezzoUnitario"),
                    {QStringLiteral("1.50"), QStringLiteral("45.00"), QStringLiteral("5.50"), QStringLiteral("1.3333"),
                        QStringLiteral("0.00")}},
                {QStringLiteral("Percentuale"), {QStringLiteral("93.00")}},
                {QStringLiteral("Descrizione"),
                    {QStringLiteral("Bulloni"), QStringLiteral("Libro"), QStringLiteral("Vernice"),
                        QStringLiteral("Pane EUR 3 'fresco' - oggi"), QStringLiteral("NOTA")}},
                {QStringLiteral("AliquotaIVA"),
                    {QStringLiteral("22.00"), QStringLiteral("0.00"), QStringLiteral("22.00"), QStringLiteral("10.00"),
                        QStringLiteral("10.00"), QStringLiteral("22.00"), QStringLiteral("0.00"),
                        QStringLiteral("10.00")}},
                {QStringLiteral("ImponibileImporto"),
                    {QStringLiteral("23.14"), QStringLiteral("90.00"), QStringLiteral("4.00")}},
                {QStringLiteral("Imposta"), {QStringLiteral("5.09"), QStringLiteral("0.00"), QStringLiteral("0.40")}},
                {QStringLiteral("ImportoTotaleDocumento"), {QStringLiteral("122.63")}},
                {QStringLiteral("NumeroDDT"), {QStringLiteral("12"), QStringLiteral("15")}},
                {QStringLiteral("DataDDT"), {QStringLiteral("2026-11-03"), QStringLiteral("2026-11-10")}},
                {QStringLiteral("RiferimentoNumeroLinea"),
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                        QStringLiteral("5")}},
                {QStringLiteral("Natura"), {QStringLiteral("N4"), QStringLiteral("N4")}},
                {QStringLiteral("ImportoBollo"), {QStringLiteral("2.00")}},
                {QStringLiteral("FormatoTrasmissione"), {QStringLiteral("FPR12")}},
                {QStringLiteral("CodiceDestinatario"), {QStringLiteral("ABC1234")}},
                {QStringLiteral("IBAN"), {ValidIban}}}},
        {"SummarisedOneLinePerDocumentAndRate", twoRatesAndExempt, {QStringLiteral("ABC1234"), {}}, true, {},
            {{QStringLiteral("Descrizione"),
                 {QStringLiteral("DDT n. 12 del 03/11/2026"), QStringLiteral("DDT n. 12 del 03/11/2026"),
                     QStringLiteral("DDT n. 15 del 10/11/2026")}},
                {QStringLiteral("PrezzoTotale"),
                    {QStringLiteral("23.1351"), QStringLiteral("90.00"), QStringLiteral("3.9999")}},
                {QStringLiteral("Quantita"), {}},
                {QStringLiteral("ImponibileImporto"),
                    {QStringLiteral("23.14"), QStringLiteral("90.00"), QStringLiteral("4.00")}},
                {QStringLiteral("RiferimentoNumeroLinea"),
                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
                {QStringLiteral("ImportoTotaleDocumento"), {QStringLiteral("122.63")}}}},
        {"CustomerWithOnlyTaxCodeAndNoCodeOrPec",
            [] {
                // Only taxed lines and no recipient: CodiceDestinatario becomes 0000000, and
                // DatiBollo is expected to be absent.
                return Docs{document(QStringLiteral("7"), QStringLiteral("02/11/2026"), QStringLiteral("22"),
                    {{{}, QStringLiteral("Cerchi"), QStringLiteral("4"), QStringLiteral("80"), {}}}, {}, PersonTaxCode,
                    QStringLiteral("Mario Rossi"))};
            },
            {}, false, {},
            {{QStringLiteral("CodiceFiscale"), {IssuerVat, PersonTaxCode}},
                {QStringLiteral("IdCodice"), {IssuerVat, IssuerVat}},
                {QStringLiteral("CodiceDestinatario"), {QStringLiteral("0000000")}},
                {QStringLiteral("PECDestinatario"), {}}, {QStringLiteral("DatiBollo"), {}}}},
        {"PecCustomer", twoRatesAndExempt, {{}, QStringLiteral("bianchi@pec.example.it")}, false, {},
            {{QStringLiteral("CodiceDestinatario"), {QStringLiteral("0000000")}},
                {QStringLiteral("PECDestinatario"), {QStringLiteral("bianchi@pec.example.it")}}}},
        {"PublicAdministrationSixCharacterCode", twoRatesAndExempt, {QStringLiteral("UFY9MH"), {}}, false, {},
            {{QStringLiteral("FormatoTrasmissione"), {QStringLiteral("FPA12")}},
                {QStringLiteral("CodiceDestinatario"), {QStringLiteral("UFY9MH")}}}},
        {"DocumentNumberOf21CharactersRefused",
            [] {
                // This number has 21 characters, one over the 20 that the refusal names.
                return Docs{document(QStringLiteral("123456789012345678901"), QStringLiteral("02/11/2026"),
                    QStringLiteral("22"), {{{}, QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1"), {}}})};
            },
            {QStringLiteral("ABC1234"), {}}, false,
            QStringLiteral("\"123456789012345678901\" del 02/11/2026 supera i 20 caratteri"), {}},
    };
}

// Lets gtest print a case by its name.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class InvoiceCaseTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(InvoiceCaseTest, FilePassesTheJudgesOrIsRefused)
{
    const Case &c = GetParam();
    Invoice::Request request;
    request.number = QStringLiteral("41");
    request.date = QDate(2026, 11, 30);
    // Transmission 17 gives the file name suffix _00017, padded to five digits with zeros, after
    // the issuer's country and VAT number.
    request.transmission = 17;
    // summarised asks for one line per document and rate instead of one per article line.
    request.summarised = c.summarised;
    request.settings.normativeReference = QStringLiteral("Art. 10 D.P.R. 633/72");
    request.recipient = c.recipient;
    request.documents = c.documents();
    // compose either fills content or leaves it empty with refusal set; the branch below handles
    // both outcomes.
    const Invoice::Composed composed = Invoice::compose(request);
    // A refused case must produce no content and a message that starts with Attenzione and
    // contains the expected part.
    if (!c.refusal.isEmpty()) {
        EXPECT_FALSE(composed.content);
        EXPECT_TRUE(composed.refusal.startsWith(QStringLiteral("Attenzione: "))) << composed.refusal.toStdString();
        EXPECT_TRUE(composed.refusal.contains(c.refusal)) << composed.refusal.toStdString();
        return;
    }
    ASSERT_TRUE(composed.content) << composed.refusal.toStdString();
    EXPECT_EQ(composed.content->fileName(), QStringLiteral("IT01234567897_00017.xml"));

    QTemporaryDir dir;
    const QString path = dir.filePath(composed.content->fileName());
    // write gives the bytes and save puts them at path. The two judges read the file, while
    // sumFaults and texts work on the bytes.
    const QByteArray xml = InvoiceXml::write(*composed.content);
    ASSERT_TRUE(InvoiceXml::save(path, xml));

    const InvoiceChecks::Outcome lint = InvoiceChecks::xmllint(path);
    EXPECT_EQ(lint.exitCode, 0) << lint.output.toStdString();

    const InvoiceChecks::Outcome a38 = InvoiceChecks::a38(path);
    if (c.recipient.code.isEmpty() && c.recipient.pec.isEmpty()) {
        // A consumer with neither code nor PEC: the Exchange System accepts
        // "0000000" alone; a38 reports that one message (once for each of the
        // two fields involved) and nothing else.
        const QString only = QStringLiteral("[00426] pec_destinatario has no value while codice_destinatario has value "
                                            "0000000");
        // The check runs line by line, so any further a38 report fails, and an empty output fails
        // as well.
        const QStringList reported = a38.output.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(reported.isEmpty());
        for (const QString &line : reported)
            EXPECT_TRUE(line.endsWith(only)) << line.toStdString();
    } else {
        EXPECT_EQ(a38.exitCode, 0) << a38.output.toStdString();
        EXPECT_TRUE(a38.output.trimmed().isEmpty()) << a38.output.toStdString();
    }

    // The sums are judged from the written bytes, independently of the composer's own arithmetic.
    EXPECT_EQ(InvoiceChecks::sumFaults(xml), QStringList());
    for (const auto &[tag, values] : c.expected)
        EXPECT_EQ(InvoiceChecks::texts(xml, tag), values) << tag.toStdString();
    // Every composed case is expected to be a TD24 deferred invoice.
    EXPECT_EQ(InvoiceChecks::texts(xml, QStringLiteral("TipoDocumento")), QStringList{QStringLiteral("TD24")});
    // The same content gives the same bytes.
    EXPECT_EQ(InvoiceXml::write(*Invoice::compose(request).content), xml);
}

INSTANTIATE_TEST_SUITE_P(Cases, InvoiceCaseTest, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<Case> &p) { return std::string(p.param.name); });

} // namespace

namespace {

// Each refusal from one change to a sound document, with its whole message.
TEST(InvoiceRefusal, EachFaultIsNamedAndNothingIsComposed)
{
    // Built anew for each refusal, so that changes do not accumulate.
    const auto sound = [] {
        return document(QStringLiteral("12"), QStringLiteral("03/11/2026"), QStringLiteral("22"),
            {{{}, QStringLiteral("Bulloni"), QStringLiteral("10"), QStringLiteral("1,5"), {}}});
    };
    struct Refusal {
        const char *name;
        std::function<void(DdtDocument &)> change;
        Invoice::Recipient recipient;
        QString message;
    };
    const QString doc = QStringLiteral("DDT n. 12 del 03/11/2026");
    // Each entry changes one field of the sound document or, for the recipient code, only the
    // request.
    const std::vector<Refusal> refusals = {
        {"no VAT number nor tax code", [](DdtDocument &d) { d.setText(DdtField::IvaCliente, {}); }, {},
            QStringLiteral("il cliente \"Bianchi S.p.A.\" del %1 non ha né partita IVA né codice fiscale.").arg(doc)},
        {"VAT number with a wrong check digit",
            [](DdtDocument &d) { d.setText(DdtField::IvaCliente, QStringLiteral("09876543210")); }, {},
            QStringLiteral("la partita IVA \"09876543210\" del cliente \"Bianchi S.p.A.\" non è valida.")},
        {"tax code with a wrong check character",
            [](DdtDocument &d) {
                d.setText(DdtField::IvaCliente, {});
                d.setText(DdtField::CodFiscCliente, QStringLiteral("RSSMRA85T10A562X"));
            },
            {}, QStringLiteral("il codice fiscale \"RSSMRA85T10A562X\" del cliente \"Bianchi S.p.A.\" non è valido.")},
        {"customer CAP of four digits", [](DdtDocument &d) { d.setText(DdtField::CapCliente, QStringLiteral("1012")); },
            {}, QStringLiteral("il CAP \"1012\" del cliente \"Bianchi S.p.A.\" non è di 5 cifre.")},
        {"customer province with a digit",
            [](DdtDocument &d) { d.setText(DdtField::ProvCliente, QStringLiteral("T1")); }, {},
            QStringLiteral("la provincia \"T1\" del cliente \"Bianchi S.p.A.\" non è una sigla di 2 lettere.")},
        {"issuer without VAT number", [](DdtDocument &d) { d.setText(DdtField::IvaDitta, {}); }, {},
            QStringLiteral("la ditta emittente del %1 non ha la partita IVA.").arg(doc)},
        {"issuer CAP with a letter", [](DdtDocument &d) { d.setText(DdtField::CapDitta, QStringLiteral("2010A")); }, {},
            QStringLiteral("il CAP \"2010A\" della ditta emittente del %1 non è di 5 cifre.").arg(doc)},
        {"line with a price and no description",
            [](DdtDocument &d) {
                d.setText(DdtRecord::line(LineStem::Codice, 2), QStringLiteral("X9"));
                d.setText(DdtRecord::line(LineStem::Prezzo, 2), QStringLiteral("3"));
            },
            {}, QStringLiteral("la riga 2 del %1 ha un prezzo ma nessuna descrizione.").arg(doc)},
        {"issuer IBAN with a wrong check",
            [](DdtDocument &d) { d.setText(DdtField::Iban, QStringLiteral("IT61X0542811101000000123456")); }, {},
            QStringLiteral("l'IBAN \"IT61X0542811101000000123456\" della ditta emittente del %1 non è valido.")
                .arg(doc)},
        {"recipient code of five characters", [](DdtDocument &) {}, {QStringLiteral("ABC12"), {}},
            QStringLiteral("il Codice Destinatario \"ABC12\" del cliente \"Bianchi S.p.A.\" non è di 6 o 7 lettere "
                           "maiuscole e cifre.")},
        {"discount above 100 %",
            [](DdtDocument &d) { d.setText(DdtRecord::line(LineStem::PercSconto, 1), QStringLiteral("100,01")); }, {},
            QStringLiteral("la riga 1 del %1 ha uno sconto oltre il 100%.").arg(doc)},
        {"document without lines",
            [](DdtDocument &d) {
                // Emptying the description, quantity and price of the only line leaves the
                // document with nothing to invoice.
                d.setText(DdtRecord::line(LineStem::Desc, 1), {});
                d.setText(DdtRecord::line(LineStem::Quant, 1), {});
                d.setText(DdtRecord::line(LineStem::Prezzo, 1), {});
            },
            {}, QStringLiteral("il %1 non ha righe da fatturare.").arg(doc)},
    };
    // SCOPED_TRACE names the entry in any failure inside the loop.
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        DdtDocument d = sound();
        r.change(d);
        Invoice::Request request;
        request.number = QStringLiteral("1");
        request.date = QDate(2026, 11, 30);
        request.recipient = r.recipient;
        request.documents = {d};
        const Invoice::Composed composed = Invoice::compose(request);
        EXPECT_FALSE(composed.content);
        // The whole message is compared, prefix included.
        EXPECT_EQ(composed.refusal, QStringLiteral("Attenzione: ") + r.message);
    }

    // The sound document itself is accepted, so each refusal above comes from its change.
    Invoice::Request request;
    request.number = QStringLiteral("1");
    request.date = QDate(2026, 11, 30);
    request.documents = {sound()};
    EXPECT_TRUE(Invoice::compose(request).content) << Invoice::compose(request).refusal.toStdString();
}

TEST(InvoiceRefusal, DocumentOfAnotherCustomerIsNotMixedIn)
{
    Invoice::Request request;
    request.number = QStringLiteral("1");
    request.date = QDate(2026, 11, 30);
    // The second document has no VAT number but a personal tax code, so it belongs to another
    // customer and the compose is refused.
    request.documents = {document(QStringLiteral("1"), QStringLiteral("02/11/2026"), QStringLiteral("22"),
                             {{{}, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"), {}}}),
        document(QStringLiteral("2"), QStringLiteral("03/11/2026"), QStringLiteral("22"),
            {{{}, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1"), {}}}, {}, PersonTaxCode)};
    EXPECT_EQ(Invoice::compose(request).refusal,
        QStringLiteral("Attenzione: il DDT n. 2 del 03/11/2026 è intestato a un altro cliente."));
}

TEST(InvoiceText, CharacterSetOfTheFormat)
{
    // Typographic marks become ASCII, and letters that Latin-1 holds are kept. Other letters are
    // spelled out or reduced to a base letter, control characters such as tab are dropped, and a
    // character with no match becomes ?.
    const std::vector<std::pair<QString, QString>> latin = {
        {QStringLiteral("Prezzo 5 €"), QStringLiteral("Prezzo 5 EUR")},
        {QStringLiteral("l’olio “extra” — 1…"), QStringLiteral("l'olio \"extra\" - 1...")},
        {QStringLiteral("Caffè però"), QStringLiteral("Caffè però")},
        {QStringLiteral("Œuvre Š ™"), QStringLiteral("OEuvre S TM")},
        {QStringLiteral("tab\there"), QStringLiteral("tabhere")},
        {QStringLiteral("日本"), QStringLiteral("??")},
    };
    for (const auto &[in, out] : latin)
        EXPECT_EQ(Invoice::latinText(in), out) << in.toStdString();
    // asciiText keeps only ASCII: the accented letter loses its accent and the degree sign becomes
    // ?.
    EXPECT_EQ(Invoice::asciiText(QStringLiteral("N° 12/à")), QStringLiteral("N? 12/a"));
}

TEST(InvoiceDecimal, ParsesRoundsAndWritesExactly)
{
    struct Row {
        QString text;
        int scale;
        std::optional<long long> units;
        QString xml; // at two decimals minimum
    };
    // Parsing accepts only a comma as decimal separator, trims spaces, allows a missing integer
    // part and rounds half away from zero at the scale: 0,125 at scale 2 gives 13, and -0,125
    // gives -13. A dot, two commas, an empty text or a lone comma are refused. xmlText writes with
    // a dot, keeps at least two decimals and drops trailing zeros beyond them.
    const std::vector<Row> rows = {
        {QStringLiteral("21,13"), 8, 2113000000LL, QStringLiteral("21.13")},
        {QStringLiteral(" 5,5 "), 8, 550000000LL, QStringLiteral("5.50")},
        {QStringLiteral(",5"), 2, 50LL, QStringLiteral("0.50")},
        {QStringLiteral("0,125"), 2, 13LL, QStringLiteral("0.13")},
        {QStringLiteral("-0,125"), 2, -13LL, QStringLiteral("-0.13")},
        {QStringLiteral("0,123456789"), 8, 12345679LL, QStringLiteral("0.12345679")},
        {QStringLiteral("1.5"), 2, std::nullopt, {}},
        {QStringLiteral("1,2,3"), 2, std::nullopt, {}},
        {QStringLiteral(""), 2, std::nullopt, {}},
        {QStringLiteral(","), 2, std::nullopt, {}},
    };
    for (const Row &r : rows) {
        // parse gives the value as an integer count of 10^-scale units, or nothing when the text
        // is refused.
        const auto units = Decimal::parse(r.text, r.scale);
        ASSERT_EQ(units.has_value(), r.units.has_value()) << r.text.toStdString();
        if (!units)
            continue;
        EXPECT_EQ((long long)*units, *r.units) << r.text.toStdString();
        EXPECT_EQ(Decimal::xmlText(*units, r.scale, 2), r.xml) << r.text.toStdString();
    }
    // 813505 at scale 5 is 8,13505, written at two decimals with a comma as 8,14.
    EXPECT_EQ(Decimal::amountText(813505, 5), QStringLiteral("8,14"));
}

} // namespace

namespace {

// An invoice of one document shows the same taxable and exempt totals as the
// document itself: the line amounts keep the document's four decimals and
// each total is rounded once.
TEST(InvoiceTotals, TaxableAndExemptAreTheDocumentsOwn)
{
    // Document 0: three lines of 0,3333 sum to 0,9999, rounded once to 1,00, where rounding each
    // line would give 0,99. Document 1 carries discounts. Document 2: the exempt lines are 7 x
    // 0,0049 = 0,0343 and 13 x 0,0049 = 0,0637, which sum to 0,0980, so 0,10 rather than 0,03 +
    // 0,06 = 0,09.
    const std::vector<std::vector<Article>> documents = {
        {{{}, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0,3333"), {}},
            {{}, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("0,3333"), {}},
            {{}, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("0,3333"), {}}},
        {{{}, QStringLiteral("A"), QStringLiteral("21,13"), QStringLiteral("5,5"), QStringLiteral("93")},
            {{}, QStringLiteral("B"), QStringLiteral("2,5"), QStringLiteral("3,333"), QStringLiteral("12,5")}},
        {{{}, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0,125"), {}},
            {{}, QStringLiteral("B"), QStringLiteral("7"), QStringLiteral("0,0049"), {}, true},
            {{}, QStringLiteral("C"), QStringLiteral("13"), QStringLiteral("0,0049"), {}, true}},
    };
    for (size_t i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(i);
        DdtDocument d = document(QStringLiteral("1"), QStringLiteral("02/11/2026"), QStringLiteral("22"), documents[i]);
        // An empty result from DdtTotals::compute counts as success, after which the document's
        // total fields are compared below.
        ASSERT_FALSE(DdtTotals::compute(d).has_value()) << "the document computes";
        Invoice::Request request;
        request.number = QStringLiteral("1");
        request.date = QDate(2026, 11, 30);
        request.documents = {d};
        const auto content = Invoice::compose(request).content;
        ASSERT_TRUE(content);
        for (const Invoice::Summary &s : content->summaries) {
            // A summary without natura is the taxable one and is compared with TotImponibile; any
            // other is compared with TotEsente.
            const FieldId total = s.natura.isEmpty() ? FieldId(DdtField::TotImponibile) : FieldId(DdtField::TotEsente);
            // The comparison is between texts: the summary's taxable amount at AmountScale,
            // written with a comma at two decimals, against what the document shows.
            EXPECT_EQ(Decimal::amountText(s.taxable, Invoice::AmountScale), d.text(total)) << s.natura.toStdString();
        }
    }
}

} // namespace
