/*
 * Describes the transport document's printed A4 page and fills it from a document. Three parts
 * (the page head, the article rows built from a column table, and the page foot) become report
 * objects in painting order through makeObject, and definition() assembles them on a portrait page
 * with 10 mm margins. Filling joins fixed captions with window field texts through assignment
 * tables, uses plain field texts for the rows and totals, and sets the logo picture. prepare()
 * fills a report's own definition, then has the engine lay it out for today.
 */
#include "output/DdtPage.h"

#include "storage/FixedText.h"

namespace DdtPage {

namespace {

enum class Kind { Text, Rectangle, HorizontalLine, VerticalLine, Picture };
enum class Align { Left, Centre, Right, LeftMiddle };
enum class Fill { None, Lavender, Orange };

// One object of the page. Lines use w as their length and ignore h.
struct Item {
    // The object's name, under which fill() later sets texts and the logo.
    const char *name;
    Kind kind;
    double x, y, w, h; // mm
    // Font size in points; 0 for shapes, which do not use it.
    double points;
    bool bold;
    Align align;
    Fill fill;
    // Non-null only for captions printed as they are; a null text marks an object that fill()
    // fills, and makeObject relies on this to decide shrinkToFit.
    const char *text; // fixed texts only; UTF-8
};

// One-letter aliases keep the tables short; Picture is spelled out, and only imgLogo uses it.
constexpr Kind T = Kind::Text;
constexpr Kind R = Kind::Rectangle;
constexpr Kind H = Kind::HorizontalLine;
constexpr Kind V = Kind::VerticalLine;

// Painted in this order, so every fill lies under the texts standing on it.
const Item kPage[] = {
    {"shpGabbia", R, 1, 1, 188, 275, 0, false, Align::Left, Fill::None, nullptr},
    {"imgLogo", Kind::Picture, 3, 4, 77, 38, 0, false, Align::Left, Fill::None, nullptr},
    {"shpNumFatt", R, 84, 3, 103, 12, 0, false, Align::Left, Fill::Lavender, nullptr},
    {"txtNumFatt", T, 87, 4.5, 99, 4, 9, true, Align::Left, Fill::None, nullptr},
    {"txtData", T, 87, 9.5, 99, 4, 9, false, Align::Left, Fill::None, nullptr},
    {"titSpettabile", T, 84, 17, 77, 5, 8, false, Align::Left, Fill::None, "Spettabile"},
    {"txtCliente", T, 84, 23, 103, 5, 9, true, Align::Left, Fill::None, nullptr},
    {"txtViaCliente", T, 84, 27.5, 103, 5, 9, true, Align::Left, Fill::None, nullptr},
    {"txtCittaCliente", T, 84, 32, 103, 5, 9, true, Align::Left, Fill::None, nullptr},
    {"txtIvaCliente", T, 84, 38, 103, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"txtCodFiscCliente", T, 84, 42.5, 103, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"titRiferimenti", T, 84, 48, 100, 5, 8, false, Align::Left, Fill::None, "Riferimenti:"},
    {"txtRiferimenti", T, 84, 52.5, 103, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"shpBanca", R, 84, 58, 103, 17, 0, false, Align::Left, Fill::Lavender, nullptr},
    {"txtPagamento", T, 86, 60, 98, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"txtBanca", T, 86, 65, 98, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"txtIban", T, 86, 70, 98, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"txtDitta", T, 3, 46, 77, 5, 9, false, Align::Left, Fill::None, nullptr},
    {"txtViaDitta", T, 3, 50.5, 77, 5, 9, false, Align::Left, Fill::None, nullptr},
    {"txtCittaDitta", T, 3, 55, 77, 5, 9, false, Align::Left, Fill::None, nullptr},
    {"txtIvaDitta", T, 3, 59.5, 77, 5, 8, false, Align::Left, Fill::None, nullptr},
    {"txtLibero01", T, 3, 65, 77, 4, 8, false, Align::Left, Fill::None, nullptr},
    {"txtLibero02", T, 3, 69.5, 77, 4, 8, false, Align::Left, Fill::None, nullptr},
    {"linNote", H, 3, 75, 81, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"txtNote", T, 3, 76, 184, 4, 8, false, Align::LeftMiddle, Fill::None, nullptr},

    {"shpArticoli", R, 3, 81.5, 184, 157, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara06", V, 18, 81.5, 157, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara05", V, 59, 81.5, 157, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara07", V, 136, 81.5, 157, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara09", V, 155, 81.5, 157, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara08", V, 168, 81.5, 157, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara01", H, 3, 87, 184, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"titQuant", T, 4, 82.5, 13, 4, 8, true, Align::Centre, Fill::None, "Quant."},
    {"titCodice", T, 19, 82.5, 39, 4, 8, true, Align::Centre, Fill::None, "Codice art."},
    {"titDesc", T, 60, 82.5, 75, 4, 8, true, Align::Centre, Fill::None, "Descrizione"},
    {"titPrezzo", T, 137, 82.5, 17, 4, 8, true, Align::Centre, Fill::None, "Prezzo"},
    {"titPercSconto", T, 156, 82.5, 11, 4, 8, true, Align::Centre, Fill::None, "% Sc."},
    {"titImporto", T, 169, 82.5, 17.2, 4, 8, true, Align::Centre, Fill::None, "Imp. tot."},
};

// The thirty article rows, one column each; row NN is the line NN of the window.
struct Column {
    // Combined with a row number through DdtRecord::line to give that row's field.
    LineStem stem;
    double x, w; // mm
    Align align;
};
const Column kColumns[] = {
    {LineStem::Quant, 4, 13, Align::Centre},
    {LineStem::Codice, 19, 39, Align::Left},
    {LineStem::Desc, 60, 75, Align::Left},
    {LineStem::Prezzo, 137, 17, Align::Right},
    {LineStem::PercSconto, 156, 11, Align::Centre},
    {LineStem::Importo, 169, 17.2, Align::Right},
};
// Row n starts at 88 + 5 × (n − 1) mm, so row 30 starts at 233 and ends at 237.5, with 0.5 mm
// between rows, just above the summary box at 240.
constexpr double kFirstRowTop = 88; // mm
constexpr double kRowPitch = 5;     // mm
constexpr double kRowHeight = 4.5;  // mm
constexpr double kRowPoints = 8;

const Item kPageEnd[] = {
    {"shpRiepilogo", R, 3, 240, 184, 9.5, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara02", H, 3, 244.5, 184, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara10", V, 35, 240, 9.6, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara11", V, 57.2, 240, 9.6, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara12", V, 89.6, 240, 9.6, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara13", V, 122.6, 240, 9.6, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara14", V, 155, 240, 9.6, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"titTotImponibile", T, 3.2, 240.1, 31.6, 4.2, 8, false, Align::Centre, Fill::Lavender, "TOT. IMPONIBILE"},
    {"txtTotImponibile", T, 4, 245.4, 29.6, 3.8, 8, false, Align::Right, Fill::None, nullptr},
    {"titPercIva", T, 35.2, 240.1, 21.6, 4.2, 8, false, Align::Centre, Fill::Lavender, "% IVA"},
    {"txtPercIva", T, 35.8, 245, 20.5, 3.8, 8, false, Align::Centre, Fill::None, nullptr},
    {"titTotImposta", T, 57.4, 240.1, 31.8, 4.2, 8, false, Align::Centre, Fill::Lavender, "TOT. IMPOSTA"},
    {"txtTotImposta", T, 58.2, 245.4, 29.6, 3.8, 8, false, Align::Right, Fill::None, nullptr},
    {"titTotIva", T, 89.8, 240.1, 32.4, 4.2, 8, false, Align::Centre, Fill::Lavender, "TOT. IVA INCLUSA"},
    {"txtTotIva", T, 91, 245.4, 29.6, 3.8, 8, false, Align::Right, Fill::None, nullptr},
    {"titTotEsente", T, 122.8, 240.1, 31.8, 4.2, 8, false, Align::Centre, Fill::Lavender, "TOT. ESENTE"},
    {"txtTotEsente", T, 123.8, 245.4, 29.6, 3.8, 8, false, Align::Right, Fill::None, nullptr},
    {"titTotFattura", T, 155.2, 240.1, 31.8, 4.2, 8, true, Align::Centre, Fill::Orange, "TOT. DDT"},
    {"txtTotFattura", T, 156, 245.4, 29.6, 3.8, 8, true, Align::Right, Fill::None, nullptr},

    {"shpDatiVeicolo", R, 3, 251, 184, 20.4, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara15", V, 95, 251, 20.5, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara03", H, 3, 256, 184, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"linSepara04", H, 3, 261.2, 184, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"Line1", H, 3, 266.2, 92, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"Line2", V, 39, 266.2, 5.2, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"Line3", V, 140.5, 261.2, 10.2, 0, 0, false, Align::Left, Fill::None, nullptr},
    {"txtVettore", T, 5, 251.7, 89, 3.4, 7, false, Align::Left, Fill::None, nullptr},
    {"txtDestinazione", T, 97, 251.7, 89, 3.4, 7, false, Align::Left, Fill::None, nullptr},
    {"txtCausale", T, 5, 256.8, 89, 3.4, 7, false, Align::Left, Fill::None, nullptr},
    {"txtAspetto", T, 97, 256.8, 89, 3.4, 7, false, Align::Left, Fill::None, nullptr},
    {"txtOraPartenza", T, 5, 262, 44, 3.2, 6, false, Align::Left, Fill::None, nullptr},
    {"txtOraConsegna", T, 50, 262, 44, 3.2, 6, false, Align::Left, Fill::None, nullptr},
    {"titFirmaVettore", T, 97, 261.5, 28, 2.4, 4, false, Align::Left, Fill::None, "FIRMA VETTORE O CONDUCENTE:"},
    {"titFirmaCliente", T, 143, 261.5, 28, 2.4, 4, false, Align::Left, Fill::None, "FIRMA DI CHI RITIRA LA MERCE:"},
    {"txtPorto", T, 5, 267.4, 32, 3.2, 6, false, Align::Left, Fill::None, nullptr},
    {"Memo1", T, 40, 267.6, 54, 3.2, 5, false, Align::Left, Fill::None, "CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."},
    // Runs 6 mm past the printable area's right edge, still on the paper.
    {"titPrivacy", T, 2, 272.4, 194, 3, 6, false, Align::Left, Fill::None,
        "I dati del Cliente saranno trattati nel rispetto della normativa sulla privacy esclusivamente per "
        "l'erogazione del servizio e non saranno forniti a terzi."},
};

// How a filled object is made from window fields: each piece is a caption
// followed by a field's text.
struct Piece {
    const char *caption;
    DdtField field;
};
struct Assignment {
    const char *object;
    std::vector<Piece> pieces;
    // When a piece's field is blank, assigned() returns an empty line with no captions; a blank
    // customer tax code leaves txtCodFiscCliente empty instead of printing "C.F. ".
    bool blankWhenEmpty; // the whole line stays empty when the field is blank
};

// In filling order; the thirty rows and the totals follow the customer block
// and notes (see fillings()).
const std::vector<Assignment> &headAssignments()
{
    // Built on first use and kept from then on.
    static const std::vector<Assignment> table{
        {"txtNumFatt", {{"Documento di Trasporto n. ", DdtField::NumFatt}}, false},
        {"txtData", {{"Data emissione:  ", DdtField::Data}}, false},
        {"txtDitta", {{"", DdtField::Ditta}}, false},
        {"txtViaDitta", {{"", DdtField::ViaDitta}}, false},
        {"txtCittaDitta", {{"", DdtField::CapDitta}, {" ", DdtField::CittaDitta}, {" ", DdtField::ProvDitta}}, false},
        {"txtIvaDitta", {{"P.IVA: ", DdtField::IvaDitta}, {"  C.F. ", DdtField::CodFiscDitta}}, false},
        {"txtLibero01", {{"", DdtField::Libero01}}, false},
        {"txtLibero02", {{"", DdtField::Libero02}}, false},
        {"txtCliente", {{"", DdtField::Cliente}}, false},
        {"txtViaCliente", {{"", DdtField::ViaCliente}}, false},
        {"txtCittaCliente", {{"", DdtField::CapCliente}, {" ", DdtField::CittaCliente}, {" ", DdtField::ProvCliente}},
            false},
        {"txtCodFiscCliente", {{"C.F. ", DdtField::CodFiscCliente}}, true},
        {"txtIvaCliente", {{"P.IVA: ", DdtField::IvaCliente}}, true},
        {"txtRiferimenti", {{"", DdtField::Riferimenti}}, false},
        {"txtPagamento", {{"Pagamento: ", DdtField::Pagamento}}, false},
        {"txtBanca", {{"Banca d'appoggio: ", DdtField::Banca}}, false},
        {"txtIban", {{"IBAN: ", DdtField::Iban}}, false},
        {"txtNote", {{"Note: ", DdtField::Note}}, false},
    };
    return table;
}

// Filled straight from their fields, without captions, into the objects of the summary boxes.
const DdtField kTotals[] = {DdtField::TotImponibile, DdtField::PercIva, DdtField::TotImposta, DdtField::TotIva,
    DdtField::TotEsente, DdtField::TotFattura};

const std::vector<Assignment> &transportAssignments()
{
    static const std::vector<Assignment> table{
        {"txtVettore", {{"Vettore:  ", DdtField::Vettore}}, false},
        {"txtDestinazione", {{"Destinazione merce:  ", DdtField::Destinazione}}, false},
        {"txtCausale", {{"Causale del trasporto:  ", DdtField::Causale}}, false},
        {"txtAspetto", {{"Aspetto esteriore dei beni:  ", DdtField::Aspetto}}, false},
        {"txtOraPartenza", {{"Inizio trasporto:  ", DdtField::OraPartenza}}, false},
        {"txtOraConsegna", {{"Consegna:  ", DdtField::OraConsegna}}, false},
        {"txtPorto", {{"Porto:  ", DdtField::Porto}}, false},
    };
    return table;
}

// A window text as it prints: trimmed, and kept on its one line (a control
// character inside, as a damaged record may hold, would start a new line).
QString printable(const QString &text)
{
    QString out = FixedText::trimLow(text);
    // Every character below 32, such as tab, line feed and carriage return, becomes a space.
    for (QChar &c : out)
        if (c.unicode() < 32)
            c = QLatin1Char(' ');
    return out;
}

// Joins each piece's caption and printable text in order; CAP 00100, town Roma and province RM
// give "00100 Roma RM".
QString assigned(const Assignment &a, const FieldText &field)
{
    QString out;
    for (const Piece &p : a.pieces) {
        const QString value = printable(field(p.field));
        if (a.blankWhenEmpty && value.isEmpty())
            return QString();
        out += QLatin1String(p.caption) + value;
    }
    return out;
}

// Every alignment is to the top except LeftMiddle, used only by txtNote, which is centred
// vertically.
Qt::Alignment alignment(Align a)
{
    switch (a) {
    case Align::Centre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case Align::LeftMiddle:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Fill::None gives a default, invalid QColor, which becomes the fill of unfilled objects.
QColor colour(Fill f)
{
    switch (f) {
    case Fill::Lavender:
        return QColor(0xE6, 0xE6, 0xFA);
    case Fill::Orange:
        return QColor(0xFF, 0xA5, 0x00);
    case Fill::None:
        break;
    }
    return QColor();
}

ReportObject makeObject(const Item &item)
{
    const QString name = QLatin1String(item.name);
    const QRectF box(item.x, item.y, item.w, item.h);
    switch (item.kind) {
    case Kind::Text: {
        ReportObject o = ReportObject::makeText(name, box, ReportFont{QStringLiteral("Arial"), item.points, item.bold},
            item.text ? QString::fromUtf8(item.text) : QString(), alignment(item.align));
        // Only the summary titles carry a fill (lavender, and orange for the total); every other
        // text gets the invalid colour.
        o.fill = colour(item.fill);
        // Filled amounts are right-aligned: one too wide for its box shrinks, never loses a digit.
        o.shrinkToFit = !item.text && item.align == Align::Right;
        return o;
    }
    case Kind::Rectangle:
        return ReportObject::makeRectangle(name, box, colour(item.fill));
    case Kind::HorizontalLine:
        // A line uses only its top-left corner and the length w; the h of every line in the tables
        // is 0.
        return ReportObject::makeLine(name, box.topLeft(), item.w, Qt::Horizontal);
    case Kind::VerticalLine:
        return ReportObject::makeLine(name, box.topLeft(), item.w, Qt::Vertical);
    case Kind::Picture: {
        ReportObject o = ReportObject::makePicture(name, box);
        o.fill = Qt::white;
        return o;
    }
    }
    return ReportObject();
}

} // namespace

QString reportName()
{
    return QStringLiteral("Documento di Trasporto");
}

QString pdfFileName()
{
    return QStringLiteral("DDT.pdf");
}

PdfSettings pdfSettings()
{
    return PdfSettings{
        QStringLiteral("DDT"), QStringLiteral("DDT"), QStringLiteral("Bollavia"), QStringLiteral("Bollavia")};
}

ReportDefinition definition()
{
    ReportDefinition d;
    d.name = reportName();
    // Object coordinates lie within the 190 mm wide printable area between the margins; titPrivacy
    // ends at 2 + 194 = 196 mm, 6 mm past it.
    d.page.size = QSizeF(210, 297);
    d.page.orientation = QPageLayout::Portrait;
    d.page.margins = QMarginsF(10, 10, 10, 10);
    for (const Item &item : kPage)
        d.objects.push_back(makeObject(item));
    // The rows come between the head and foot objects, so they are painted after the article box
    // and its column lines.
    for (int line = 1; line <= DdtRecord::LineCount; ++line) {
        const double top = kFirstRowTop + kRowPitch * (line - 1);
        for (const Column &c : kColumns) {
            // Each cell is named "txt" plus its record field's name, the same name fillings()
            // gives it, so setText finds the cell.
            const QString name = QStringLiteral("txt") + DdtRecord::field(DdtRecord::line(c.stem, line)).name;
            ReportObject o = ReportObject::makeText(name, QRectF(c.x, top, c.w, kRowHeight),
                ReportFont{QStringLiteral("Arial"), kRowPoints}, QString(), alignment(c.align));
            // Right-aligned cells (price and line total) shrink instead of losing digits, as the
            // filled amounts do in makeObject.
            o.shrinkToFit = c.align == Align::Right;
            d.objects.push_back(o);
        }
    }
    for (const Item &item : kPageEnd)
        d.objects.push_back(makeObject(item));
    return d;
}

// The order is: head assignments, then every row's cells, the totals and the transport
// assignments; each entry pairs an object name with its text.
std::vector<Filling> fillings(const FieldText &field)
{
    std::vector<Filling> out;
    auto plain = [&](FieldId id) {
        out.push_back({QStringLiteral("txt") + DdtRecord::field(id).name, printable(field(id))});
    };
    for (const Assignment &a : headAssignments())
        out.push_back({QLatin1String(a.object), assigned(a, field)});
    for (int line = 1; line <= DdtRecord::LineCount; ++line)
        for (const Column &c : kColumns)
            plain(DdtRecord::line(c.stem, line));
    for (const DdtField total : kTotals)
        plain(total);
    for (const Assignment &a : transportAssignments())
        out.push_back({QLatin1String(a.object), assigned(a, field)});
    return out;
}

void fill(ReportDefinition &definition, const FieldText &field, const QImage &logo)
{
    // On every call each filled object is given a text, an empty one included, so no text from an
    // earlier document is carried over.
    definition.setImage(QStringLiteral("imgLogo"), logo);
    for (const Filling &f : fillings(field))
        definition.setText(f.object, f.text);
}

void fill(ReportDefinition &definition, const DdtDocument &document, const QImage &logo)
{
    // Adapts the document to the field lookup, so the same table-driven fill serves DdtDocument.
    fill(
        definition, [&document](FieldId id) { return document.text(id); }, logo);
}

void prepare(Report &report, const DdtDocument &document, const QImage &logo, const QDate &today)
{
    // Portrait is set again on every preparation, whatever the report's definition held before.
    report.definition().page.orientation = QPageLayout::Portrait;
    fill(report.definition(), document, logo);
    // The layout runs only after all texts and the logo are set, with today's date passed to the
    // engine.
    report.prepare(today);
}

} // namespace DdtPage
