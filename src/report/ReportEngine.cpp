/*
 * Lays out a report definition into pages and paints those pages on any device. Report::prepare
 * sorts the bands by kind and feeds them to a Layout. Each new page starts with the definition's
 * page-level objects. Each band is placed in one or more slices: an object a slice cuts gets a
 * clip rectangle, and a breakable text keeps only that page's lines. paintPage turns millimetres
 * into device units from the device's logical dpi. Printing, preview and PDF all reach the paper
 * through it: writePdf paints into a memory buffer, post-processes the bytes and replaces the file
 * only at the end.
 */
#include "report/ReportEngine.h"
#include "storage/FileReplacement.h"

#include "report/PdfInfo.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Positions that differ by less than this count as equal, so a break computed as 12.0000001 still
// lands on an edge at 12.
constexpr double epsilon = 1e-6;    // mm; layout arithmetic is in doubles
// paintPage takes its scale from the device's logical dpi, so the PDF's coordinates come out at
// 1200 / 25.4, about 47.24 units per mm.
constexpr int pdfResolution = 1200; // dots per inch of the PDF's coordinates

// An invalid or fully transparent colour paints nothing. Fill, outline and line drawing skip it
// rather than drawing with it.
bool isVisible(const QColor &c)
{
    return c.isValid() && c.alpha() > 0;
}

// A positive lineHeight overrides the font's own spacing; zero or a negative value means the
// natural spacing.
double linePitch(const ReportObject &o)
{
    return o.lineHeight > 0 ? o.lineHeight : reportLineSpacing(o.font);
}

// Top of the first text line (mm): the block of lines is placed in the box by
// the vertical alignment.
double blockTop(const ReportObject &o, int lines, double pitch)
{
    // Example: 3 lines of pitch 5 in a box with top 10 and height 30 give a block of 15. Bottom
    // alignment starts at 40 - 15 = 25, centred at 10 + 7.5 = 17.5. AlignBottom is tested first,
    // so it wins when both flags are set.
    const double block = lines * pitch;
    if (o.alignment & Qt::AlignBottom)
        return o.geometry.bottom() - block;
    if (o.alignment & Qt::AlignVCenter)
        return o.geometry.top() + (o.geometry.height() - block) / 2;
    return o.geometry.top();
}

// The lines of an unwrapped text of several lines, where a band may break.
// Measured once per band, so long lists stay linear in their length.
struct BreakableText {
    QStringList lines; // empty: the object never breaks
    double pitch = 0;  // mm
    double top = 0;    // mm, first line in the band

    bool breaks() const { return !lines.isEmpty(); }
};

// The result has one entry per object, in the same order as band.objects. Only an unwrapped text
// containing a newline gets lines. A wrapped text's line positions are not known here, so it gets
// none and never breaks.
std::vector<BreakableText> breakableTexts(const ReportBand &band)
{
    std::vector<BreakableText> out(band.objects.size());
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const ReportObject &o = band.objects[i];
        if (o.kind != ReportObject::Kind::Text || o.wordWrap || !o.text.contains(QLatin1Char('\n')))
            continue;
        BreakableText &t = out[i];
        t.lines = o.text.split(QLatin1Char('\n'));
        t.pitch = linePitch(o);
        t.top = blockTop(o, int(t.lines.size()), t.pitch);
    }
    return out;
}

// at is measured from the band's top. An object lying wholly above or below it (touching counts as
// outside) never blocks. A straddled object blocks unless it is a breakable text and at falls on a
// line boundary, or in the box's blank space above or below its lines.
bool isValidBreak(const ReportBand &band, const std::vector<BreakableText> &texts, double at)
{
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const QRectF &g = band.objects[i].geometry;
        if (at <= g.top() + epsilon || at >= g.bottom() - epsilon)
            continue;
        const BreakableText &t = texts[i];
        if (!t.breaks())
            return false;
        // Example: top 10 and pitch 4 give k = 2 at 18, which is allowed, but 2.25 at 19, which is
        // rejected.
        const double k = (at - t.top) / t.pitch;
        const bool outsideText = k <= epsilon || k >= t.lines.size() - epsilon;
        if (!outsideText && std::abs(k - std::round(k)) > 1e-4)
            return false;
    }
    return true;
}

// The lowest point in (from, limit] where the band can break without cutting
// an object or a text line; from itself when there is none.
double findBreak(const ReportBand &band, const std::vector<BreakableText> &texts, double from, double limit)
{
    // The candidates are the limit, the band's end, every object edge, and the line boundaries of
    // breakable texts near the window. They are tried from the lowest up, so this page's slice is
    // as tall as possible. isValidBreak rejects any that would cut something.
    std::vector<double> candidates{limit, band.height};
    for (size_t i = 0; i < band.objects.size(); ++i) {
        const QRectF &g = band.objects[i].geometry;
        candidates.push_back(g.top());
        candidates.push_back(g.bottom());
        const BreakableText &t = texts[i];
        if (!t.breaks())
            continue;
        // Example: from 0, limit 20, top 3 and pitch 4 give first max(0, floor(-0.75)) = 0 and
        // last ceil(4.25) = 5, capped at the line count. Boundaries outside (from, limit] are
        // filtered out below.
        const int first = std::max(0, int(std::floor((from - t.top) / t.pitch)));
        const int last = std::min(int(t.lines.size()), int(std::ceil((limit - t.top) / t.pitch)));
        for (int k = first; k <= last; ++k)
            candidates.push_back(t.top + k * t.pitch);
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<double>());
    for (double at : candidates)
        if (at > from + epsilon && at <= limit + epsilon && isValidBreak(band, texts, at))
            return at;
    return from;
}

// Returns a moved copy; the definition's object is never changed. [DATE] is replaced only in text
// objects that ask for it.
ReportObject placed(const ReportObject &o, const QPointF &offset, const QString &date)
{
    ReportObject copy = o;
    copy.geometry.translate(offset);
    if (copy.kind == ReportObject::Kind::Text && copy.expandDate)
        copy.text.replace(QLatin1String("[DATE]"), date);
    return copy;
}

// Fills pages from top to bottom, with m_y tracking how much of the current page's printable area
// is used. The constructor opens the first page, so addBand always has a page to write on.
class Layout
{
public:
    Layout(const ReportDefinition &definition, const QString &date)
        : m_definition(definition)
        , m_area(definition.page.printableArea())
        , m_date(date)
    {
        newPage();
    }

    // Each round ends in one of three ways: the rest of the band fits, the band moves to a new
    // page, or one slice is placed and the loop continues from the break. Example: with an area
    // 250 high and m_y at 200, a 120 mm band that may not split moves to a new page, where it
    // fits.
    void addBand(const ReportBand &band)
    {
        const std::vector<BreakableText> texts = breakableTexts(band);
        // A printable area with no height cannot take slices, so the whole band goes onto the
        // current page in one piece.
        if (m_area.height() <= epsilon) {
            addSlice(band, texts, 0, band.height); // margins leave no room: nothing to break into
            return;
        }
        double from = 0;
        for (;;) {
            const double room = m_area.height() - m_y;
            if (band.height - from <= room + epsilon) {
                addSlice(band, texts, from, band.height);
                return;
            }
            const bool pageIsFresh = m_y <= epsilon;
            // A band that may not split moves whole to a fresh page, but only when it fits on a
            // page at all. A taller one falls through and is broken like any other band.
            if (!band.canSplit && !pageIsFresh && band.height <= m_area.height() + epsilon) {
                newPage();
                continue;
            }
            double at = findBreak(band, texts, from, from + room);
            // With no break point, a used page gives way to a fresh one. On a fresh page, room is
            // more than epsilon here, so cutting at from + room always advances and the loop ends.
            if (at <= from + epsilon) {
                if (!pageIsFresh) {
                    newPage();
                    continue;
                }
                at = from + room; // nothing fits even on an empty page: cut, rather than lose it
            }
            addSlice(band, texts, from, at);
            newPage();
            from = at;
        }
    }

    // Moves the pages out, leaving the layout with none.
    std::vector<PreparedPage> takePages() { return std::move(m_pages); }

private:
    void newPage()
    {
        // Each page starts with the definition's page-level objects, moved to the printable area's
        // corner and never clipped.
        PreparedPage page;
        for (const ReportObject &o : m_definition.objects)
            page.items.push_back({placed(o, m_area.topLeft(), m_date), QRectF(), {}});
        m_pages.push_back(std::move(page));
        m_y = 0;
    }

    // Places the band's portion [from, to] at m_y. offset maps band height from to page height
    // m_area.top() + m_y. The clip spans the paper's full width and the slice's height.
    void addSlice(const ReportBand &band, const std::vector<BreakableText> &texts, double from, double to)
    {
        const bool last = to >= band.height - epsilon;
        const QPointF offset(m_area.left(), m_area.top() + m_y - from);
        const QRectF clip(0, m_area.top() + m_y, m_definition.page.paperSize().width(), to - from);
        for (size_t i = 0; i < band.objects.size(); ++i) {
            const ReportObject &o = band.objects[i];
            const double top = o.geometry.top();
            const double bottom = o.geometry.bottom();
            // A zero-height object such as a horizontal line belongs to the slice that holds its
            // y. One lying exactly on a break goes to the lower slice, except in the band's last
            // slice. Example: a line at 30 is skipped by a slice [0, 30] and placed by [30, 60].
            const bool flat = bottom - top <= epsilon;
            bool inside;
            if (flat)
                inside = top >= from - epsilon && (top < to - epsilon || (last && top <= to + epsilon));
            else
                inside = top < to - epsilon && bottom > from + epsilon;
            if (!inside)
                continue;
            // Objects wholly inside the slice go in unclipped. Only those the slice cuts carry the
            // clip.
            if (flat || (top >= from - epsilon && bottom <= to + epsilon)) {
                m_pages.back().items.push_back({placed(o, offset, m_date), QRectF(), {}});
                continue;
            }
            PreparedItem item{placed(o, offset, m_date), clip, {}};
            const BreakableText &t = texts[i];
            if (t.breaks()) {
                // Only the lines that reach into this slice go on this page.
                const int n = int(t.lines.size());
                const int first = std::clamp(int(std::floor((from - t.top) / t.pitch + 1e-4)), 0, n);
                const int end = std::clamp(int(std::ceil((to - t.top) / t.pitch - 1e-4)), first, n);
                item.object.text = t.lines.mid(first, end - first).join(QLatin1Char('\n'));
                // Stored in page coordinates, because paintText places the kept lines from here
                // instead of re-aligning them in the box.
                item.firstLineTop = t.top + first * t.pitch + offset.y();
            }
            m_pages.back().items.push_back(std::move(item));
        }
        // The next slice or band starts right below this one.
        m_y += to - from;
    }

    const ReportDefinition &m_definition;
    const QRectF m_area;
    const QString m_date;
    std::vector<PreparedPage> m_pages;
    double m_y = 0; // mm below the printable area's top on the current page
};

// This is the sort key for bands. A kind not listed sorts with the master data.
int bandOrder(ReportBand::Kind kind)
{
    switch (kind) {
    case ReportBand::Kind::ReportTitle:
        return 0;
    case ReportBand::Kind::MasterData:
        return 1;
    case ReportBand::Kind::Footer:
        return 2;
    }
    return 1;
}

// Turns millimetres into device units, with separate factors for the two axes.
struct DeviceScale {
    double x; // device units per mm
    double y;

    QRectF rect(const QRectF &mm) const { return QRectF(mm.x() * x, mm.y() * y, mm.width() * x, mm.height() * y); }
    QPointF point(const QPointF &mm) const { return QPointF(mm.x() * x, mm.y() * y); }
};

// Pen width is in mm scaled by the horizontal factor. Miter joins keep rectangle corners square.
QPen outlinePen(const ReportObject &o, const DeviceScale &scale)
{
    if (!isVisible(o.outline))
        return Qt::NoPen;
    QPen pen(o.outline, o.outlineWidth * scale.x);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// font, or a smaller size of it in which text is at most width (device units) wide.
QFont fittingFont(const QFont &font, const QString &text, double width, QPaintDevice *device)
{
    QFont fitted = font;
    // At most 8 rounds, and never below 3 pt. Example: a 10 pt text 120 wide in 100 becomes 10 ×
    // 100 / 120 × 0.98 ≈ 8.17 pt.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const double wide = QFontMetricsF(fitted, device).horizontalAdvance(text);
        if (wide <= width || fitted.pointSizeF() <= 3)
            break;
        // Widths grow with the size (no hinting); a little extra margin settles it in one or two rounds.
        fitted.setPointSizeF(std::max(3.0, fitted.pointSizeF() * width / wide * 0.98));
    }
    return fitted;
}

// Paints the fill, then the frame, then the text. Unwrapped text is drawn line by line at the
// layout's pitch, starting from the slice's firstLineTop or else from blockTop, so paper matches
// the page breaks computed in Layout.
void paintText(QPainter &painter, const PreparedItem &item, const DeviceScale &scale)
{
    const ReportObject &o = item.object;
    const QRectF box = scale.rect(o.geometry);
    if (isVisible(o.fill))
        painter.fillRect(box, o.fill);
    if (o.frame) {
        painter.setPen(outlinePen(o, scale));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    if (o.text.isEmpty())
        return;

    painter.setFont(reportFont(o.font));
    painter.setPen(o.textColor);
    const double pad = reportTextPadding * scale.x;
    const Qt::Alignment horizontal = o.alignment & Qt::AlignHorizontal_Mask;

    if (o.wordWrap) {
        // Qt cuts the text at the rectangle when it does not fit.
        painter.drawText(box.adjusted(pad, 0, -pad, 0), int(o.alignment) | Qt::TextWordWrap, o.text);
        return;
    }

    const QStringList lines = o.text.split(QLatin1Char('\n'));
    const double natural = reportLineSpacing(o.font);
    const double pitch = o.lineHeight > 0 ? o.lineHeight : natural;
    const double first = item.firstLineTop ? *item.firstLineTop : blockTop(o, int(lines.size()), pitch);
    const double lastBottom = first + (lines.size() - 1) * pitch + natural;
    // Clipping to the box is added only when the lines run past it, which can happen with a large
    // pitch or many lines.
    const bool overflows = first < o.geometry.top() - epsilon || lastBottom > o.geometry.bottom() + epsilon;
    if (overflows) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    // The line's rectangle ends at the box edge on the side the text runs to,
    // where Qt cuts a line that is too long; the padding is on the side it starts.
    double left = box.left();
    double right = box.right();
    if (horizontal & Qt::AlignRight)
        right -= pad;
    else if (!(horizontal & Qt::AlignHCenter))
        left += pad;
    // Vertical placement comes from each line's own rectangle, so the text is always top-aligned
    // in it. No horizontal flag means left.
    const int flags = int(horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignTop;
    const QFont normal = painter.font();
    for (int i = 0; i < lines.size(); ++i) {
        const double top = first + i * pitch;
        // Lines that fall outside the slice this item was cut for are skipped.
        if (!item.clip.isNull() && (top + pitch <= item.clip.top() + epsilon || top >= item.clip.bottom() - epsilon))
            continue;
        const QRectF line(left, top * scale.y, right - left, natural * 1.5 * scale.y);
        if (o.shrinkToFit)
            painter.setFont(fittingFont(normal, lines.at(i), line.width(), painter.device()));
        painter.drawText(line, flags, lines.at(i));
    }
    painter.setFont(normal);
    if (overflows)
        painter.restore();
}

// A line runs from the geometry's top-left to its bottom-right, so a zero-height geometry draws a
// horizontal line. A picture gets its fill, then the image scaled by fitPicture.
void paintItem(QPainter &painter, const PreparedItem &item, const DeviceScale &scale)
{
    const ReportObject &o = item.object;
    switch (o.kind) {
    case ReportObject::Kind::Text:
        paintText(painter, item, scale);
        break;
    case ReportObject::Kind::Rectangle:
        painter.setPen(outlinePen(o, scale));
        painter.setBrush(isVisible(o.fill) ? QBrush(o.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(scale.rect(o.geometry));
        break;
    case ReportObject::Kind::Line:
        if (isVisible(o.outline)) {
            painter.setPen(outlinePen(o, scale));
            painter.drawLine(scale.point(o.geometry.topLeft()), scale.point(o.geometry.bottomRight()));
        }
        break;
    case ReportObject::Kind::Picture: {
        if (isVisible(o.fill))
            painter.fillRect(scale.rect(o.geometry), o.fill);
        const QRectF target = fitPicture(o.image.size(), o.geometry);
        if (!target.isEmpty())
            painter.drawImage(scale.rect(target), o.image);
        break;
    }
    }
}

} // namespace

QString reportFontFamily(const QString &family)
{
    struct Substitute {
        const char *family;
        const char *face;
        bool always; // metric twins replace the original even where it is installed
    };
    static const Substitute substitutes[] = {
        {"Arial", "Liberation Sans", true},
        {"Courier New", "Liberation Mono", true},
        {"Times New Roman", "Liberation Serif", true},
        {"Verdana", "DejaVu Sans", false},
        {"Tahoma", "DejaVu Sans", false},
    };
    // Names are compared without regard to case. A substitute is used only when its face is
    // installed. Otherwise the family is returned unchanged.
    for (const Substitute &s : substitutes) {
        if (family.compare(QLatin1String(s.family), Qt::CaseInsensitive) != 0)
            continue;
        const QString face = QLatin1String(s.face);
        if (!QFontDatabase::hasFamily(face))
            return family;
        if (s.always || !QFontDatabase::hasFamily(family))
            return face;
        return family;
    }
    return family;
}

QFont reportFont(const ReportFont &font)
{
    QFont f;
    f.setFamilies({reportFontFamily(font.family)});
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double reportLineSpacing(const ReportFont &font)
{
    // Measured once per face at a large pixel size, where rounding is negligible.
    static QHash<QString, double> emPerLine;
    // Size is not part of the key because spacing grows linearly with it. The stored value is
    // spacing per em, scaled below.
    const QString key
        = font.family + QLatin1Char('|') + QString::number(int(font.bold)) + QString::number(int(font.italic));
    auto it = emPerLine.find(key);
    if (it == emPerLine.end()) {
        ReportFont probe = font;
        probe.pointSize = 1;
        QFont f = reportFont(probe);
        f.setPixelSize(1000);
        it = emPerLine.insert(key, QFontMetricsF(f).lineSpacing() / 1000.0);
    }
    // Points become mm at 25.4 / 72. Example: 1.15 em per line at 10 pt gives 1.15 × 10 × 0.3528 ≈
    // 4.06 mm.
    return it.value() * font.pointSize * 25.4 / 72.0;
}

QRectF fitPicture(const QSize &imageSize, const QRectF &box)
{
    if (imageSize.isEmpty() || box.isEmpty())
        return QRectF();
    // Example: a 400 × 200 image in a 50 × 50 box uses scale min(0.125, 0.25) = 0.125, so it lands
    // at 50 × 25 in the box's top-left.
    const double scale = std::min(box.width() / imageSize.width(), box.height() / imageSize.height());
    return QRectF(box.topLeft(), QSizeF(imageSize.width() * scale, imageSize.height() * scale));
}

Report::Report(ReportDefinition definition)
    : m_definition(std::move(definition))
{
}

void Report::prepare(const QDate &today)
{
    // Name, paper, size and orientation are copied, so outputs follow the prepared pages even if
    // the definition changes afterwards.
    m_pages.clear();
    m_name = m_definition.name;
    m_paper = m_definition.page.paperSize();
    m_portraitSize = m_definition.page.size;
    m_orientation = m_definition.page.orientation;

    std::vector<const ReportBand *> bands;
    for (const ReportBand &band : m_definition.bands)
        bands.push_back(&band);
    // Stable, so bands of the same kind keep their order from the definition.
    std::stable_sort(bands.begin(), bands.end(),
        [](const ReportBand *a, const ReportBand *b) { return bandOrder(a->kind) < bandOrder(b->kind); });

    Layout layout(m_definition, today.toString(QStringLiteral("dd/MM/yyyy")));
    for (const ReportBand *band : bands)
        layout.addBand(*band);
    m_pages = layout.takePages();
    m_prepared = true;
}

void Report::paintPage(QPainter &painter, int index) const
{
    if (index < 0 || index >= pageCount() || !painter.device())
        return;
    const QPaintDevice *device = painter.device();
    // Example: a 96 dpi screen gives 96 / 25.4 ≈ 3.78 units per mm.
    const DeviceScale scale{device->logicalDpiX() / 25.4, device->logicalDpiY() / 25.4};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PreparedItem &item : m_pages[size_t(index)].items) {
        if (item.clip.isNull()) {
            paintItem(painter, item, scale);
            continue;
        }
        // Each cut item's clip is saved and restored on its own, so it never reaches the next
        // item.
        painter.save();
        painter.setClipRect(scale.rect(item.clip), Qt::IntersectClip);
        paintItem(painter, item, scale);
        painter.restore();
    }
    painter.restore();
}

ReportStatus Report::paintTo(QPagedPaintDevice &device) const
{
    if (!m_prepared)
        return ReportStatus::NotPrepared;
    QPainter painter;
    if (!painter.begin(&device))
        return ReportStatus::PrintFailed;
    for (int i = 0; i < pageCount(); ++i) {
        // Every page after the first needs a new device page. On failure the painter is ended
        // before returning.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return ReportStatus::PrintFailed;
        }
        paintPage(painter, i);
    }
    return painter.end() ? ReportStatus::Done : ReportStatus::PrintFailed;
}

QPageLayout Report::pageLayout() const
{
    // Margins are zero because every position is measured from the paper's corner.
    return QPageLayout(
        QPageSize(m_portraitSize, QPageSize::Millimeter), m_orientation, QMarginsF(), QPageLayout::Millimeter);
}

ReportStatus Report::writePdf(const QString &path, const PdfSettings &settings, const QDateTime &created) const
{
    if (!m_prepared)
        return ReportStatus::NotPrepared;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(pdfResolution);
        writer.setTitle(settings.title);
        writer.setCreator(settings.creator);
        writer.setPageLayout(pageLayout());
        const ReportStatus painted = paintTo(writer);
        if (painted != ReportStatus::Done)
            return painted;
    }
    // withPdfInfo builds the final bytes from the painted PDF, settings and created. No result
    // counts as a print failure.
    const std::optional<QByteArray> pdf = withPdfInfo(buffer.data(), settings, created);
    if (!pdf)
        return ReportStatus::PrintFailed;

    // FileReplacement decides whether path may be written before any file is opened.
    const FileReplacement replacing(path);
    if (!replacing.mayWrite())
        return ReportStatus::CannotWrite;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ReportStatus::CannotWrite;
    // commit() does not report an error of the final buffer flush (a full disk):
    // flush first so that a failed write keeps the earlier file.
    if (file.write(*pdf) != pdf->size() || !file.flush()) {
        file.cancelWriting();
        return ReportStatus::CannotWrite;
    }
    // QSaveFile writes to a temporary file that commit() moves over path. Any earlier return
    // leaves the old file untouched.
    return file.commit() ? ReportStatus::Done : ReportStatus::CannotWrite;
}
