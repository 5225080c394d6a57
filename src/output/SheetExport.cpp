/*
 * Describes which record fields each archive exports and in what column order, loads an archive
 * into a compact Grid, and serialises that grid as a one-line HTML table in Windows-1252 that
 * spreadsheet programs open as a worksheet. Each sheet accessor builds its layout once. Grid::fill
 * clears the grid and scans the archive record by record; addRecord trims and joins each column's
 * fields into one shared byte buffer indexed by cell end offsets. document and write then emit the
 * header, one row per record through putCell, and the tail. numericValue decides per cell whether
 * number or text markup is written, and write streams the bytes in chunks of about a megabyte.
 */
#include "output/SheetExport.h"
#include "storage/FileReplacement.h"

#include "customers/CustomerRecord.h"
#include "ddt/DdtRecord.h"
#include "storage/ArchiveScan.h"
#include "storage/Cp1252.h"
#include "storage/FixedText.h"
#include "warehouse/ProductRecord.h"

#include <QSaveFile>

#include <array>
#include <cstring>

namespace SheetExport {

namespace {

// Indexes fields() by the enum's position, so the enum order and the fields() table must agree;
// only the offset and capacity matter to the grid.
ByteSearch::Field customerField(CustomerRecord::Index index)
{
    const CustomerRecord::Field &f = CustomerRecord::fields()[size_t(index)];
    return {f.offset, f.capacity};
}

ByteSearch::Field documentField(DdtField id)
{
    const DdtRecord::Field &f = DdtRecord::field(id);
    return {f.offset, f.capacity};
}

// Every customer column is left-aligned text whose file and screen titles match. A row listing two
// fields, such as Cognome then Nome, becomes one cell: trimmed "AB" and "CD" give "AB CD", and an
// empty field adds neither text nor blank.
Sheet makeCustomerSheet()
{
    using I = CustomerRecord::Index;
    struct Row {
        const char *title;
        int width;
        std::vector<I> fields;
    };
    const Row rows[] = {
        {"Cliente", 250, {I::Cognome, I::Nome}},
        {"Denominazione Ditta", 250, {I::Ditta}},
        {"Sesso", 150, {I::Sesso}},
        {"Telefono preferenziale", 250, {I::Recapito}},
        {"Indirizzo di residenza", 300, {I::IndirizzoRes}},
        {"Comune di residenza", 250, {I::ComuneRes, I::ProvRes}},
        {"CAP", 180, {I::CapRes}},
        {"Tel. casa", 250, {I::TelCasa}},
        {"Tel. ufficio", 250, {I::TelUff}},
        {"Tel. cellulare", 250, {I::TelCel}},
        {"Indirizzo PEC", 250, {I::Pec}},
        {"E-mail", 250, {I::Email}},
        {"Codice fiscale", 250, {I::CodFisc}},
        {"Partita IVA", 250, {I::PartitaIva}},
        {"Carta di credito n.", 300, {I::Carta}},
        {"IBAN", 300, {I::Iban}},
        {"Tipo documento", 250, {I::TipoPat}},
        {"Numero documento", 200, {I::NumPat}},
        {"Ente rilascio", 250, {I::EnteRil}},
        {"Data rilascio", 200, {I::DataRil}},
        {"Data scadenza", 200, {I::DataSca}},
        {"Prodotti e servizi di interesse", 350, {I::Conducente}},
        {"Questioni in sospeso", 350, {I::Questioni}},
        {"Note", 350, {I::Note}},
        {"Codice Destinatario", 200, {I::CodiceDest}},
    };
    // recordSize lets the archive scan step through the file one fixed-size record at a time.
    Sheet sheet{QStringLiteral("Riepilogo Clienti"), QStringLiteral("Clienti.xls"), CustomerRecord::Size, {}};
    for (const Row &r : rows) {
        Column c{QString::fromUtf8(r.title), r.width, QString::fromUtf8(r.title), Align::Left, {}};
        for (const I index : r.fields)
            c.fields.push_back(customerField(index));
        sheet.columns.push_back(std::move(c));
    }
    return sheet;
}

// Each product column reads one field; kind defaults to Text, with the stock and the VAT rate as
// plain numbers and the four price fields as two-decimal amounts.
Sheet makeProductSheet()
{
    using I = ProductRecord::Index;
    struct Row {
        const char *title;
        int width;
        const char *gridTitle; // nullptr: the same as in the file
        I field;
        Kind kind = Kind::Text;
    };
    const Kind A = Kind::Amount;
    const Kind N = Kind::Number;
    // The stock comes before the prices although the record keeps it after them.
    const Row rows[] = {
        {"Codice articolo", 250, nullptr, I::Codice},
        {"Tipologia", 250, nullptr, I::Tipologia},
        {"Marca", 250, nullptr, I::Marca},
        {"Modello", 250, nullptr, I::Modello},
        {"Descrizione", 400, nullptr, I::Descrizione},
        {"Accessori", 400, nullptr, I::Accessori},
        {"Fornitore", 250, nullptr, I::Fornitore},
        {"Recapito preferenziale", 250, nullptr, I::Recapiti},
        {"Data acquisto", 200, nullptr, I::Data},
        {"Estremi documento acquisto", 350, "Estremi documento di acquisto", I::Documento},
        {"Modalità ordine merce", 350, nullptr, I::Ordine},
        {"Giacenza", 200, nullptr, I::Giacenza, N},
        {"Costo", 200, nullptr, I::Costo, A},
        {"Valore", 200, nullptr, I::Valore, A},
        {"Prezzo senza IVA", 200, nullptr, I::Prezzo, A},
        {"Perc. IVA", 150, nullptr, I::PercIva, N},
        {"Prezzo con IVA", 200, nullptr, I::Prezzo_con_Iva, A},
        {"Collocazione in magazzino", 350, nullptr, I::Collocazione},
        {"Altezza", 200, nullptr, I::Altezza},
        {"Larghezza", 200, nullptr, I::Larghezza},
        {"Lunghezza", 200, nullptr, I::Lunghezza},
        {"Scadenza", 200, nullptr, I::Scadenza},
        {"Note", 400, nullptr, I::Note},
    };
    Sheet sheet{QStringLiteral("Magazzino"), QStringLiteral("Magazzino.xls"), ProductRecord::Size, {}};
    for (const Row &r : rows) {
        const ProductRecord::Field &f = ProductRecord::fields()[size_t(r.field)];
        const QString title = QString::fromUtf8(r.title);
        // Product columns are all left-aligned; a null gridTitle falls back to the file title.
        sheet.columns.push_back({title, r.width, r.gridTitle ? QString::fromUtf8(r.gridTitle) : title, Align::Left,
            {ByteSearch::Field{f.offset, f.capacity}}, r.kind});
    }
    return sheet;
}

Sheet makeDocumentSheet()
{
    struct Row {
        const char *title;
        int width;
        const char *gridTitle; // nullptr: the same as in the file
        DdtField field;
        Align align;
    };
    const Align L = Align::Left;
    const Align R = Align::Right;
    const Row rows[] = {
        {"DDT n.", 160, nullptr, DdtField::NumFatt, L},
        {"Data emissione", 120, nullptr, DdtField::Data, L},
        {"Ditta emittente", 250, nullptr, DdtField::Ditta, L},
        {"Città", 250, nullptr, DdtField::CittaDitta, L},
        {"Partita IVA", 150, nullptr, DdtField::IvaDitta, L},
        {"Codice fiscale", 150, nullptr, DdtField::CodFiscDitta, L},
        {"Cognome e nome Cliente", 250, "Cognome e nome o ragione sociale Cliente", DdtField::Cliente, L},
        {"Via e numero civico", 250, nullptr, DdtField::ViaCliente, L},
        {"CAP", 70, nullptr, DdtField::CapCliente, L},
        {"Città", 250, nullptr, DdtField::CittaCliente, L},
        {"Prov.", 50, nullptr, DdtField::ProvCliente, L},
        {"Partita IVA Cliente", 150, nullptr, DdtField::IvaCliente, L},
        {"Codice fiscale Cliente", 150, nullptr, DdtField::CodFiscCliente, L},
        {"Riferimenti", 250, nullptr, DdtField::Riferimenti, L},
        {"Pagamento", 250, nullptr, DdtField::Pagamento, L},
        {"Banca d'appoggio", 250, nullptr, DdtField::Banca, L},
        {"IBAN", 250, nullptr, DdtField::Iban, L},
        {"Totale imponibile", 150, nullptr, DdtField::TotImponibile, R},
        {"% IVA", 100, nullptr, DdtField::PercIva, R},
        {"Totale imposta", 150, nullptr, DdtField::TotImposta, R},
        {"Totale IVA inclusa", 150, nullptr, DdtField::TotIva, R},
        {"Totale esente", 150, nullptr, DdtField::TotEsente, R},
        {"TOTALE DDT", 150, nullptr, DdtField::TotFattura, R},
        {"Note", 350, nullptr, DdtField::Note, L},
        {"Consegnato", 100, nullptr, DdtField::Saldata, L},
    };
    Sheet sheet{QStringLiteral("Riepilogo DDT"), QStringLiteral("DDT.xls"), DdtRecord::Size, {}};
    for (const Row &r : rows) {
        const QString title = QString::fromUtf8(r.title);
        // The right-aligned columns are the totals and the VAT rate.
        const Kind kind = r.align == R ? (r.field == DdtField::PercIva ? Kind::Number : Kind::Amount) : Kind::Text;
        sheet.columns.push_back({title, r.width, r.gridTitle ? QString::fromUtf8(r.gridTitle) : title, r.align,
            {documentField(r.field)}, kind});
    }
    return sheet;
}

// appendHeader writes the worksheet name between kHead and kWorksheetOptions; the declared
// windows-1252 charset matches the Cp1252 bytes that follow.
const char kHead[] = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                     "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
                     "xmlns=\"http://www.w3.org/TR/REC-html40\">"
                     "<head>"
                     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                     "<!--[if gte mso 9]><xml>"
                     "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet><x:Name>";
// Closes the worksheet name and the conditional settings block, then opens the table and the
// header row that appendHeader fills with title cells.
const char kWorksheetOptions[] = "</x:Name>"
                                 "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
                                 "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
                                 "</x:Pane></x:Panes>"
                                 "<x:ProtectContents>False</x:ProtectContents>"
                                 "<x:ProtectObjects>False</x:ProtectObjects>"
                                 "<x:ProtectScenarios>False</x:ProtectScenarios>"
                                 "</x:WorksheetOptions>"
                                 "</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
                                 "</xml><![endif]-->"
                                 "</head><body><table x:str><tr>";
const char kTail[] = "</table></body></html>";

// A text a spreadsheet program reads back as it was: "&", "<" and ">" would
// otherwise start markup.
void appendEscaped(QByteArray &out, QByteArrayView text)
{
    // Used for the worksheet name and the column titles. It appends byte by byte, whereas cell
    // text goes through putEscaped.
    for (const char c : text) {
        if (c == '&')
            out.append("&amp;");
        else if (c == '<')
            out.append("&lt;");
        else if (c == '>')
            out.append("&gt;");
        else
            out.append(c);
    }
}

// The bytes written otherwise than as they are.
constexpr std::array<bool, 256> kMarkup = [] {
    // Only these four bytes stop a plain run; every other byte, including Windows-1252 bytes above
    // 127, is copied through as it is.
    std::array<bool, 256> t{};
    t['&'] = t['<'] = t['>'] = t[' '] = true;
    return t;
}();

char *put(char *out, QByteArrayView bytes)
{
    // Performs no bounds check: the caller must already have made room, and the returned end
    // pointer lets calls chain.
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

// As appendEscaped, into room already made (five bytes for every byte of text
// at most). Most cells hold none of these characters and go in one copy. A
// blank after a blank is a character reference: the spreadsheet program
// would fold a run of blanks into one, as a browser does.
char *putEscaped(char *out, QByteArrayView text)
{
    // For example, "a  b<" is written as "a", " ", "&#32;", "b", "&lt;". The longest replacements,
    // "&amp;" and "&#32;", are five bytes, which is where the five-bytes-per-byte bound comes
    // from.
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *run = p;
        // The unsigned cast keeps bytes above 127 from indexing the table with a negative value.
        while (p < end && !kMarkup[static_cast<unsigned char>(*p)])
            ++p;
        out = put(out, QByteArrayView(run, p - run));
        if (p == end)
            break;
        if (*p == ' ')
            out = put(out, p > text.data() && p[-1] == ' ' ? QByteArrayView("&#32;") : QByteArrayView(" "));
        else
            out = put(out,
                *p == '&'       ? QByteArrayView("&amp;")
                    : *p == '<' ? QByteArrayView("&lt;")
                                : QByteArrayView("&gt;"));
        ++p;
    }
    return out;
}

// Header cells are bold, left-aligned and carry the column's pixel width. Their texts are
// converted to Windows-1252 before escaping, like every other byte in the file.
void appendHeader(QByteArray &out, const Sheet &sheet)
{
    out.append(kHead);
    appendEscaped(out, Cp1252::encode(sheet.worksheet));
    out.append(kWorksheetOptions);
    for (const Column &c : sheet.columns) {
        out.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        out.append(QByteArray::number(c.width));
        out.append('>');
        appendEscaped(out, Cp1252::encode(c.fileTitle));
        out.append("</td>");
    }
    out.append("</tr>");
}

// Each text cell says it is text, to Excel (mso-number-format) and to
// LibreOffice (sdnum), or a postcode "00184" would lose its zeros and "=1+2"
// would be computed. A number cell carries its value in a form every locale
// reads alike (x:num, sdval) and its display format.
const QByteArrayView kTextLeft = "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
const QByteArrayView kTextRight = "<td style=\"text-align: right; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">";
// These openers stop inside the x:num attribute; putCell finishes it with the value, kSdval, the
// value again and a format closer.
const QByteArrayView kAmountLeft = "<td style=\"text-align: left; mso-number-format:'0\\.00';\" x:num=\"";
const QByteArrayView kAmountRight = "<td style=\"text-align: right; mso-number-format:'0\\.00';\" x:num=\"";
const QByteArrayView kNumberLeft = "<td style=\"text-align: left; mso-number-format:General;\" x:num=\"";
const QByteArrayView kNumberRight = "<td style=\"text-align: right; mso-number-format:General;\" x:num=\"";
const QByteArrayView kSdval = "\" sdval=\"";
const QByteArrayView kAmountFormat = "\" sdnum=\"1033;0;0.00\">";
const QByteArrayView kNumberFormat = "\" sdnum=\"1033;0;General\">";
const QByteArrayView kCellEnd = "</td>";
// The most bytes a cell's markup adds besides its text and its value twice.
constexpr qsizetype kCellMarkup = 160;

// For an Amount column, "1234,56" gives the value "1234.56", written in both x:num and sdval, and
// the cell still shows the escaped "1234,56". For "abc" in the same column, numericValue returns
// empty and text markup is used instead.
char *putCell(char *p, const Column &column, QByteArrayView text)
{
    const bool right = column.align == Align::Right;
    const QByteArray value = numericValue(column.kind, text);
    // An empty value covers a Text column, an empty cell and any text that is not a number in the
    // program's notation.
    if (value.isEmpty()) {
        p = put(p, right ? kTextRight : kTextLeft);
    } else {
        const bool amount = column.kind == Kind::Amount;
        p = put(p, amount ? (right ? kAmountRight : kAmountLeft) : (right ? kNumberRight : kNumberLeft));
        p = put(p, value);
        p = put(p, kSdval);
        p = put(p, value);
        p = put(p, amount ? kAmountFormat : kNumberFormat);
    }
    p = putEscaped(p, text);
    return put(p, kCellEnd);
}

// Rows go straight into the buffer: the room a row can take is made once and
// each piece copied in, the whole export being some hundred megabytes.
void appendRow(QByteArray &out, const Grid &grid, qsizetype row)
{
    const std::vector<Column> &columns = grid.sheet().columns;
    // The constant 9 covers "<tr>" and "</tr>". Each cell needs at most kCellMarkup bytes of
    // markup plus seven bytes per text byte: up to five for escaping and two for the value written
    // twice. With 25 columns and 1000 text bytes, 9 + 4000 + 7000 = 11009 bytes are made ready.
    const qsizetype room = 9 + qsizetype(columns.size()) * kCellMarkup + 7 * grid.rowBytes(row);
    const qsizetype start = out.size();
    out.resize(start + room);
    char *p = out.data() + start;
    p = put(p, "<tr>");
    for (int c = 0; c < int(columns.size()); ++c)
        p = putCell(p, columns[size_t(c)], grid.cell(row, c));
    p = put(p, "</tr>");
    // Shrinks the buffer to what was actually written; the unused tail of the room is dropped.
    out.resize(p - out.constData());
}

// Bytes gathered before each write to the file.
constexpr qsizetype kChunk = 1 << 20;
// Rows between two progress reports.
constexpr qsizetype kProgressEvery = 500;

} // namespace

// Traces: "-12,5" gives "-12.5". ",5" stays text because a comma must follow a digit. "12," stays
// text because a digit must follow the comma. "1,2,3" stays text because it has a second comma,
// and "-" stays text because it has no digits.
QByteArray numericValue(Kind kind, QByteArrayView cell)
{
    if (kind == Kind::Text || cell.isEmpty())
        return {};
    // -digits[,digits]: the program's own notation, nothing looser ("1e5",
    // "1.234", "+3" stay text).
    const qsizetype sign = cell.front() == '-' ? 1 : 0;
    qsizetype digits = 0;
    qsizetype comma = -1;
    for (qsizetype i = sign; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == ',' && comma < 0 && i > sign && i + 1 < cell.size())
            comma = i;
        else
            return {};
    }
    // A double keeps 15 significant digits; more would change the number.
    if (digits == 0 || digits > 15)
        return {};
    // Only the comma's position changes; the sign and the digits are kept byte for byte.
    QByteArray value = cell.toByteArray();
    if (comma >= 0)
        value[comma] = '.';
    return value;
}

const Sheet &customerSheet()
{
    // Built once on first call. A Grid keeps a pointer to this sheet, which the static lifetime
    // keeps valid.
    static const Sheet sheet = makeCustomerSheet();
    return sheet;
}

const Sheet &productSheet()
{
    static const Sheet sheet = makeProductSheet();
    return sheet;
}

const Sheet &documentSheet()
{
    static const Sheet sheet = makeDocumentSheet();
    return sheet;
}

Grid::Grid(const Sheet &sheet)
    : m_sheet(&sheet)
{
}

QByteArrayView Grid::cell(qsizetype row, int column) const
{
    // m_rows[row] is the index in m_ends of the row's first cell. A cell starts where the previous
    // one ended, or at 0 for the very first cell. With cell lengths 3, 0 and 5, m_ends holds 3, 3,
    // 8, and the third cell is bytes 3 to 8. row and column are not range-checked.
    const size_t at = size_t(m_rows[size_t(row)] + column);
    const qsizetype begin = at == 0 ? 0 : m_ends[at - 1];
    return QByteArrayView(m_bytes.constData() + begin, m_ends[at] - begin);
}

qsizetype Grid::rowBytes(qsizetype row) const
{
    // Measured from the start of the row's first cell to the end of its last, so the sheet must
    // have at least one column.
    const size_t first = size_t(m_rows[size_t(row)]);
    const qsizetype begin = first == 0 ? 0 : m_ends[first - 1];
    return m_ends[first + size_t(columnCount()) - 1] - begin;
}

QString Grid::text(qsizetype row, int column) const
{
    const QByteArrayView bytes = cell(row, column);
    return Cp1252::decode(bytes.data(), int(bytes.size()));
}

void Grid::clear()
{
    m_bytes.clear();
    m_ends.clear();
    m_rows.clear();
    // Resets both flags, so an empty grid reads as complete and not cancelled.
    m_complete = true;
    m_cancelled = false;
}

void Grid::addRecord(const char *record)
{
    // This is recorded before the row's ends are pushed, so it indexes the row's first cell. The
    // record must span every field offset plus its capacity.
    m_rows.push_back(qsizetype(m_ends.size()));
    for (const Column &c : m_sheet->columns) {
        const qsizetype start = m_bytes.size();
        for (const ByteSearch::Field &f : c.fields) {
            const auto [bytes, length] = FixedText::trimmedBytes(record + f.offset, f.capacity);
            // A field that trims to nothing is skipped, so no leading or doubled blank appears.
            if (length == 0)
                continue;
            if (m_bytes.size() > start)
                m_bytes.append(' ');
            m_bytes.append(bytes, length);
        }
        // A line break inside a field (a foreign or hand-edited archive) would
        // split the one-line file, and the workbook's XML refuses most control
        // characters: each becomes a blank.
        for (char *p = m_bytes.data() + start, *end = m_bytes.data() + m_bytes.size(); p < end; ++p)
            if (static_cast<unsigned char>(*p) < 32)
                *p = ' ';
        // One end is pushed per column even for an empty cell, so every row has exactly
        // columnCount entries and the arithmetic in cell() holds.
        m_ends.push_back(m_bytes.size());
    }
}

void Grid::fill(const QString &path)
{
    fill(path, [](qint64) { return true; });
}

void Grid::fill(const QString &path, const std::function<bool(qint64 number)> &goOn)
{
    // Clearing first keeps a second fill from appending to the rows of the previous one.
    clear();
    const bool ok = ArchiveScan::scanWhile(path, m_sheet->recordSize, [&](const char *record, qint64 number) {
        addRecord(record);
        // goOn is asked after the record has been added, so the record on which a cancel arrives
        // is kept.
        m_cancelled = !goOn(number);
        return !m_cancelled;
    });
    m_complete = ok && !m_cancelled;
}

QByteArray document(const Grid &grid)
{
    // Builds the whole file in memory, whereas write flushes it in chunks.
    QByteArray out;
    appendHeader(out, grid.sheet());
    for (qsizetype row = 0; row < grid.rowCount(); ++row)
        appendRow(out, grid, row);
    out.append(kTail);
    return out;
}

bool write(const QString &path, const Grid &grid, const Progress &progress)
{
    // When FileReplacement refuses, nothing is opened and the existing file is left alone.
    const FileReplacement replacing(path);
    if (!replacing.mayWrite())
        return false;
    // QSaveFile writes to a temporary file, and only commit() replaces path; every early return
    // leaves the earlier file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer;
    // The extra 64 KiB lets the row that pushes the buffer past kChunk usually fit without
    // reallocating; a larger row simply grows the buffer.
    buffer.reserve(kChunk + (64 << 10));
    auto spill = [&] {
        const bool ok = file.write(buffer) == buffer.size();
        buffer.resize(0);
        return ok;
    };
    appendHeader(buffer, grid.sheet());
    for (qsizetype row = 0; row < grid.rowCount(); ++row) {
        appendRow(buffer, grid, row);
        // The buffer is spilled once it reaches 1 MiB, and a short write ends the export with
        // false.
        if (buffer.size() >= kChunk && !spill())
            return false;
        // With 1200 rows, progress reports 500 and 1000 here, and 1200 after the final flush.
        if (progress && (row + 1) % kProgressEvery == 0)
            progress(row + 1);
    }
    buffer.append(kTail);
    // The last spill carries the remaining rows and the tail; the flush must succeed before the
    // file is committed.
    if (!spill() || !file.flush())
        return false;
    if (progress)
        progress(grid.rowCount());
    return file.commit();
}

} // namespace SheetExport
