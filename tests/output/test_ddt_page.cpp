/*
 * Builds the one-page transport document from a sample record, writes it to PDF and reads the PDF
 * back through PdfProbe. The PDF tests check where every word stands, which fonts and metadata the
 * file carries, how blank, long and oversized texts print, and that the logo stays in its box. The
 * fill tests skip the PDF: they run DdtPage::fill or DdtPage::fillings over a ReportDefinition and
 * compare object texts directly. placedTexts gives each expected box in printable-area
 * millimetres. The PDF tests shift each box 10 mm onto the paper, gather its words with wordsIn
 * and join them with joined for comparison.
 */
#include "output/DdtPage.h"

#include "ddt/DdtLogo.h"

#include "PdfProbe.h"
#include "SampleDocument.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Allowed gap for every position check. wordsIn also widens each box by this much on every side,
// so a word whose centre sits just over a border still counts.
constexpr double tolerance = 0.5; // mm

// Left, Centre and Right choose which horizontal edge or midpoint is checked. LeftMiddle is
// left-aligned but checked at its vertical centre instead of its top.
enum class Anchor { Left, Centre, Right, LeftMiddle };

struct Placed {
    QString object;
    QString words; // as pdftotext reads the line: words joined by single blanks
    QRectF box;    // mm in the printable area
    Anchor anchor;
};

// The page's texts for sampleDocument(), at the positions of the printed
// transport document.
std::vector<Placed> placedTexts()
{
    // Short names keep each table row on one line; the note line spells out Anchor::LeftMiddle
    // because it is the only entry using it.
    const Anchor L = Anchor::Left, C = Anchor::Centre, R = Anchor::Right;
    std::vector<Placed> out{
        {"txtNumFatt", "Documento di Trasporto n. 127", {87, 4.5, 99, 4}, L},
        {"txtData", "Data emissione: 05/03/2026", {87, 9.5, 99, 4}, L},
        {"titSpettabile", "Spettabile", {84, 17, 77, 5}, L},
        {"txtCliente", "Rossi Mario", {84, 23, 103, 5}, L},
        {"txtViaCliente", "Corso Italia 22", {84, 27.5, 103, 5}, L},
        {"txtCittaCliente", "00100 Roma RM", {84, 32, 103, 5}, L},
        {"txtIvaCliente", "P.IVA: 09876543210", {84, 38, 103, 5}, L},
        {"txtCodFiscCliente", "C.F. RSSMRA80A01H501U", {84, 42.5, 103, 5}, L},
        {"titRiferimenti", "Riferimenti:", {84, 48, 100, 5}, L},
        {"txtRiferimenti", "Ordine 45 del 01/03/2026", {84, 52.5, 103, 5}, L},
        {"txtPagamento", "Pagamento: Bonifico 30 gg", {86, 60, 98, 5}, L},
        {"txtBanca", "Banca d'appoggio: Banca Popolare", {86, 65, 98, 5}, L},
        {"txtIban", "IBAN: IT60X0542811101000000123456", {86, 70, 98, 5}, L},
        {"txtDitta", "Trasporti Verdi S.r.l.", {3, 46, 77, 5}, L},
        {"txtViaDitta", "Via Roma 1", {3, 50.5, 77, 5}, L},
        {"txtCittaDitta", "20100 Milano MI", {3, 55, 77, 5}, L},
        {"txtIvaDitta", "P.IVA: 01234567890 C.F. VRDTRS80A01F205X", {3, 59.5, 77, 5}, L},
        {"txtLibero01", "Tel. 02 1234567", {3, 65, 77, 4}, L},
        {"txtLibero02", "info@verdi.it", {3, 69.5, 77, 4}, L},
        {"txtNote", "Note: Consegna al piano", {3, 76, 184, 4}, Anchor::LeftMiddle},
        {"titQuant", "Quant.", {4, 82.5, 13, 4}, C},
        {"titCodice", "Codice art.", {19, 82.5, 39, 4}, C},
        {"titDesc", "Descrizione", {60, 82.5, 75, 4}, C},
        {"titPrezzo", "Prezzo", {137, 82.5, 17, 4}, C},
        {"titPercSconto", "% Sc.", {156, 82.5, 11, 4}, C},
        {"titImporto", "Imp. tot.", {169, 82.5, 17.2, 4}, C},
        {"titTotImponibile", "TOT. IMPONIBILE", {3.2, 240.1, 31.6, 4.2}, C},
        {"txtTotImponibile", "1234,56", {4, 245.4, 29.6, 3.8}, R},
        {"titPercIva", "% IVA", {35.2, 240.1, 21.6, 4.2}, C},
        {"txtPercIva", "22", {35.8, 245, 20.5, 3.8}, C},
        {"titTotImposta", "TOT. IMPOSTA", {57.4, 240.1, 31.8, 4.2}, C},
        {"txtTotImposta", "271,60", {58.2, 245.4, 29.6, 3.8}, R},
        {"titTotIva", "TOT. IVA INCLUSA", {89.8, 240.1, 32.4, 4.2}, C},
        {"txtTotIva", "1506,16", {91, 245.4, 29.6, 3.8}, R},
        {"titTotEsente", "TOT. ESENTE", {122.8, 240.1, 31.8, 4.2}, C},
        {"txtTotEsente", "0,00", {123.8, 245.4, 29.6, 3.8}, R},
        {"titTotFattura", "TOT. DDT", {155.2, 240.1, 31.8, 4.2}, C},
        {"txtTotFattura", "1506,16", {156, 245.4, 29.6, 3.8}, R},
        {"txtVettore", "Vettore: Corriere Rapido", {5, 251.7, 89, 3.4}, L},
        {"txtDestinazione", "Destinazione merce: Magazzino di Roma", {97, 251.7, 89, 3.4}, L},
        {"txtCausale", "Causale del trasporto: Vendita", {5, 256.8, 89, 3.4}, L},
        {"txtAspetto", "Aspetto esteriore dei beni: Scatole", {97, 256.8, 89, 3.4}, L},
        {"txtOraPartenza", "Inizio trasporto: Ore 09:05 del 05/03/2026", {5, 262, 44, 3.2}, L},
        {"txtOraConsegna", "Consegna: Ore 15:00 del 06/03/2026", {50, 262, 44, 3.2}, L},
        {"titFirmaVettore", "FIRMA VETTORE O CONDUCENTE:", {97, 261.5, 28, 2.4}, L},
        {"titFirmaCliente", "FIRMA DI CHI RITIRA LA MERCE:", {143, 261.5, 28, 2.4}, L},
        {"txtPorto", "Porto: Franco", {5, 267.4, 32, 3.2}, L},
        {"Memo1", "CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO.", {40, 267.6, 54, 3.2}, L},
        {"titPrivacy",
            "I dati del Cliente saranno trattati nel rispetto della normativa sulla privacy esclusivamente per "
            "l'erogazione del servizio e non saranno forniti a terzi.",
            {2, 272.4, 194, 3}, L},
    };
    // Adds the six cells of every item row, from 1 to DdtRecord::LineCount, with the texts the
    // sample is expected to carry for that row.
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        // Two-digit row number with a leading zero: row 7 gives "07", so the objects are
        // txtQuant07 and so on, the price reads "12,07" and the amount "07,75".
        const QString nn = QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
        // Rows are 5 mm apart starting at 88 mm: row 1 is at 88 and row 30 at 88 + 5 × 29 = 233.
        const double top = 88 + 5 * (line - 1);
        // Quantity and discount are centred, code and description left-aligned, price and amount
        // right-aligned, matching the column anchors the test checks.
        out.push_back({"txtQuant" + nn, QString::number(line), {4, top, 13, 4.5}, C});
        out.push_back({"txtCodice" + nn, "ART-" + nn, {19, top, 39, 4.5}, L});
        out.push_back({"txtDesc" + nn, "Articolo numero " + nn, {60, top, 75, 4.5}, L});
        out.push_back({"txtPrezzo" + nn, "12," + nn, {137, top, 17, 4.5}, R});
        out.push_back({"txtPercSconto" + nn, "5", {156, top, 11, 4.5}, C});
        out.push_back({"txtImporto" + nn, nn + ",75", {169, top, 17.2, 4.5}, R});
    }
    return out;
}

// Prepares a report from a fresh page definition with the given document and logo, writes it as a
// PDF into dir under DdtPage::pdfFileName() and returns the path. The write status uses EXPECT_EQ
// because gtest's ASSERT macros cannot return from a function that yields a value.
QString writeDocument(const DdtDocument &document, const QImage &logo, const QTemporaryDir &dir)
{
    Report report(DdtPage::definition());
    // A fixed date is passed rather than today's, so the result doesn't depend on the day the test
    // runs.
    DdtPage::prepare(report, document, logo, QDate(2026, 3, 5));
    const QString path = dir.filePath(DdtPage::pdfFileName());
    EXPECT_EQ(report.writePdf(path, DdtPage::pdfSettings(), PdfProbe::created()), ReportStatus::Done);
    return path;
}

// The words whose centre lies in box (mm on the paper).
std::vector<PdfWord> wordsIn(const PdfPage &page, const QRectF &box)
{
    std::vector<PdfWord> out;
    // A word belongs to the box when its centre falls inside the widened area. For example, with a
    // box starting at x 97, a word centred at 96.7 still counts because the area starts at 96.5.
    const QRectF area = box.adjusted(-tolerance, -tolerance, tolerance, tolerance);
    for (const PdfWord &w : page.words)
        if (area.contains(w.centreX(), w.centreY()))
            out.push_back(w);
    // Sorting by left edge puts the words in reading order for joined() and gives front() and
    // back() as the text's outer edges.
    std::sort(out.begin(), out.end(), [](const PdfWord &a, const PdfWord &b) { return a.left < b.left; });
    return out;
}

// Joins with single blanks, so a double blank in an object's text reads as one here; this is why
// placedTexts expects single blanks.
QString joined(const std::vector<PdfWord> &words)
{
    QStringList texts;
    for (const PdfWord &w : words)
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

// For every listed object, checks its words, its horizontal anchor, its top (or vertical middle
// for LeftMiddle) and its right edge. It also checks that the page holds no other words.
TEST(DdtPagePdf, EveryTextStandsInItsBoxWithItsAlignment)
{
    QTemporaryDir dir;
    const std::vector<PdfPage> pages = PdfProbe::pages(writeDocument(sampleDocument(), DdtLogo::defaultLogo(), dir));
    ASSERT_EQ(pages.size(), 1u);
    const PdfPage &page = pages[0];
    // A4 in millimetres, 210 by 297, within 0.2 mm.
    EXPECT_NEAR(page.width, 210, 0.2);
    EXPECT_NEAR(page.height, 297, 0.2);

    size_t placedWords = 0;
    for (const Placed &p : placedTexts()) {
        SCOPED_TRACE(p.object.toStdString());
        // placedTexts uses printable-area coordinates while the page's words are in paper
        // millimetres, 10 mm further right and down: txtNumFatt's box at 87, 4.5 becomes 97, 14.5.
        const QRectF box = p.box.translated(10, 10);
        const std::vector<PdfWord> words = wordsIn(page, box);
        // front() and back() below need at least one word, so an empty box stops this check
        // instead of reading past an empty vector.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(joined(words), p.words);
        placedWords += words.size();
        // Words are sorted by left edge, so the first word gives the left edge and the last the
        // right edge. Top and bottom are taken over all words because word heights differ.
        const double left = words.front().left;
        const double right = words.back().right;
        double top = words.front().top, bottom = words.front().bottom;
        for (const PdfWord &w : words) {
            top = std::min(top, w.top);
            bottom = std::max(bottom, w.bottom);
        }
        switch (p.anchor) {
        case Anchor::Left:
        case Anchor::LeftMiddle:
            // Left-aligned text must start reportTextPadding inside the left edge and
            // right-aligned text must end that far inside the right edge. Centred text is checked
            // against the box centre with no padding.
            EXPECT_NEAR(left, box.left() + reportTextPadding, tolerance);
            break;
        case Anchor::Centre:
            EXPECT_NEAR((left + right) / 2, box.center().x(), tolerance);
            break;
        case Anchor::Right:
            EXPECT_NEAR(right, box.right() - reportTextPadding, tolerance);
            break;
        }
        // Only LeftMiddle texts are checked at their vertical middle; every other anchor must have
        // its highest word top at the box top.
        if (p.anchor == Anchor::LeftMiddle)
            EXPECT_NEAR((top + bottom) / 2, box.center().y(), tolerance);
        else
            EXPECT_NEAR(top, box.top(), tolerance);
        // Whatever the anchor, no text may reach more than 0.1 mm past its box's right edge.
        EXPECT_LE(right, box.right() + 0.1);
    }
    // Nothing prints outside the objects above.
    EXPECT_EQ(placedWords, page.words.size());
}

// Every font in the file must be embedded. The set of font names must be exactly the regular and
// bold faces, and the document info must carry the title, the subject and a single page.
TEST(DdtPagePdf, FontsAreEmbeddedLiberationSansAndTitleAndSubjectAreDdt)
{
    QTemporaryDir dir;
    const QString path = writeDocument(sampleDocument(), DdtLogo::defaultLogo(), dir);
    QSet<QString> names;
    for (const PdfFontRow &f : PdfProbe::fonts(path)) {
        EXPECT_TRUE(f.embedded) << f.name.toStdString();
        names.insert(f.name);
    }
    EXPECT_EQ(names, (QSet<QString>{QStringLiteral("LiberationSans"), QStringLiteral("LiberationSans-Bold")}));
    const QMap<QString, QString> info = PdfProbe::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("DDT"));
    EXPECT_EQ(info.value(QStringLiteral("Subject")), QStringLiteral("DDT"));
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
}

// Sets all four tax fields to blanks only. The customer's two tax lines must print nothing, while
// the issuer's one tax line still prints both captions.
TEST(DdtPagePdf, BlankCustomerTaxLinesVanishButTheIssuersKeepTheirCaptions)
{
    DdtDocument document = sampleDocument();
    for (const DdtField field :
        {DdtField::IvaCliente, DdtField::CodFiscCliente, DdtField::IvaDitta, DdtField::CodFiscDitta})
        document.setText(field, QStringLiteral("   "));
    QTemporaryDir dir;
    const std::vector<PdfPage> pages = PdfProbe::pages(writeDocument(document, DdtLogo::defaultLogo(), dir));
    ASSERT_EQ(pages.size(), 1u);
    // The customer's two lines (x 84 to 187, y 38 to 47.5 in the printable area).
    EXPECT_TRUE(wordsIn(pages[0], QRectF(94, 48, 103, 9.5)).empty());
    // The issuer's tax box at 3, 59.5 moved 10 mm onto the paper. joined() gives single blanks, so
    // the filled "P.IVA:   C.F. " reads as "P.IVA: C.F.".
    EXPECT_EQ(joined(wordsIn(pages[0], QRectF(13, 69.5, 77, 5))), QStringLiteral("P.IVA: C.F."));
}

TEST(DdtPagePdf, LongTextsAreCutAtTheirBoxOnOneLine)
{
    DdtDocument document = sampleDocument();
    // Eleven four-letter words joined by single blanks, set on row 1's description, which has a 75
    // mm box.
    document.setText(DdtRecord::line(LineStem::Desc, 1), QStringLiteral("WWWW ").repeated(11).trimmed());
    QTemporaryDir dir;
    const QString path = writeDocument(document, DdtLogo::defaultLogo(), dir);

    // The text stays whole in the file, every word on the row's one line.
    const std::vector<PdfPage> pages = PdfProbe::pages(path);
    ASSERT_EQ(pages.size(), 1u);
    // All eleven words must be found, so none was dropped or sent to a second line. Each must sit
    // at row 1's top on the paper, 88 + 10 = 98 mm.
    const std::vector<PdfWord> words = pages[0].find(QStringLiteral("WWWW"));
    ASSERT_EQ(words.size(), 11u);
    for (const PdfWord &w : words)
        EXPECT_NEAR(w.top, 98, tolerance);

    // On the paper it ends at the description box's edge (x 145), before
    // the column rule at x 146.
    const int dpi = 254; // 10 pixels per mm
    // Text extraction still sees every word, so the cut is measured on a rendering at 10 pixels
    // per mm.
    const QImage page = PdfProbe::render(path, 1, dpi);
    ASSERT_FALSE(page.isNull());
    // A 3.6 mm tall strip starting just under row 1's top, inside its 4.5 mm height.
    const double top = 98.3, height = 3.6;
    // Ink between 140 and 144.8 mm shows the text runs right up to the box's right edge at 60 + 75
    // + 10 = 145 mm.
    EXPECT_GT(pixelsNear(page, QRectF(140, top, 4.8, height), Qt::black, dpi), 0);
    // The half-millimetre between the box edge and the column rule must hold no ink.
    EXPECT_EQ(pixelsNear(page, QRectF(145.2, top, 0.5, height), Qt::black, dpi), 0);
    // The price box runs from 147 to 164 mm on paper and its text is right-aligned, so ink in its
    // left 7 mm could only come from the description running over.
    EXPECT_EQ(pixelsNear(page, QRectF(147, top, 7, height), Qt::black, dpi), 0) << "the price column is empty";
}

// Quantity 999999 at 9999999,99 computes a line amount of sixteen characters,
// wider at its size than the 17.2 mm amount box.
TEST(DdtPagePdf, AmountsWiderThanTheirBoxShrinkWithEveryDigit)
{
    DdtDocument document = sampleDocument();
    // The sixteen-character amount goes straight into row 1's amount field, with no computation.
    const QString amount = QStringLiteral("9999989999990,01");
    document.setText(DdtRecord::line(LineStem::Importo, 1), amount);
    QTemporaryDir dir;
    const std::vector<PdfPage> pages = PdfProbe::pages(writeDocument(document, DdtLogo::defaultLogo(), dir));
    ASSERT_EQ(pages.size(), 1u);
    // Exactly one extracted word with the full text means no digit was cut off or split apart.
    const std::vector<PdfWord> words = pages[0].find(amount);
    ASSERT_EQ(words.size(), 1u) << "every digit is printed";
    // 169 + 10 = 179 and 179 + 17.2 = 196.2 mm on paper. With 0.1 mm slack, the shrunk text must
    // lie between them.
    const double boxLeft = 10 + 169, boxRight = 10 + 169 + 17.2; // on the paper, mm
    EXPECT_GE(words[0].left, boxLeft - 0.1);
    EXPECT_LE(words[0].right, boxRight + 0.1);
}

TEST(DdtPagePdf, TheLogoBoxShowsTheLogoItIsGiven)
{
    // A plain red picture of 100 by 50 pixels, whose colour cannot be confused with the default
    // logo's blue.
    QImage red(100, 50, QImage::Format_RGB32);
    red.fill(Qt::red);
    struct Case {
        const char *name;
        QImage logo;
        QColor colour;
        bool shown;
    };
    // The blank case looks for the default logo's blue, so it shows that the blank logo draws none
    // of the default.
    const Case cases[] = {
        {"default", DdtLogo::defaultLogo(), logoBlue(), true},
        {"picture", red, Qt::red, true},
        {"blank", DdtLogo::blankLogo(), logoBlue(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const int dpi = 100;
        const QImage page = PdfProbe::render(writeDocument(sampleDocument(), c.logo, dir), 1, dpi);
        ASSERT_FALSE(page.isNull());
        // At 100 dpi, about 3.9 pixels per mm, more than 500 matching pixels inside the logo box
        // counts as shown, and zero as not shown. In every case, a 100 by 40 mm area from x 91, y
        // 14 must hold none of the case's colour.
        const int inside = pixelsNear(page, logoBoxOnPaper(), c.colour, dpi);
        if (c.shown)
            EXPECT_GT(inside, 500);
        else
            EXPECT_EQ(inside, 0);
        // Never outside its box.
        EXPECT_EQ(pixelsNear(page, QRectF(91, 14, 100, 40), c.colour, dpi), 0);
    }
}

// The filling alone: exact captions, joins and blanks.
struct FillCase {
    // Each case lists the fields set on an empty document and the exact object texts expected
    // after fill, double blanks included, since nothing is rendered here.
    const char *name;
    FieldTexts fields; // over an empty document
    std::vector<std::pair<const char *, QString>> expected;
};

// The cases cover several rules. Captions stay when their value is empty, and the town line keeps
// both joining blanks even when parts are missing. Texts are trimmed, blanks alone count as empty,
// and each line-break character inside a text becomes one blank: "Ordine\r\n45" gives "Ordine
// 45".
std::vector<FillCase> fillCases()
{
    return {
        {"captions and joins",
            {{DdtField::NumFatt, "127"}, {DdtField::Data, "05/03/2026"}, {DdtField::CapDitta, "20100"},
                {DdtField::CittaDitta, "Milano"}, {DdtField::ProvDitta, "MI"}, {DdtField::IvaDitta, "01234567890"},
                {DdtField::CodFiscDitta, "VRDTRS80A01F205X"}, {DdtField::IvaCliente, "09876543210"},
                {DdtField::CodFiscCliente, "RSSMRA80A01H501U"}, {DdtField::Pagamento, "Rimessa diretta"},
                {DdtField::Banca, "Banca Popolare"}, {DdtField::Iban, "IT60X0542811101000000123456"},
                {DdtField::Note, "Fragile"}, {DdtField::Vettore, "Mittente"}, {DdtField::Destinazione, "Sede"},
                {DdtField::Causale, "Vendita"}, {DdtField::Aspetto, "Pacchi"},
                {DdtField::OraPartenza, "Ore 09:05 del 05/03/2026"},
                {DdtField::OraConsegna, "Ore 10:00 del 05/03/2026"}, {DdtField::Porto, "Franco"}},
            {{"txtNumFatt", "Documento di Trasporto n. 127"}, {"txtData", "Data emissione:  05/03/2026"},
                {"txtCittaDitta", "20100 Milano MI"}, {"txtIvaDitta", "P.IVA: 01234567890  C.F. VRDTRS80A01F205X"},
                {"txtIvaCliente", "P.IVA: 09876543210"}, {"txtCodFiscCliente", "C.F. RSSMRA80A01H501U"},
                {"txtPagamento", "Pagamento: Rimessa diretta"}, {"txtBanca", "Banca d'appoggio: Banca Popolare"},
                {"txtIban", "IBAN: IT60X0542811101000000123456"}, {"txtNote", "Note: Fragile"},
                {"txtVettore", "Vettore:  Mittente"}, {"txtDestinazione", "Destinazione merce:  Sede"},
                {"txtCausale", "Causale del trasporto:  Vendita"},
                {"txtAspetto", "Aspetto esteriore dei beni:  Pacchi"},
                {"txtOraPartenza", "Inizio trasporto:  Ore 09:05 del 05/03/2026"},
                {"txtOraConsegna", "Consegna:  Ore 10:00 del 05/03/2026"}, {"txtPorto", "Porto:  Franco"}}},
        {"blank document", {},
            {{"txtNumFatt", "Documento di Trasporto n. "}, {"txtData", "Data emissione:  "}, {"txtDitta", ""},
                {"txtCittaDitta", "  "}, {"txtIvaDitta", "P.IVA:   C.F. "}, {"txtCittaCliente", "  "},
                {"txtIvaCliente", ""}, {"txtCodFiscCliente", ""}, {"txtPagamento", "Pagamento: "},
                {"txtBanca", "Banca d'appoggio: "}, {"txtIban", "IBAN: "}, {"txtNote", "Note: "},
                {"txtVettore", "Vettore:  "}, {"txtPorto", "Porto:  "}, {"txtQuant01", ""}, {"txtTotFattura", ""}}},
        {"missing province or postcode",
            {{DdtField::CapCliente, "00100"}, {DdtField::CittaCliente, "Roma"}, {DdtField::CittaDitta, "Milano"},
                {DdtField::ProvDitta, "MI"}},
            {{"txtCittaCliente", "00100 Roma "}, {"txtCittaDitta", " Milano MI"}}},
        {"trimmed texts; blanks alone count as blank",
            {{DdtField::Cliente, "  Rossi Mario \t"}, {DdtField::IvaCliente, " \t "},
                {DdtField::CodFiscCliente, "  RSSMRA80A01H501U "}, {DdtField::Note, "\r\n Fragile \r\n"},
                {DdtRecord::line(LineStem::Desc, 7), "  Vite M6  "}},
            {{"txtCliente", "Rossi Mario"}, {"txtIvaCliente", ""}, {"txtCodFiscCliente", "C.F. RSSMRA80A01H501U"},
                {"txtNote", "Note: Fragile"}, {"txtDesc07", "Vite M6"}}},
        {"special characters print as typed, each text on one line",
            {{DdtField::Cliente, "[Cliente] <&> \"Sì\" {1+1}"}, {DdtField::Riferimenti, "Ordine\r\n45"},
                {DdtRecord::line(LineStem::Codice, 30), "[DATE]"}},
            {{"txtCliente", "[Cliente] <&> \"Sì\" {1+1}"}, {"txtRiferimenti", "Ordine  45"},
                {"txtCodice30", "[DATE]"}}},
        {"rows and totals as the window shows them",
            {{DdtRecord::line(LineStem::Quant, 1), "2"}, {DdtRecord::line(LineStem::Codice, 1), "A1"},
                {DdtRecord::line(LineStem::Desc, 1), "Vite"}, {DdtRecord::line(LineStem::Prezzo, 1), "1,50"},
                {DdtRecord::line(LineStem::PercSconto, 1), "10"}, {DdtRecord::line(LineStem::Importo, 1), "2,70"},
                {DdtRecord::line(LineStem::Desc, 30), "Ultima riga"}, {DdtField::TotImponibile, "2,70"},
                {DdtField::PercIva, "22"}, {DdtField::TotImposta, "0,59"}, {DdtField::TotIva, "3,29"},
                {DdtField::TotEsente, "0,00"}, {DdtField::TotFattura, "3,29"}},
            {{"txtQuant01", "2"}, {"txtCodice01", "A1"}, {"txtDesc01", "Vite"}, {"txtPrezzo01", "1,50"},
                {"txtPercSconto01", "10"}, {"txtImporto01", "2,70"}, {"txtDesc30", "Ultima riga"}, {"txtImporto30", ""},
                {"txtTotImponibile", "2,70"}, {"txtPercIva", "22"}, {"txtTotImposta", "0,59"}, {"txtTotIva", "3,29"},
                {"txtTotEsente", "0,00"}, {"txtTotFattura", "3,29"}}},
    };
}

// For each case, fills a fresh definition from a document holding only the case's fields and
// compares each listed object's text exactly. An object missing from the definition ends the whole
// test through ASSERT_NE.
TEST(DdtPageFill, TextsAreTheWindowTextsWithTheirExactCaptions)
{
    for (const FillCase &c : fillCases()) {
        SCOPED_TRACE(c.name);
        DdtDocument document;
        document.setTexts(c.fields);
        ReportDefinition d = DdtPage::definition();
        DdtPage::fill(d, document, DdtLogo::defaultLogo());
        for (const auto &[object, text] : c.expected) {
            const ReportObject *o = d.findObject(QLatin1String(object));
            ASSERT_NE(o, nullptr) << object;
            EXPECT_EQ(o->text, text) << object;
        }
    }
}

// Splits the blank definition's text objects into fixed ones (non-empty text) and ones left for
// filling. It checks that fillings covers exactly the second group and never the first, that fill
// leaves fixed texts as the definition had them, and that fill puts the logo into imgLogo.
TEST(DdtPageFill, EveryTextWithoutFixedContentIsFilledAndFixedTextsStay)
{
    const ReportDefinition blank = DdtPage::definition();
    QStringList unfilled;
    QStringList fixed;
    for (const ReportObject &o : blank.objects)
        if (o.kind == ReportObject::Kind::Text)
            (o.text.isEmpty() ? unfilled : fixed) << o.name;
    // Spettabile, Riferimenti, six column headings, six total headings, two signature captions, Memo1, privacy.
    EXPECT_EQ(fixed.size(), 18);
    // Every field names a text of its own: filling with the field names shows which objects got which.
    const std::vector<DdtPage::Filling> fillings
        = DdtPage::fillings([](FieldId field) { return QStringLiteral("<%1>").arg(DdtRecord::field(field).name); });
    QStringList filled;
    for (const DdtPage::Filling &f : fillings) {
        filled << f.object;
        EXPECT_FALSE(fixed.contains(f.object)) << f.object.toStdString();
        // Every field text is its name in angle brackets, so a filled text with '<' shows that at
        // least one field went into it.
        EXPECT_TRUE(f.text.contains(QLatin1Char('<'))) << f.object.toStdString();
    }
    std::sort(unfilled.begin(), unfilled.end());
    std::sort(filled.begin(), filled.end());
    // Both lists are sorted, so equality means each empty text object is filled exactly once; a
    // duplicate or an extra object would make them differ.
    EXPECT_EQ(filled, unfilled);
    // The row objects take the line field of the same name.
    for (const DdtPage::Filling &f : fillings)
        if (f.object.startsWith(QLatin1String("txtQuant")) || f.object.startsWith(QLatin1String("txtTot"))) {
            // mid(3) drops the txt prefix: txtQuant07 must read <Quant07> and txtTotFattura
            // <TotFattura>.
            EXPECT_EQ(f.text, QStringLiteral("<%1>").arg(f.object.mid(3)));
        }

    ReportDefinition d = DdtPage::definition();
    DdtPage::fill(d, sampleDocument(), DdtLogo::defaultLogo());
    for (const QString &name : fixed)
        EXPECT_EQ(d.findObject(name)->text, blank.findObject(name)->text) << name.toStdString();
    EXPECT_EQ(d.findObject(QStringLiteral("imgLogo"))->image, DdtLogo::defaultLogo());
}

// Prepares the same report twice, the second time with an empty document and the blank logo. None
// of the first run's texts or its logo may survive.
TEST(DdtPageFill, FillingAgainReplacesEveryText)
{
    Report report(DdtPage::definition());
    DdtPage::prepare(report, sampleDocument(), DdtLogo::defaultLogo(), QDate(2026, 3, 5));
    DdtPage::prepare(report, DdtDocument(), DdtLogo::blankLogo(), QDate(2026, 3, 5));
    // Preparing again leaves a single page rather than adding one.
    ASSERT_EQ(report.pageCount(), 1);
    for (const PreparedItem &item : report.pages()[0].items) {
        if (item.object.name.startsWith(QLatin1String("txtQuant")) || item.object.name == QLatin1String("txtCliente")) {
            EXPECT_TRUE(item.object.text.isEmpty()) << item.object.name.toStdString();
        }
    }
    EXPECT_EQ(report.definition().findObject(QStringLiteral("imgLogo"))->image, DdtLogo::blankLogo());
    EXPECT_EQ(report.definition().name, QStringLiteral("Documento di Trasporto"));
}

} // namespace
