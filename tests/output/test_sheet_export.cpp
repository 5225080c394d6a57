/*
 * Tests the spreadsheet export. A Grid is built from a sheet description (transport documents,
 * customers or products) and filled from an archive file or from single records.
 * SheetExport::document then renders it as one line of HTML table with worksheet settings, encoded
 * in windows-1252, and write and writeWorkbook store it to disk. The helpers above the tests build
 * the expected bytes piece by piece, so each test can compare exact output for column choice and
 * order, joined and trimmed fields, escaping, number detection, control characters, progress
 * reports, and failed writes that must leave an earlier file in place.
 */
#include "DocumentFixture.h"
#include "ExportColumns.h"
#include "Files.h"
#include "SmallDisk.h"
#include "Unprivileged.h"
#include "customers/CustomerRecord.h"
#include "output/SheetExport.h"
#include "output/SheetWorkbook.h"
#include "warehouse/ProductRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using SheetExport::Grid;
using I = CustomerRecord::Index;

// The stored "yes" value ends in an accented letter, which the export must write as the single
// windows-1252 byte seen in the expected rows.
const QString kSi = QStringLiteral("S\u00EC");

// The fixed pieces before the header cells, written out as a spreadsheet program expects them.
QByteArray head(const char *worksheet)
{
    // Only the worksheet name changes between sheets; the charset declared here must match the
    // byte encoding the tests check, otherwise accented titles such as "Citt\xE0" would be read
    // wrongly.
    return QByteArray("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                      "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" xmlns=\"http://www.w3.org/TR/REC-html40\">"
                      "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                      "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>")
        + worksheet
        + "</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
          "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
          "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
          "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
          "</head><body><table x:str>";
}

// Every export ends with these bytes, even when it has no data rows.
const QByteArray kTail = "</table></body></html>";

// The width comes from the sheet's column description, for example 250 for the customer name
// column; header cells are always bold and left-aligned.
QByteArray headerCell(int width, const QByteArray &title)
{
    return "<td style=\"text-align: left; font-weight: bold;\" width=" + QByteArray::number(width) + ">" + title
        + "</td>";
}

// A text cell, marked as text for both spreadsheet programs.
QByteArray cell(const QByteArray &text, bool right = false)
{
    // The '\@' number format and the sdnum text code keep a value such as "00184" from being read
    // as a number. The right flag only changes alignment and is used for empty cells in numeric
    // columns.
    return QByteArray(right ? "<td style=\"text-align: right; " : "<td style=\"text-align: left; ")
        + "mso-number-format:'\\@';\" sdnum=\"1040;0;@\">" + text + "</td>";
}

// A number cell: its value for every locale, shown with two decimals or as it is.
QByteArray number(const QByteArray &text, const QByteArray &value, bool amount)
{
    // The text is shown as stored, with a decimal comma, while value is the dot form used for
    // x:num and sdval; for example "100,00" becomes value "100.00". Amounts get a two-decimal
    // format, other numbers General.
    return QByteArray("<td style=\"text-align: right; mso-number-format:") + (amount ? "'0\\.00'" : "General")
        + ";\" x:num=\"" + value + "\" sdval=\"" + value + "\" sdnum=\"1033;0;" + (amount ? "0.00" : "General") + "\">"
        + text + "</td>";
}

// Fields left out of the list stay empty, so each case sets only what it checks.
QByteArray customerRecord(std::initializer_list<std::pair<I, QString>> fields)
{
    CustomerRecord::Values v;
    for (const auto &[index, text] : fields)
        v[index] = text;
    return CustomerRecord::write(v);
}

// Each test gets a fresh temporary folder; archive writes the given bytes to a named file there
// and returns its path for Grid::fill.
class SheetExportTest : public ::testing::Test
{
protected:
    QString archive(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(SheetExportTest, TwoDocumentsGiveOneLineWithTheHeaderAndTwoRows)
{
    // ViaDitta is not among the document columns, so its text must appear nowhere in the expected
    // row.
    const QByteArray first = documentRecord({{DdtField::NumFatt, "1"}, {DdtField::Data, "05/03/2024"},
        {DdtField::Cliente, "Rossi Mario"}, {DdtField::TotImponibile, "100,00"}, {DdtField::PercIva, "22"},
        {DdtField::TotImposta, "22,00"}, {DdtField::TotIva, "122,00"}, {DdtField::TotEsente, "0,00"},
        {DdtField::TotFattura, "122,00"}, {DdtField::Saldata, kSi}, {DdtField::ViaDitta, "not exported"}});
    // This record has no totals, so its six numeric columns stay empty and are exported as
    // right-aligned text cells.
    const QByteArray second = documentRecord({{DdtField::NumFatt, "2"}, {DdtField::Saldata, "No"}});
    Grid grid(SheetExport::documentSheet());
    grid.fill(archive("2024.ddt", first + second));
    ASSERT_TRUE(grid.complete());
    ASSERT_EQ(grid.rowCount(), 2);

    struct Col {
        int width;
        const char *title;
    };
    // There are 25 columns, and two of them share the title "Citt\xE0"; the titles are given as
    // windows-1252 bytes, as they appear in the file.
    const Col cols[] = {{160, "DDT n."}, {120, "Data emissione"}, {250, "Ditta emittente"}, {250, "Citt\xE0"},
        {150, "Partita IVA"}, {150, "Codice fiscale"}, {250, "Cognome e nome Cliente"}, {250, "Via e numero civico"},
        {70, "CAP"}, {250, "Citt\xE0"}, {50, "Prov."}, {150, "Partita IVA Cliente"}, {150, "Codice fiscale Cliente"},
        {250, "Riferimenti"}, {250, "Pagamento"}, {250, "Banca d'appoggio"}, {250, "IBAN"}, {150, "Totale imponibile"},
        {100, "% IVA"}, {150, "Totale imposta"}, {150, "Totale IVA inclusa"}, {150, "Totale esente"},
        {150, "TOTALE DDT"}, {350, "Note"}, {100, "Consegnato"}};
    QByteArray expected = head("Riepilogo DDT") + "<tr>";
    for (const Col &c : cols)
        expected += headerCell(c.width, c.title);
    // The four issuer columns after the date are empty because the record sets none of them.
    expected += "</tr><tr>" + cell("1") + cell("05/03/2024") + cell("") + cell("") + cell("") + cell("")
        + cell("Rossi Mario");
    // These are the ten columns from the customer's street through IBAN.
    for (int i = 0; i < 10; ++i)
        expected += cell("");
    // "% IVA" is a plain number with General format, while each total is an amount with two
    // decimals.
    expected += number("100,00", "100.00", true) + number("22", "22", false) + number("22,00", "22.00", true)
        + number("122,00", "122.00", true) + number("0,00", "0.00", true) + number("122,00", "122.00", true) + cell("")
        + cell("S\xEC") + "</tr><tr>" + cell("2");
    // The second row fills only column 0, so 16 empty text columns follow, then the six empty
    // numeric columns.
    for (int i = 0; i < 16; ++i)
        expected += cell("");
    for (int i = 0; i < 6; ++i)
        expected += cell("", true);
    expected += cell("") + cell("No") + "</tr>" + kTail;

    // Comparing std::string values makes gtest print both texts when they differ.
    EXPECT_EQ(SheetExport::document(grid).toStdString(), expected.toStdString());
    const QString target = dir.filePath(QStringLiteral("DDT.xls"));
    // The file written to disk must hold exactly the bytes document returns, with no line break
    // anywhere.
    ASSERT_TRUE(SheetExport::write(target, grid));
    EXPECT_EQ(fileBytes(target), expected);
    EXPECT_FALSE(expected.contains('\n'));
    EXPECT_FALSE(expected.contains('\r'));
}

TEST_F(SheetExportTest, AnEmptyArchiveExportsTheHeaderRowOnly)
{
    // A missing archive counts as complete with zero rows, and reading it must not create it.
    Grid grid(SheetExport::customerSheet());
    grid.fill(dir.filePath(QStringLiteral("Clienti.pro")));
    EXPECT_TRUE(grid.complete());
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Clienti.pro")))) << "reading creates nothing";
    const QByteArray bytes = SheetExport::document(grid);
    EXPECT_TRUE(bytes.startsWith(head("Riepilogo Clienti") + "<tr>" + headerCell(250, "Cliente")));
    EXPECT_TRUE(bytes.endsWith(headerCell(200, "Codice Destinatario") + "</tr>" + kTail));
    // The output has 25 header cells and a single row, the header.
    EXPECT_EQ(bytes.count("<td"), 25);
    EXPECT_EQ(bytes.count("<tr>"), 1);
}

TEST_F(SheetExportTest, CustomerColumnsJoinTrimmedFields)
{
    struct Case {
        const char *name;
        QByteArray record;
        QString cliente;
        QString comune;
    };
    // Column 0 joins surname and first name, and column 5 joins town and province, each with one
    // blank; a missing part leaves no stray blank, so "Mario" alone is "Mario", not " Mario".
    const Case cases[] = {
        {"both parts",
            customerRecord({{I::Cognome, "Rossi"}, {I::Nome, "Mario"}, {I::ComuneRes, "Roma"}, {I::ProvRes, "RM"}}),
            "Rossi Mario", "Roma RM"},
        {"no first name, no province", customerRecord({{I::Cognome, "Rossi"}, {I::ComuneRes, "Roma"}}), "Rossi",
            "Roma"},
        {"no surname, province only", customerRecord({{I::Nome, "Mario"}, {I::ProvRes, "RM"}}), "Mario", "RM"},
        {"nothing", customerRecord({}), "", ""},
    };
    for (const Case &c : cases) {
        Grid grid(SheetExport::customerSheet());
        // addRecord takes the raw record bytes directly, without any file.
        grid.addRecord(c.record.constData());
        EXPECT_EQ(grid.text(0, 0), c.cliente) << c.name;
        EXPECT_EQ(grid.text(0, 5), c.comune) << c.name;
    }
    // Birth data, card expiry, recontact flag and attachments are not among the columns.
    Grid grid(SheetExport::customerSheet());
    // This record sets only fields that are not columns, plus CodiceDest. Joining every cell of
    // the row must give just "ABC1234", so none of the others leak into any column.
    const QByteArray record = customerRecord({{I::DataNasc, "01/01/1970"}, {I::ScadeCarta, "12/30"},
        {I::Ricontatta, kSi}, {I::File01, "/tmp/a.pdf"}, {I::Desc01, "contratto"}, {I::CodiceDest, "ABC1234"}});
    grid.addRecord(record.constData());
    QStringList texts;
    for (int c = 0; c < grid.columnCount(); ++c)
        texts << grid.text(0, c);
    EXPECT_EQ(texts.join(QString()), QStringLiteral("ABC1234"));
}

// The stock comes before the prices; threshold, attachments and folder stay out.
TEST_F(SheetExportTest, ProductColumnsFollowTheirTableNotTheRecordOrder)
{
    using P = ProductRecord::Index;
    ProductRecord::Values v;
    // Gives each field its own letter: field 0 is "A", 25 is "Z", 26 is "a". The blanks around
    // each value check that cells are trimmed.
    auto mark = [](int field) { return QString(QChar(field < 26 ? u'A' + field : u'a' + field - 26)); };
    for (int i = 0; i < P::FieldCount; ++i)
        v[size_t(i)] = u' ' + mark(i) + u' ';
    Grid grid(SheetExport::productSheet());
    grid.addRecord(ProductRecord::write(v).constData());
    // Column c must show the field listed at kProductColumns[c], so the column order follows that
    // table rather than the record layout.
    ASSERT_EQ(grid.columnCount(), int(std::size(kProductColumns)));
    for (int c = 0; c < grid.columnCount(); ++c)
        EXPECT_EQ(grid.text(0, c), mark(kProductColumns[c])) << c;

    const QByteArray bytes = SheetExport::document(grid);
    EXPECT_TRUE(bytes.startsWith(head("Magazzino") + "<tr>" + headerCell(250, "Codice articolo")));
    // These four headers are adjacent, which puts the stock column right before the cost.
    EXPECT_TRUE(bytes.contains(headerCell(350, "Estremi documento acquisto")
        + headerCell(350, "Modalit\xE0 ordine merce") + headerCell(200, "Giacenza") + headerCell(200, "Costo")));
    EXPECT_TRUE(bytes.contains(headerCell(400, "Note") + "</tr>"));
    // No product cell is right-aligned, numbers included.
    EXPECT_FALSE(bytes.contains("text-align: right"));
    // The on-screen grid keeps its own title for column 9, worded differently from the header
    // written in the export.
    EXPECT_EQ(SheetExport::productSheet().columns[9].gridTitle, QStringLiteral("Estremi documento di acquisto"));
}

TEST_F(SheetExportTest, CellTextsAreEscapedAndWrittenInWindows1252)
{
    // Blanks around the surname are trimmed. &, < and > become entities, while the apostrophe and
    // double quote stay as they are. È and the euro sign become the single bytes \xC8 and \x80.
    const QByteArray record = customerRecord(
        {{I::Cognome, "  D'Angelo & Figli <srl> "}, {I::Nome, "\u00C8va"}, {I::Note, "Costo 5 \u20AC \"netto\""}});
    Grid grid(SheetExport::customerSheet());
    grid.addRecord(record.constData());
    const QByteArray bytes = SheetExport::document(grid);
    EXPECT_TRUE(bytes.contains(cell("D'Angelo &amp; Figli &lt;srl&gt; \xC8va"))) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(cell("Costo 5 \x80 \"netto\"")));
    // The grid keeps the plain Unicode text; escaping and encoding happen only when the document
    // is rendered.
    EXPECT_EQ(grid.text(0, 0), QStringLiteral("D'Angelo & Figli <srl> \u00C8va"));
}

// Only the program's own notation becomes a number; anything a spreadsheet
// would read otherwise stays text.
TEST(SheetExportNumbers, OnlyTheProgramsNotationBecomesANumber)
{
    using SheetExport::Kind;
    // An empty value means the cell stays text. An amount is accepted only as an optional leading
    // minus, digits and at most one comma with digits on both sides, and the result uses a dot.
    // Sixteen digits are refused because a double cannot keep them all, while fifteen pass. A Text
    // column is never a number, so "00184" keeps its leading zeros.
    const struct {
        Kind kind;
        const char *cell;
        const char *value; // "" for a text cell
    } cases[] = {
        {Kind::Amount, "1234,56", "1234.56"},
        {Kind::Amount, "-3,5", "-3.5"},
        {Kind::Amount, "0", "0"},
        {Kind::Number, "22", "22"},
        {Kind::Number, "-12", "-12"},
        {Kind::Amount, "999999999999999", "999999999999999"},
        {Kind::Amount, "9999999999999999", ""}, // more digits than a double keeps
        {Kind::Amount, "1e5", ""},
        {Kind::Amount, "1.234,56", ""},
        {Kind::Amount, "1.5", ""},
        {Kind::Amount, "+3", ""},
        {Kind::Amount, ",5", ""},
        {Kind::Amount, "5,", ""},
        {Kind::Amount, "1,2,3", ""},
        {Kind::Amount, "-", ""},
        {Kind::Amount, "", ""},
        {Kind::Amount, "EUR 1", ""},
        {Kind::Text, "00184", ""},
        {Kind::Text, "1234,56", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SheetExport::numericValue(c.kind, QByteArrayView(c.cell)), QByteArray(c.value)) << c.cell;
}

// Prices and stock of a product are numbers, left-aligned like every product cell;
// a code or a postcode with leading zeros is text.
TEST_F(SheetExportTest, ProductPricesAreNumbersAndCodesText)
{
    using P = ProductRecord::Index;
    // The code "00123" stays text. The stock "-4" is a General number, and the cost "1,125" is an
    // amount whose value keeps three decimals (1.125) under a two-decimal format. "n.d." is not a
    // number, so it stays text.
    ProductRecord::Values v;
    v[P::Codice] = QStringLiteral("00123");
    v[P::Giacenza] = QStringLiteral("-4");
    v[P::Costo] = QStringLiteral("1,125");
    v[P::Prezzo] = QStringLiteral("n.d.");
    Grid grid(SheetExport::productSheet());
    grid.addRecord(ProductRecord::write(v).constData());
    const QByteArray bytes = SheetExport::document(grid);
    EXPECT_TRUE(bytes.contains("<tr>" + cell("00123")));
    EXPECT_TRUE(bytes.contains("<td style=\"text-align: left; mso-number-format:General;\" x:num=\"-4\" sdval=\"-4\" "
                               "sdnum=\"1033;0;General\">-4</td>"));
    EXPECT_TRUE(bytes.contains("<td style=\"text-align: left; mso-number-format:'0\\.00';\" x:num=\"1.125\" "
                               "sdval=\"1.125\" sdnum=\"1033;0;0.00\">1,125</td>"));
    EXPECT_TRUE(bytes.contains(cell("n.d.")));
}

// A line break stored inside a field must not split the one-line file.
TEST_F(SheetExportTest, ControlCharactersInsideAFieldBecomeBlanks)
{
    // "\r\n" becomes two blanks and the tab one blank; NUL and 0x1F become blanks too, and the
    // final one is then trimmed away.
    const QByteArray record = customerRecord({{I::Cognome, "Rossi"}, {I::Note, "riga 1\r\nriga 2\tfine"},
        {I::Questioni, QStringLiteral("a") + QChar(0) + QStringLiteral("b\x1F")}});
    Grid grid(SheetExport::customerSheet());
    grid.addRecord(record.constData());
    // Column 23 holds the notes and column 22 holds Questioni.
    EXPECT_EQ(grid.text(0, 23), QStringLiteral("riga 1  riga 2 fine"));
    EXPECT_EQ(grid.text(0, 22), QStringLiteral("a b")) << "a trailing control character is trimmed";
    const QByteArray bytes = SheetExport::document(grid);
    // No byte below 32 may appear anywhere in the rendered output.
    for (int c = 0; c < 32; ++c)
        EXPECT_FALSE(bytes.contains(char(c))) << c;
    // The second blank of a pair survives a spreadsheet program's folding of blanks.
    EXPECT_TRUE(bytes.contains(cell("riga 1 &#32;riga 2 fine")));
}

TEST_F(SheetExportTest, ProgressCountsTheRowsWritten)
{
    Grid grid(SheetExport::documentSheet());
    // With 1200 rows, the callback is called after every 500 rows written and once more at the end
    // with the total: 500, 1000, 1200.
    const QByteArray record = documentRecord({{DdtField::NumFatt, "1"}});
    for (int i = 0; i < 1200; ++i)
        grid.addRecord(record.constData());
    std::vector<qsizetype> reported;
    ASSERT_TRUE(SheetExport::write(
        dir.filePath(QStringLiteral("DDT.xls")), grid, [&](qsizetype rows) { reported.push_back(rows); }));
    EXPECT_EQ(reported, (std::vector<qsizetype>{500, 1000, 1200}));
}

// An earlier export survives a failed one, table or workbook: on a full disk,
// and when the file or its folder may not be written.
TEST_F(SheetExportTest, AFailedExportLeavesThePreviousFile)
{
    Grid grid(SheetExport::customerSheet());
    // These 400 longer rows are used for the permission cases, where the size of the export does
    // not matter.
    const QByteArray record = customerRecord({{I::Cognome, QString(50, 'x')}, {I::Note, QString(250, 'n')}});
    for (int i = 0; i < 400; ++i)
        grid.addRecord(record.constData());
    // Incompressible text, so that the zipped workbook too outgrows the small disk.
    Grid noise(SheetExport::customerSheet());
    for (int i = 0; i < 2000; ++i) {
        QString note;
        for (int k = 0; k < 250; ++k)
            note += QChar(u'a' + (i * 7919 + k * k * 31 + k) % 26);
        noise.addRecord(customerRecord({{I::Note, note}, {I::Cognome, QString::number(i)}}).constData());
    }
    const QByteArray previous = "earlier export";

    struct Writer {
        const char *name;
        std::function<bool(const QString &, const Grid &)> write;
    };
    // Both the HTML table and the zipped workbook writer must keep the earlier file when they
    // fail.
    const Writer writers[] = {
        {"table", [](const QString &path, const Grid &g) { return SheetExport::write(path, g); }},
        {"workbook", [](const QString &path, const Grid &g) { return SheetExport::writeWorkbook(path, g); }},
    };
    for (const Writer &w : writers) {
        SCOPED_TRACE(w.name);
        {
            // With the disk too small, the write must fail, the target must keep its old bytes,
            // and the folder, hidden files included, must hold only the target, so no partial file
            // is left behind.
            SmallDisk disk(64);
            ASSERT_TRUE(disk.mounted());
            const QString target = disk.path() + QStringLiteral("/Clienti.xls");
            writeBytes(target, previous);
            EXPECT_FALSE(w.write(target, noise));
            EXPECT_EQ(fileBytes(target), previous);
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Clienti.xls"}));
        }

        struct Case {
            const char *name;
            mode_t fileMode;
            mode_t folderMode;
        };
        // One case blocks writing to the file itself, the other blocks writing to its folder.
        for (const Case &c : {Case{"read-only file", 0444, 0755}, Case{"read-only folder", 0644, 0555}}) {
            QTemporaryDir folder;
            const QString target = folder.filePath(QStringLiteral("Clienti.xls"));
            writeBytes(target, previous);
            // The folder and file are handed to an unprivileged user and the write runs as that
            // user, since permission bits do not stop a privileged process. The folder is made
            // writable again afterwards so the temporary folder can be removed.
            ASSERT_TRUE(Unprivileged::handOver(folder.path()) && Unprivileged::handOver(target));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.fileMode), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), c.folderMode), 0);
            // run returns an int, so the writer's result is mapped to 1 or 0.
            const int written = Unprivileged::run([&] { return w.write(target, grid) ? 1 : 0; });
            EXPECT_EQ(written, 0) << c.name;
            EXPECT_EQ(fileBytes(target), previous) << c.name;
            ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
        }
    }
}

TEST_F(SheetExportTest, AnArchiveThatCannotBeReadLeavesTheGridIncomplete)
{
    // A folder with the archive's name cannot be read as records, so fill must report the grid
    // incomplete and add no rows.
    const QString folderInstead = dir.filePath(QStringLiteral("2024.ddt"));
    ASSERT_TRUE(QDir().mkpath(folderInstead));
    Grid grid(SheetExport::documentSheet());
    grid.fill(folderInstead);
    EXPECT_FALSE(grid.complete());
    EXPECT_EQ(grid.rowCount(), 0);
}

} // namespace
