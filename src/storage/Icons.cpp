/*
 * Draws the program's pictures on demand from a table that maps a name to a drawing function.
 * picture() looks a name up, scales a painter so the 64-unit grid fills the requested side and
 * lets the function paint on a transparent pixmap; icon() builds a 32 and a 64 pixel pixmap from
 * picture() and caches the result per name. pictureNames() lists the table, aliases included.
 * productPicture() reuses the van drawing on a blue gradient band, and bannerStyle() gives a style
 * sheet the same two gradient colours, so a label beside the picture continues the band.
 */
#include "FormKit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

// The program's command pictures, drawn at run time so that no icon theme or
// image plugin is needed. Each is drawn on a 64 x 64 grid.
namespace FormKit {

namespace {

// Colours the drawing functions share, so pictures that sit side by side in a tool bar keep one
// look.
const QColor kInk(40, 60, 90);
const QColor kBlue(30, 100, 200);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 40, 40);
const QColor kPaper(250, 250, 245);
const QColor kYellow(245, 200, 60);

// A sheet whose top-right corner is cut off 10 units each way: for r = (10, 4, 38, 52) the cut
// runs from (38, 4) to (48, 14).
void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 10, r.top());
    path.lineTo(r.right(), r.top() + 10);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kPaper);
    p.drawPath(path);
}

// A filled circle in the grid's bottom-right quarter (34 to 62 on both axes) with a white sign:
// "+" gives a cross, "v" a tick, "x" a diagonal cross, and any other string leaves the circle
// plain.
void badge(QPainter &p, const QColor &c, const QString &sign)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(34, 34, 28, 28));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    if (sign == QLatin1String("+")) {
        p.drawLine(QPointF(48, 40), QPointF(48, 56));
        p.drawLine(QPointF(40, 48), QPointF(56, 48));
    } else if (sign == QLatin1String("v")) {
        p.drawLine(QPointF(40, 48), QPointF(46, 54));
        p.drawLine(QPointF(46, 54), QPointF(56, 42));
    } else if (sign == QLatin1String("x")) {
        p.drawLine(QPointF(41, 41), QPointF(55, 55));
        p.drawLine(QPointF(55, 41), QPointF(41, 55));
    }
}

// The handle is drawn before the lens, so the filled lens covers its inner end. Both handle ends
// sit 0.35 of the lens size past the centre and past the corner: for lens (8, 8, 32, 32) it runs
// from (35.2, 35.2) to (51.2, 51.2).
void magnifier(QPainter &p, const QRectF &lens)
{
    p.setPen(QPen(kInk, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(lens.center() + QPointF(lens.width() * 0.35, lens.height() * 0.35),
        lens.bottomRight() + QPointF(lens.width() * 0.35, lens.height() * 0.35));
    p.setPen(QPen(kInk, 4));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(lens);
}

// right picks the direction and bar adds a stop bar just past the tip, which turns next or
// previous into last or first.
void arrow(QPainter &p, bool right, bool bar, bool twice)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // x is the triangle's left edge and the triangle is 22 units wide; at x = 21 it spans 21 to
    // 43, centred on the grid's middle, 32.
    auto tri = [&](qreal x) {
        QPolygonF t;
        if (right)
            t << QPointF(x, 14) << QPointF(x + 22, 32) << QPointF(x, 50);
        else
            t << QPointF(x + 22, 14) << QPointF(x, 32) << QPointF(x + 22, 50);
        p.drawPolygon(t);
    };
    if (twice) {
        tri(right ? 12 : 20);
    } else {
        tri(21);
    }
    // The bar, 7 units wide, lies just beyond the tip of a triangle placed at 21: from 44 for a
    // right-pointing arrow (tip at 43), up to 20 for a left-pointing one (tip at 21).
    if (bar)
        p.drawRect(right ? QRectF(44, 14, 7, 36) : QRectF(13, 14, 7, 36));
}

// Order matters: the sheet feeding in is drawn before the body, so the body hides its lower part,
// and the printed sheet after it, so that sheet lies on top.
void printer(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(18, 6, 28, 20));
    p.setBrush(QColor(120, 130, 150));
    p.drawRoundedRect(QRectF(6, 24, 52, 24), 5, 5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(18, 40, 28, 18));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(22, 46), QPointF(42, 46));
    p.drawLine(QPointF(22, 52), QPointF(38, 52));
    p.setBrush(kGreen);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(48, 29, 5, 5));
}

void drawNew(QPainter &p)
{
    page(p, QRectF(10, 4, 38, 52));
    badge(p, kGreen, QStringLiteral("+"));
}

void drawDuplicate(QPainter &p)
{
    page(p, QRectF(4, 4, 34, 44));
    page(p, QRectF(18, 14, 34, 44));
}

void drawSave(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(8, 8, 48, 48), 4, 4);
    p.setBrush(kPaper);
    p.drawRect(QRectF(16, 8, 32, 18));
    p.setBrush(QColor(60, 70, 90));
    p.drawRect(QRectF(18, 36, 28, 20));
    p.setBrush(kBlue);
    p.drawRect(QRectF(38, 11, 6, 12));
}

void drawFind(QPainter &p)
{
    magnifier(p, QRectF(8, 8, 32, 32));
}

void drawPreview(QPainter &p)
{
    page(p, QRectF(6, 4, 36, 50));
    magnifier(p, QRectF(24, 24, 22, 22));
}

void drawPrint(QPainter &p)
{
    printer(p);
}

// The red band starts at 4, left of the page's edge at 10, so it juts out of the sheet; the text
// is centred in the same rectangle as the band.
void drawPdf(QPainter &p)
{
    page(p, QRectF(10, 4, 40, 56));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(4, 30, 44, 20), 3, 3);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(4, 30, 44, 20), Qt::AlignCenter, QStringLiteral("PDF"));
}

// One stroked path: down the right side, round a bottom turn of 16 units, up the left side, round
// a smaller top turn of 12 units and back down inside, which gives the bent wire of a clip.
void drawAttach(QPainter &p)
{
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(40, 20);
    clip.lineTo(40, 48);
    clip.arcTo(QRectF(24, 40, 16, 16), 0, -180);
    clip.lineTo(24, 14);
    clip.arcTo(QRectF(24, 6, 12, 12), 180, -180);
    clip.lineTo(36, 44);
    p.drawPath(clip);
}

// Lines at 11-unit steps from the 44-unit square's edge (21, 32 and 43 across, 17, 28 and 39 down)
// split it into 4 by 4 cells; the green arrow is drawn last and overlaps the right edge.
void drawExport(QPainter &p)
{
    p.setPen(QPen(kGreen.darker(130), 2.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 10, 44, 44));
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(6, 10 + i * 11), QPointF(50, 10 + i * 11));
        p.drawLine(QPointF(6 + i * 11, 10), QPointF(6 + i * 11, 54));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    QPolygonF a;
    a << QPointF(40, 26) << QPointF(60, 40) << QPointF(40, 54);
    p.drawPolygon(a);
}

// A white sign on a filled circle: the guide and information pictures.
void roundSign(QPainter &p, const QColor &fill, const QString &sign)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(6, 6, 52, 52));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Serif"), 28, QFont::Bold));
    // The sign is centred in the same rectangle as the circle, so it sits in the circle's middle.
    p.drawText(QRectF(6, 6, 52, 52), Qt::AlignCenter, sign);
}

void drawGuide(QPainter &p)
{
    roundSign(p, kBlue, QStringLiteral("?"));
}

void drawInfo(QPainter &p)
{
    roundSign(p, kGreen, QStringLiteral("i"));
}

void drawExit(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(170, 110, 60));
    p.drawRect(QRectF(8, 6, 30, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    QPolygonF a;
    // The arrow's shaft starts at 30, inside the door, which ends at 38, and its head reaches 60,
    // so it points out of the door.
    a << QPointF(30, 26) << QPointF(44, 26) << QPointF(44, 18) << QPointF(60, 32) << QPointF(44, 46) << QPointF(44, 38)
      << QPointF(30, 38);
    p.drawPolygon(a);
}

void drawFirst(QPainter &p)
{
    arrow(p, false, true, false);
}

void drawPrevious(QPainter &p)
{
    arrow(p, false, false, false);
}

void drawNext(QPainter &p)
{
    arrow(p, true, false, false);
}

void drawLast(QPainter &p)
{
    arrow(p, true, true, false);
}

void drawCalc(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(90, 100, 120));
    p.drawRoundedRect(QRectF(12, 4, 40, 56), 5, 5);
    p.setBrush(QColor(200, 230, 200));
    p.drawRect(QRectF(17, 9, 30, 12));
    p.setBrush(kPaper);
    // Keys of 8 units on an 11-unit pitch: columns start at 17, 28 and 39, so the last ends at 47,
    // level with the display above.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(17 + c * 11, 26 + r * 11, 8, 8));
}

void drawCalendar(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 10, 52, 48));
    p.setBrush(kRed);
    p.drawRect(QRectF(6, 10, 52, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Four columns of day marks on a 12-unit pitch, from 12 to 54, and three rows on a 10-unit
    // pitch below the red header.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(12 + c * 12, 28 + r * 10, 6, 6));
}

void drawTruck(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kBlue);
    p.drawRect(QRectF(4, 16, 34, 28));
    p.setBrush(QColor(230, 120, 40));
    QPolygonF cab;
    cab << QPointF(38, 24) << QPointF(52, 24) << QPointF(60, 34) << QPointF(60, 44) << QPointF(38, 44);
    p.drawPolygon(cab);
    p.setBrush(kInk);
    p.drawEllipse(QRectF(10, 40, 12, 12));
    p.drawEllipse(QRectF(42, 40, 12, 12));
}

void drawCustomer(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(20, 6, 24, 24));
    // Qt counts the chord's angles in sixteenths of a degree, so 180 * 16 keeps the upper half of
    // the 48-unit circle: shoulders from 32 down to 56.
    p.drawChord(QRectF(8, 32, 48, 48), 0, 180 * 16);
}

void drawArticle(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(210, 160, 90));
    p.drawRect(QRectF(8, 18, 48, 38));
    p.setBrush(QColor(230, 190, 120));
    QPolygonF lid;
    lid << QPointF(8, 18) << QPointF(18, 6) << QPointF(46, 6) << QPointF(56, 18);
    p.drawPolygon(lid);
    p.drawLine(QPointF(32, 18), QPointF(32, 56));
}

void drawLogo(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(200, 225, 255));
    p.drawRect(QRectF(4, 10, 56, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    QPolygonF hill;
    hill << QPointF(6, 52) << QPointF(24, 28) << QPointF(38, 44) << QPointF(46, 36) << QPointF(58, 52);
    p.drawPolygon(hill);
    p.setBrush(kYellow);
    p.drawEllipse(QRectF(42, 14, 10, 10));
}

void drawNumber(QPainter &p)
{
    page(p, QRectF(10, 4, 44, 56));
    p.setPen(kBlue);
    QFont f(QStringLiteral("DejaVu Sans"), 20, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(10, 12, 44, 44), Qt::AlignCenter, QStringLiteral("N°"));
}

void drawCheck(QPainter &p)
{
    p.setPen(QPen(kGreen, 2.5));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(6, 10, 48, 40), 4, 4);
    badge(p, kGreen, QStringLiteral("v"));
}

void drawWeb(QPainter &p)
{
    p.setPen(QPen(kBlue, 3));
    p.setBrush(QColor(220, 240, 255));
    p.drawEllipse(QRectF(6, 6, 52, 52));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(20, 6, 24, 52));
    p.drawLine(QPointF(6, 32), QPointF(58, 32));
    p.drawLine(QPointF(10, 19), QPointF(54, 19));
    p.drawLine(QPointF(10, 45), QPointF(54, 45));
}

void drawMail(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4, 14, 56, 38));
    p.drawLine(QPointF(4, 14), QPointF(32, 36));
    p.drawLine(QPointF(60, 14), QPointF(32, 36));
}

void drawErase(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(240, 130, 150));
    QPolygonF e;
    e << QPointF(8, 40) << QPointF(32, 14) << QPointF(56, 34) << QPointF(36, 56) << QPointF(20, 56);
    p.drawPolygon(e);
    p.drawLine(QPointF(20, 28), QPointF(44, 50));
}

// A plain character string, so the whole table below is constant data with no construction at
// start-up.
struct Picture {
    const char *name;
    void (*draw)(QPainter &);
};

// Every picture a window may ask for, by name.
const Picture kPictures[] = {
    {"new", drawNew},
    {"duplicate", drawDuplicate},
    {"save", drawSave},
    {"find", drawFind},
    {"magnifier", drawFind},
    {"preview", drawPreview},
    {"print", drawPrint},
    {"printer", drawPrint},
    {"pdf", drawPdf},
    {"attach", drawAttach},
    {"export", drawExport},
    {"guide", drawGuide},
    {"info", drawInfo},
    {"exit", drawExit},
    {"first", drawFirst},
    {"previous", drawPrevious},
    {"next", drawNext},
    {"last", drawLast},
    {"calc", drawCalc},
    {"calendar", drawCalendar},
    {"truck", drawTruck},
    {"customer", drawCustomer},
    {"article", drawArticle},
    {"logo", drawLogo},
    {"number", drawNumber},
    {"check", drawCheck},
    {"web", drawWeb},
    {"mail", drawMail},
    {"erase", drawErase},
};

// Linear search, exact and case-sensitive, returning the first entry with the name; "magnifier"
// and "printer" share the drawing of "find" and "print".
const Picture *findPicture(const QString &name)
{
    for (const Picture &picture : kPictures) {
        if (name == QLatin1String(picture.name))
            return &picture;
    }
    return nullptr;
}

} // namespace

QPixmap picture(const QString &name, int side)
{
    const Picture *found = findPicture(name);
    // The pixmap is cleared before the lookup, so an unknown name still yields a transparent side
    // x side pixmap.
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    if (!found)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 64-unit grid onto side pixels: at side 32 the factor is 0.5, so the badge's centre
    // (48, 48) lands on (24, 24).
    p.scale(side / 64.0, side / 64.0);
    found->draw(p);
    return pm;
}

QIcon icon(const QString &name)
{
    // Function-local and kept for the program's life; unknown names are never stored, so each such
    // call searches the table again.
    static QHash<QString, QIcon> cache;
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    if (!findPicture(name))
        return QIcon(); // an unknown name shows as a missing picture, which tests catch
    QIcon result;
    // Two pixmaps let the icon serve both the 32-pixel buttons and larger ones without scaling one
    // drawing up.
    for (int size : {32, 64})
        result.addPixmap(picture(name, size));
    cache.insert(name, result);
    return result;
}

QStringList pictureNames()
{
    QStringList names;
    for (const Picture &picture : kPictures)
        names << QLatin1String(picture.name);
    return names;
}

QString bannerStyle()
{
    // The same two colours and the same top-to-bottom direction as the band in productPicture.
    return QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(20, 70, 150), "
                          "stop:1 rgb(10, 40, 100));");
}

QPixmap productPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(20, 70, 150));
    band.setColorAt(1, QColor(10, 40, 100));
    // The gradient fills every pixel, which matters because the pixmap is not cleared after it is
    // made.
    p.fillRect(pm.rect(), band);
    const qreal h = size.height();
    // The van takes 80% of the height unless 30% of the width is smaller. For 400 x 100: side 80,
    // moved to (10, 10); the text area then starts at 100 and is 290 wide, leaving a margin of 10
    // (h * 0.1) on the right.
    const qreal iconSide = std::min<qreal>(h * 0.8, size.width() * 0.3);
    p.save();
    p.translate(h * 0.1, (h - iconSide) / 2);
    p.scale(iconSide / 64.0, iconSide / 64.0);
    drawTruck(p);
    p.restore();
    const QRectF textArea(h * 0.2 + iconSide, 0, size.width() - iconSide - h * 0.3, h);
    // Sized by the band's height, but never wider than the room beside the
    // van: a tall, narrow picture (the printed card's) would cut the texts.
    auto fitted = [&textArea](QFont font, int pixels, const QString &text) {
        // Shrinks in proportion when the text is too wide, with a floor of 6 pixels: 36 pixels, an
        // advance of 400 and room of 276 give int(36 * 276 / 400) = 24.
        font.setPixelSize(pixels);
        const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
        const qreal room = textArea.width() * 0.95; // a glyph may reach past its advance
        if (wide > room)
            font.setPixelSize(std::max(6, int(pixels * room / wide)));
        return font;
    };
    const QString name = QStringLiteral("Bollavia");
    const QString subtitle = QStringLiteral("Documenti di trasporto, clienti e magazzino");
    // The name is bottom-aligned in the area ending at 65% of the height, and the subtitle
    // top-aligned from 68%, so a small gap always separates them whatever their sizes.
    p.setFont(fitted(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold), std::max(10, int(h * 0.36)), name));
    p.setPen(Qt::white);
    p.drawText(textArea.adjusted(0, 0, 0, -h * 0.35), Qt::AlignLeft | Qt::AlignBottom, name);
    p.setFont(fitted(QFont(QStringLiteral("DejaVu Sans"), 8), std::max(8, int(h * 0.14)), subtitle));
    p.setPen(QColor(255, 215, 90));
    p.drawText(textArea.adjusted(0, h * 0.68, 0, 0), Qt::AlignLeft | Qt::AlignTop, subtitle);
    return pm;
}

} // namespace FormKit
