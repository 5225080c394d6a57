/*
 * Builds customer, product and document archives holding texts that markup, encoding or number
 * parsing could spoil. Each is exported with SheetExport as an HTML table and as a workbook, and
 * all files are converted to CSV by a headless spreadsheet program under two locales. fixture()
 * yields each archive's bytes with the expected rows, read back from the written records and
 * passed through shown(). compare() then checks the titles and every cell, comparing flagged
 * number columns by value. The test stops when the program or either locale is missing.
 */
#include "DocumentFixture.h"
#include "ExportColumns.h"
#include "Files.h"
#include "customers/CustomerRecord.h"
#include "output/SheetExport.h"
#include "output/SheetWorkbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

// A real spreadsheet program opens each export headless and writes it back as
// CSV; every cell must come back as the archive holds it.
namespace {

using I = CustomerRecord::Index;
using Table = std::vector<QStringList>;

// RFC 4180 CSV: commas, double quotes doubled inside quoted cells, UTF-8.
Table parseCsv(const QString &text)
{
    Table rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    // Inside quotes, a doubled quote adds one quote and any other character, line breaks included,
    // goes into the cell. Outside quotes, a comma ends the cell, a newline ends the row and a
    // carriage return is dropped: a,"b""c"\r\n gives one row of a and b"c.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            cell.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    // A last row without a closing newline is still kept. A file ending in a newline leaves
    // nothing pending here, so no empty row is added.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

// The locales a spreadsheet program may run under: Italian, and one that
// reads "1,5" otherwise.
struct Locale {
    const char *name;
    QChar decimal; // the separator of a number written to CSV
};
// Italian writes decimals with a comma and the C locale with a point, so both notations are
// exercised.
const Locale kLocales[] = {{"it_IT.UTF-8", u','}, {"C.UTF-8", u'.'}};

QString csvFolder(const Locale &locale, const char *format)
{
    // For example csv-xls-it_IT.UTF-8: each format and locale pair gets its own output folder, so
    // one conversion never overwrites another's CSV files.
    return QStringLiteral("csv-%1-%2").arg(QLatin1String(format), QLatin1String(locale.name));
}

// Converts every file to CSV in one run of the spreadsheet program under
// locale, with a profile of its own in the test's folder. Numbers go out
// unformatted, with the locale's decimal separator.
bool convert(const QTemporaryDir &dir, const QStringList &files, const Locale &locale, const char *format)
{
    // Returns false when the program is not on the search path; the test then reports it as a
    // missing requirement.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return false;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL is set as well because it takes precedence over LANG and the other locale variables.
    env.insert(QStringLiteral("LANG"), QLatin1String(locale.name));
    env.insert(QStringLiteral("LC_ALL"), QLatin1String(locale.name));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // All files of one batch go in a single run. Each locale gets its own profile folder inside
    // the temporary directory, so the two runs share no settings.
    p.start(soffice,
        QStringList{QStringLiteral("--headless"),
            QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile-") + QLatin1String(locale.name))).toString(),
            QStringLiteral("--convert-to"),
            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false"),
            QStringLiteral("--outdir"), dir.filePath(csvFolder(locale, format))}
            + files);
    // Waits up to 240000 ms, four minutes; success needs a normal exit with code 0.
    return p.waitForFinished(240000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool localeInstalled(const Locale &locale)
{
    QProcess p;
    p.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    if (!p.waitForFinished(10000))
        return false;
    // Names are compared lowercased and without hyphens, so it_IT.UTF-8 matches a listed
    // it_IT.utf8.
    const QString wanted = QString::fromLatin1(locale.name).toLower().remove(u'-');
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n'))
        if (line.trimmed().toLower().remove(u'-') == wanted)
            return true;
    return false;
}

Table csvOf(const QTemporaryDir &dir, const Locale &locale, const char *format, const QString &fileName)
{
    // The converted file takes the input's complete base name: an input a.b.xls is read back from
    // a.b.csv.
    return parseCsv(QString::fromUtf8(
        fileBytes(dir.filePath(csvFolder(locale, format) + u'/' + QFileInfo(fileName).completeBaseName() + ".csv"))));
}

// What a cell shows: the stored text, a control character inside it a blank.
QString shown(QString text)
{
    // Characters below 32 become blanks before trimming: "riga 1\r\nriga 2" is expected back as
    // "riga 1  riga 2".
    for (QChar &c : text)
        if (c.unicode() < 32)
            c = u' ';
    return text.trimmed();
}

// A number cell comes back as a number in the locale's notation, of the same
// value; anything else exactly as it was.
bool sameCell(const QString &got, const QString &expected, bool numeric, const Locale &locale)
{
    // Text cells must come back character for character.
    if (!numeric)
        return got == expected;
    // The separator is escaped so the C locale's point is not a regex wildcard. Only an optional
    // minus, digits and one decimal part pass, so 1.125 passes under C and 1,125 under Italian,
    // but a grouped or exponent form does not.
    const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\%1[0-9]+)?$").arg(locale.decimal));
    if (!number.match(got).hasMatch())
        return false;
    QString a = got;
    QString b = expected;
    bool okA = false;
    bool okB = false;
    const double x = a.replace(locale.decimal, u'.').toDouble(&okA);
    // The stored side is always in comma notation, so "1,125" becomes 1.125 and the two values
    // must be exactly equal doubles.
    const double y = b.replace(u',', u'.').toDouble(&okB);
    return okA && okB && x == y;
}

QStringList titles(const SheetExport::Sheet &sheet)
{
    QStringList out;
    for (const SheetExport::Column &c : sheet.columns)
        out << c.fileTitle;
    return out;
}

// Texts that a markup or code-page slip would spoil, some at full field length.
const QString kTricky = QStringLiteral("Caf\u00E8 & \"Bar\" <Sol\u00EC> \u20AC");

// Surname and address are padded to 50 characters and the note repeats a five-character group 50
// times, so several fields reach full length with accents, ampersands, quotes and angle brackets.
CustomerRecord::Values customer(int n)
{
    CustomerRecord::Values v;
    v[I::Cognome]
        = (QStringLiteral("D'Annunzio \u00C0\u00E8\u00EC\u00F2\u00F9 ") + QString::number(n)).leftJustified(50, u'x');
    v[I::Nome] = QStringLiteral("Nicol\u00F2");
    v[I::Ditta] = kTricky;
    v[I::Sesso] = QStringLiteral("M");
    v[I::Recapito] = QStringLiteral("Ufficio <sera>");
    v[I::IndirizzoRes] = QStringLiteral("Via Citt\u00E0 & Co.").leftJustified(50, u'y');
    v[I::ComuneRes] = QStringLiteral("Forl\u00EC");
    v[I::ProvRes] = QStringLiteral("FC");
    v[I::CapRes] = QStringLiteral("47121");
    v[I::TelCasa] = QStringLiteral("tel. 0543 1");
    v[I::TelUff] = QStringLiteral("tel. 0543 2");
    v[I::TelCel] = QStringLiteral("cell. 333 1");
    v[I::Pec] = QStringLiteral("pec@example.it");
    v[I::Email] = QStringLiteral("a&b@example.it");
    v[I::CodFisc] = QStringLiteral("RSSMRA80A01H501U");
    v[I::Carta] = QStringLiteral("carta n. 4111");
    v[I::PartitaIva] = QStringLiteral("IT 0123");
    v[I::Iban] = QStringLiteral("IT60X0542811101000000123456");
    v[I::TipoPat] = QStringLiteral("Patente");
    v[I::NumPat] = QStringLiteral("U1-\u00E9\u00E8");
    v[I::EnteRil] = QStringLiteral("M.C.T.C.");
    v[I::DataRil] = QStringLiteral("il 1/2/20");
    v[I::DataSca] = QStringLiteral("il 1/2/30");
    v[I::Conducente] = (kTricky + QStringLiteral(" ")).repeated(10).left(250);
    v[I::Questioni] = QStringLiteral("\"sospeso\" > 0");
    v[I::Note] = QString(QStringLiteral("\u20AC<&>\"")).repeated(50);
    v[I::CodiceDest] = QStringLiteral("ABC1234");
    return v;
}

// The exported columns of a customer, straight from the record's texts.
QStringList customerRow(const CustomerRecord::Values &saved)
{
    // Name and town columns join two fields with one blank and are then trimmed, so an empty
    // second field leaves no trailing blank; every cell then goes through shown().
    auto join = [](const QString &a, const QString &b) { return (a + u' ' + b).trimmed(); };
    QStringList row{join(saved[I::Cognome], saved[I::Nome]), saved[I::Ditta], saved[I::Sesso], saved[I::Recapito],
        saved[I::IndirizzoRes], join(saved[I::ComuneRes], saved[I::ProvRes]), saved[I::CapRes], saved[I::TelCasa],
        saved[I::TelUff], saved[I::TelCel], saved[I::Pec], saved[I::Email], saved[I::CodFisc], saved[I::PartitaIva],
        saved[I::Carta], saved[I::Iban], saved[I::TipoPat], saved[I::NumPat], saved[I::EnteRil], saved[I::DataRil],
        saved[I::DataSca], saved[I::Conducente], saved[I::Questioni], saved[I::Note], saved[I::CodiceDest]};
    for (QString &cell : row)
        cell = shown(cell);
    return row;
}

// Every exported product field filled to its full length, with the tricky texts.
ProductRecord::Values product(int n)
{
    ProductRecord::Values v;
    for (const ProductRecord::Index i : kProductColumns) {
        const int capacity = ProductRecord::fields()[size_t(i)].capacity;
        // Each repeat is at least 20 characters (number, blank, the 21-character tricky text,
        // blank), so capacity / 20 + 1 repeats always exceed capacity. For n = 1 and capacity 50,
        // three 24-character repeats give 72, which are cut to 50.
        v[size_t(i)]
            = (QString::number(n) + u' ' + kTricky + u' ').repeated(capacity / 20 + 1).left(capacity).trimmed();
    }
    v[ProductRecord::Giacenza] = QStringLiteral("1%1").arg(n);
    v[ProductRecord::Sottoscorta] = QStringLiteral("not exported");
    return v;
}

QByteArray document(int n)
{
    // Saldata alternates with n: odd gives Sì, even gives No.
    return documentRecord({{DdtField::NumFatt, QStringLiteral("%1/A").arg(n)}, {DdtField::Data, "05/03/2024"},
        {DdtField::Ditta, kTricky}, {DdtField::CittaDitta, QStringLiteral("Citt\u00E0 <alta>")},
        {DdtField::IvaDitta, "IT 123"}, {DdtField::CodFiscDitta, "CF-\u00E8"},
        {DdtField::Cliente, QStringLiteral("\u00C8lite & Figli \"S.p.A.\"").leftJustified(50, u'z')},
        {DdtField::ViaCliente, "Via <Roma> 1"}, {DdtField::CapCliente, "CAP 00100"},
        {DdtField::CittaCliente, QStringLiteral("Cant\u00F9")}, {DdtField::ProvCliente, "CO"},
        {DdtField::IvaCliente, "P.IVA 9"}, {DdtField::CodFiscCliente, "CF \u20AC"},
        {DdtField::Riferimenti, "Ordine n. 5 & 6"}, {DdtField::Pagamento, "Bonifico > 30 gg"},
        {DdtField::Banca, "Banca d'Italia"}, {DdtField::Iban, "IT60X054"}, {DdtField::TotImponibile, "EUR 1"},
        {DdtField::PercIva, "IVA 22"}, {DdtField::TotImposta, "EUR 2"}, {DdtField::TotIva, "EUR 3"},
        {DdtField::TotEsente, "EUR 4"}, {DdtField::TotFattura, QStringLiteral("\u20AC 5")},
        {DdtField::Note, QString(QStringLiteral("<\u00E0&\u00E8> ")).repeated(50)},
        {DdtField::Saldata, n % 2 ? QStringLiteral("S\u00EC") : QStringLiteral("No")}});
}

// Texts a spreadsheet program would take for numbers, dates or formulas.
const QString kLooksLikeNumber[] = {QStringLiteral("00184"), QStringLiteral("01234567890"), QStringLiteral("0000000"),
    QStringLiteral("007"), QStringLiteral("00123"), QStringLiteral("12345678901234567890"), QStringLiteral("1e5"),
    QStringLiteral("=== URGENTE ==="), QStringLiteral("=1+2"),
    QStringLiteral("=HYPERLINK(\"http://example.com\";\"clic\")"), QStringLiteral("1,125"),
    QStringLiteral("05/03/2024"), QStringLiteral("TRUE"), QStringLiteral("-5"), QStringLiteral("50%")};

// A customer whose fields look like numbers, dates or formulas, plus a line break in the note;
// each must come back as stored, not as a value the program computed.
CustomerRecord::Values numberLikeCustomer()
{
    CustomerRecord::Values v;
    v[I::Cognome] = QStringLiteral("=1+2");
    v[I::Ditta] = QStringLiteral("=HYPERLINK(\"http://example.com\";\"clic\")");
    v[I::Recapito] = QStringLiteral("1e5");
    v[I::CapRes] = QStringLiteral("00184");
    v[I::TelCasa] = QStringLiteral("0612345678");
    v[I::PartitaIva] = QStringLiteral("01234567890");
    v[I::Carta] = QStringLiteral("12345678901234567890");
    v[I::NumPat] = QStringLiteral("1,125");
    v[I::DataRil] = QStringLiteral("05/03/2024");
    v[I::Questioni] = QStringLiteral("=== URGENTE ===");
    v[I::Note] = QStringLiteral("riga 1\r\nriga 2");
    v[I::CodiceDest] = QStringLiteral("0000000");
    return v;
}

QByteArray numberLikeDocument()
{
    return documentRecord({{DdtField::NumFatt, "007"}, {DdtField::Data, "05/03/2024"},
        {DdtField::IvaDitta, "01234567890"}, {DdtField::CodFiscDitta, "12345678901234567890"},
        {DdtField::Cliente, "=1+2"}, {DdtField::CapCliente, "00184"}, {DdtField::IvaCliente, "0000000"},
        {DdtField::Riferimenti, "1e5"}, {DdtField::Pagamento, "=HYPERLINK(\"http://example.com\";\"clic\")"},
        {DdtField::Banca, "TRUE"}, {DdtField::TotImponibile, "1234,56"}, {DdtField::PercIva, "22"},
        {DdtField::TotImposta, "271,60"}, {DdtField::TotIva, "1506,16"}, {DdtField::TotEsente, "1,125"},
        {DdtField::TotFattura, "-0,5"}, {DdtField::Note, "=== URGENTE ===\nfine"}, {DdtField::Saldata, "No"}});
}

ProductRecord::Values numberLikeProduct()
{
    ProductRecord::Values v;
    const ProductRecord::Index texts[] = {ProductRecord::Codice, ProductRecord::Tipologia, ProductRecord::Marca,
        ProductRecord::Modello, ProductRecord::Descrizione, ProductRecord::Accessori, ProductRecord::Fornitore,
        ProductRecord::Recapiti, ProductRecord::Data, ProductRecord::Documento, ProductRecord::Ordine,
        ProductRecord::Collocazione, ProductRecord::Altezza, ProductRecord::Larghezza, ProductRecord::Lunghezza,
        ProductRecord::Scadenza, ProductRecord::Note};
    size_t k = 0;
    // Cycles through the number-like texts: with 15 texts and 17 fields, the last two fields get
    // the first two texts again.
    for (const ProductRecord::Index i : texts)
        v[size_t(i)] = kLooksLikeNumber[k++ % std::size(kLooksLikeNumber)];
    // Real numbers for the product's number columns, one negative and some with a decimal comma,
    // which are compared by value.
    v[ProductRecord::Giacenza] = QStringLiteral("-4");
    v[ProductRecord::Costo] = QStringLiteral("1,125");
    v[ProductRecord::Valore] = QStringLiteral("1234,56");
    v[ProductRecord::Prezzo] = QStringLiteral("0");
    v[ProductRecord::PercIva] = QStringLiteral("22");
    v[ProductRecord::Prezzo_con_Iva] = QStringLiteral("12,5");
    return v;
}

// One export: the sheet definition, the archive bytes, the rows expected back and, per column,
// whether a plain number there is compared as a number.
struct Export {
    const SheetExport::Sheet &sheet;
    QByteArray archive;
    std::vector<QStringList> rows;
    std::vector<bool> numeric; // per column: a number where the text is one
};

// The three archives, each with tricky texts, number-like texts and a few
// real numbers, and the rows a spreadsheet program must show for them.
std::vector<Export> fixture()
{
    QByteArray customers;
    std::vector<QStringList> customerRows;
    CustomerRecord::Values bare;
    bare[I::Cognome] = QStringLiteral("Solo");
    // A customer with nothing at all (not last: a CSV drops empty rows at the end) and one with a surname only.
    for (const CustomerRecord::Values &v :
        {customer(1), customer(2), numberLikeCustomer(), customer(3), CustomerRecord::Values(), bare}) {
        // Expected rows come from reading the written record back, so whatever the record format
        // cuts or pads is what the export must show.
        const QByteArray record = CustomerRecord::write(v);
        customers += record;
        customerRows.push_back(customerRow(CustomerRecord::read(record)));
    }

    QByteArray documents;
    std::vector<QStringList> documentRows;
    for (const QByteArray &record : {document(1), numberLikeDocument(), document(2)}) {
        documents += record;
        QStringList row;
        for (const DdtField f : kDocumentColumns)
            row << shown(DdtRecord::fieldText(record, f));
        documentRows.push_back(row);
    }

    QByteArray products;
    std::vector<QStringList> productRows;
    for (const ProductRecord::Values &v : {product(1), numberLikeProduct(), product(2)}) {
        const QByteArray record = ProductRecord::write(v);
        products += record;
        const ProductRecord::Values saved = ProductRecord::read(record);
        QStringList row;
        for (const ProductRecord::Index i : kProductColumns)
            row << shown(saved[size_t(i)]);
        productRows.push_back(row);
    }

    // The number columns, written out here rather than taken from the export's tables.
    std::vector<bool> productNumbers;
    for (const ProductRecord::Index i : kProductColumns)
        productNumbers.push_back(i == ProductRecord::Giacenza || i == ProductRecord::Costo || i == ProductRecord::Valore
            || i == ProductRecord::Prezzo || i == ProductRecord::PercIva || i == ProductRecord::Prezzo_con_Iva);
    std::vector<bool> documentNumbers;
    // Zero-based document columns 17 to 22, six in all, are the number columns.
    for (size_t c = 0; c < std::size(kDocumentColumns); ++c)
        documentNumbers.push_back(c >= 17 && c <= 22);

    // All 25 customer columns, the ones customerRow builds, are compared as text.
    return {{SheetExport::customerSheet(), customers, customerRows, std::vector<bool>(25, false)},
        {SheetExport::productSheet(), products, productRows, productNumbers},
        {SheetExport::documentSheet(), documents, documentRows, documentNumbers}};
}

// Every cell of every row as the archive holds it.
void compare(const Table &csv, const Export &e, const Locale &locale, const char *format)
{
    // Names the file, format and locale in every failure message.
    const std::string where = e.sheet.fileName.toStdString() + " (" + format + ", " + locale.name + ")";
    // One title line plus one line per record; the empty customer record sits before the last, so
    // its empty line is not lost at the end.
    ASSERT_EQ(csv.size(), e.rows.size() + 1) << where;
    EXPECT_EQ(csv[0], titles(e.sheet)) << where;
    // Stored numbers use comma notation.
    const QRegularExpression programNumber(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
    for (size_t r = 0; r < e.rows.size(); ++r) {
        const QStringList &expected = e.rows[r];
        QStringList got = csv[r + 1];
        // Trailing empty cells may be left out of a CSV line.
        while (got.size() < expected.size())
            got << QString();
        for (qsizetype c = 0; c < expected.size(); ++c) {
            // A cell is compared by value only when its column is flagged and the stored text is a
            // plain number. A total stored as "EUR 1" stays text, while "-0,5" must come back as
            // -0,5 or -0.5 depending on the locale.
            const bool numeric = e.numeric[size_t(c)] && programNumber.match(expected[c]).hasMatch();
            EXPECT_TRUE(sameCell(got[c], expected[c], numeric, locale))
                << where << " row " << r + 1 << " column " << c + 1 << ": got \"" << got[c].toStdString()
                << "\", stored \"" << expected[c].toStdString() << '"' << (numeric ? " (a number)" : "");
        }
    }
}

// Both formats, the HTML table and the workbook, under both locales.
TEST(ExportSpreadsheet, ASpreadsheetProgramReadsBackEveryCell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<Export> exports = fixture();
    QStringList tables;
    QStringList workbooks;
    for (const Export &e : exports) {
        const QString archive = dir.filePath(e.sheet.fileName + QStringLiteral(".archive"));
        writeBytes(archive, e.archive);
        // Fills the grid from the archive file just written; complete() must hold before either
        // format is written.
        SheetExport::Grid grid(e.sheet);
        grid.fill(archive);
        ASSERT_TRUE(grid.complete());
        // The table keeps the sheet's own file name and the workbook takes workbookName, so their
        // CSV outputs don't collide.
        tables << dir.filePath(e.sheet.fileName);
        ASSERT_TRUE(SheetExport::write(tables.back(), grid));
        workbooks << dir.filePath(SheetExport::workbookName(e.sheet));
        ASSERT_TRUE(SheetExport::writeWorkbook(workbooks.back(), grid));
    }
    for (const Locale &locale : kLocales) {
        ASSERT_TRUE(localeInstalled(locale)) << locale.name << " is needed: scripts/setup.sh --tests";
        // The HTML tables are converted under the xls label and the workbooks under xlsx, one run
        // per batch and locale.
        for (const auto &[format, files] : {std::pair{"xls", tables}, std::pair{"xlsx", workbooks}}) {
            ASSERT_TRUE(convert(dir, files, locale, format))
                << "soffice (libreoffice-calc-nogui) is needed: scripts/setup.sh --tests";
            for (const Export &e : exports)
                compare(csvOf(dir, locale, format, e.sheet.fileName), e, locale, format);
        }
    }
}

} // namespace
