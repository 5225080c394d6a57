#include "shell/GuidePdf.h"

#include <QTextLayout>

namespace GuidePdf {
namespace {

const QColor crimson(220, 20, 60); // the guide window's title colour
const QColor grey(90, 90, 90);

// Lengths in mm.
constexpr double pageMargin = 20;
constexpr double headingSpace = 8;     // above a heading
constexpr double ruleSpace = 1.5;      // between a heading and its rule
constexpr double afterRule = 4;        // between the rule and the text
constexpr double paragraphSpace = 2.5; // between two paragraphs
// Left free at the end of every line, because the wrapping here and the
// painting on a 1200 dpi device may round glyph advances differently, and a
// line wider than its box would be cut.
constexpr double wrapSlack = 1;

// A heading never ends a page: it keeps this many text lines with it.
constexpr int linesKeptWithHeading = 2;

ReportFont bodyFont()
{
    return {QStringLiteral("Arial"), 11};
}

ReportFont headingFont()
{
    return {QStringLiteral("Arial"), 16, true};
}

// The lines text takes within widthMm in font: broken at blanks, or inside a
// word only when the word alone is wider than a line.
QStringList wrapLines(const QString &text, const ReportFont &font, double widthMm)
{
    // Measured at a large pixel size, where rounding is negligible.
    constexpr double pixelsPerEm = 1000;
    QFont f = reportFont(font);
    f.setPixelSize(int(pixelsPerEm));
    const double mmPerPixel = font.pointSize * 25.4 / 72.0 / pixelsPerEm;

    QTextLayout layout(text, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthMm / mmPerPixel);
        const QString piece = text.mid(line.textStart(), line.textLength()).trimmed();
        if (!piece.isEmpty())
            lines << piece;
    }
    layout.endLayout();
    return lines;
}

// The width a text box leaves to its lines.
double wrapWidth(double boxWidth)
{
    return boxWidth - 2 * reportTextPadding - wrapSlack;
}

// Lines one below the other at the font's own spacing, in a box of exactly
// their height; a band breaks such a text between its lines.
ReportObject textLines(const QString &name, const QStringList &lines, const ReportFont &font, double top, double width)
{
    const double pitch = reportLineSpacing(font);
    ReportObject o = ReportObject::makeText(
        name, QRectF(0, top, width, lines.size() * pitch), font, lines.join(QLatin1Char('\n')));
    o.lineHeight = pitch;
    return o;
}

ReportBand titlePage(const QRectF &area)
{
    const double width = area.width();
    ReportBand band;
    band.kind = ReportBand::Kind::ReportTitle;
    band.name = QStringLiteral("bndFrontespizio");
    band.height = area.height(); // the whole page: the first topic starts on the next
    band.canSplit = false;

    ReportObject product = ReportObject::makeText(QStringLiteral("txtProdotto"), QRectF(0, 85, width, 20),
        {QStringLiteral("Arial"), 40, true}, QStringLiteral("Bollavia"), Qt::AlignHCenter | Qt::AlignTop);
    product.textColor = crimson;
    band.objects.push_back(product);

    ReportObject rule = ReportObject::makeLine(
        QStringLiteral("linFrontespizio"), QPointF(width * 0.2, 108), width * 0.6, Qt::Horizontal);
    rule.outline = crimson;
    rule.outlineWidth = 0.5;
    band.objects.push_back(rule);

    band.objects.push_back(ReportObject::makeText(QStringLiteral("txtGuida"), QRectF(0, 114, width, 12),
        {QStringLiteral("Arial"), 22, true}, QStringLiteral("Guida all'utilizzo del software"),
        Qt::AlignHCenter | Qt::AlignTop));

    ReportObject subtitle = ReportObject::makeText(QStringLiteral("txtSottotitolo"), QRectF(0, 129, width, 8),
        {QStringLiteral("Arial"), 13, false, true},
        QStringLiteral("Clienti, magazzino, inventario e documenti di trasporto"), Qt::AlignHCenter | Qt::AlignTop);
    subtitle.textColor = grey;
    band.objects.push_back(subtitle);
    return band;
}

// Two bands: the heading with the first lines of the text, which may not
// split, then the rest of the text, which breaks between lines anywhere.
void addTopic(ReportDefinition &d, const GuideTopic &topic, int index, double width)
{
    const QString id = QString::number(index);
    const double pitch = reportLineSpacing(bodyFont());

    std::vector<QStringList> paragraphs;
    for (const QString &paragraph : GuideTopics::splitParagraphs(topic.text)) {
        const QStringList lines = wrapLines(paragraph.trimmed(), bodyFont(), wrapWidth(width));
        if (!lines.isEmpty())
            paragraphs.push_back(lines);
    }

    ReportBand head;
    head.kind = ReportBand::Kind::MasterData;
    head.name = QStringLiteral("bndTitolo") + id;
    head.canSplit = false;
    double y = headingSpace;
    const QStringList title = wrapLines(topic.title, headingFont(), wrapWidth(width));
    ReportObject heading = textLines(QStringLiteral("txtTitolo") + id, title, headingFont(), y, width);
    heading.textColor = crimson;
    head.objects.push_back(heading);
    y += heading.geometry.height() + ruleSpace;
    ReportObject rule = ReportObject::makeLine(QStringLiteral("linTitolo") + id, QPointF(0, y), width, Qt::Horizontal);
    rule.outline = crimson;
    rule.outlineWidth = 0.3;
    head.objects.push_back(rule);
    y += afterRule;

    ReportBand body;
    body.kind = ReportBand::Kind::MasterData;
    body.name = QStringLiteral("bndTesto") + id;
    body.canSplit = true;
    double bodyY = 0;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const QString name = QStringLiteral("txtTesto%1_%2").arg(id).arg(i + 1);
        QStringList lines = paragraphs[i];
        if (i == 0) {
            const QStringList kept = lines.mid(0, linesKeptWithHeading);
            head.objects.push_back(textLines(name + QStringLiteral("a"), kept, bodyFont(), y, width));
            y += kept.size() * pitch;
            lines = lines.mid(linesKeptWithHeading);
            if (lines.isEmpty())
                continue;
        } else {
            bodyY += paragraphSpace;
        }
        body.objects.push_back(textLines(name, lines, bodyFont(), bodyY, width));
        bodyY += lines.size() * pitch;
    }
    head.height = y;
    body.height = bodyY;

    d.bands.push_back(std::move(head));
    if (!body.objects.empty())
        d.bands.push_back(std::move(body));
}

} // namespace

ReportDefinition definition(const std::vector<GuideTopic> &topics)
{
    ReportDefinition d;
    d.name = QStringLiteral("Guida all'utilizzo del software");
    d.page.margins = QMarginsF(pageMargin, pageMargin, pageMargin, pageMargin);
    const QRectF area = d.page.printableArea();
    d.bands.push_back(titlePage(area));
    int index = 0;
    for (const GuideTopic &topic : topics)
        addTopic(d, topic, ++index, area.width());
    return d;
}

PdfSettings pdfSettings()
{
    return {QStringLiteral("Guida all'utilizzo del software"), QStringLiteral("Guida"), QStringLiteral("Bollavia"),
        QStringLiteral("Bollavia")};
}

ReportStatus write(const QString &path, const std::vector<GuideTopic> &topics, const QDateTime &created)
{
    Report report(definition(topics));
    report.prepare(created.date());
    return report.writePdf(path, pdfSettings(), created);
}

ReportStatus write(const QString &path, const QDateTime &created)
{
    return write(path, GuideTopics::all(), created);
}

} // namespace GuidePdf
