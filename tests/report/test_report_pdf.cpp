/*
 * Checks that a prepared Report writes a PDF whose page size, words, fonts, document information,
 * pictures, shapes and clipped or wrapped texts land where the definition's millimetre boxes put
 * them. Each test builds a ReportDefinition, wraps it in a Report, calls prepare before writePdf
 * (mostly through written), then reads the file back through PdfProbe as word boxes, font rows, an
 * information map or a rendered image. Expected positions are measured on the paper, so each
 * printable-area box is shifted by the 10 mm margins before comparison. The fixed date and
 * PdfProbe::created() keep every written file the same from run to run.
 */
#include "report/ReportEngine.h"

#include "PdfProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Allowed gap between a word's measured edge and the edge its box and alignment predict.
constexpr double tolerance = 0.5; // mm

// One text of the sample page; the same list both builds the page and drives the position checks,
// so the two always agree.
struct Placed {
    const char *text;
    QRectF box; // mm in the printable area
    ReportFont font;
    Qt::Alignment alignment;
};

// Boxes and fonts like those of a transport document page.
const std::vector<Placed> &placedTexts()
{
    // Static so placedPage and the checking loop walk the same entries in the same order.
    static const std::vector<Placed> texts{
        {"Spettabile", {84, 17, 77, 5}, {QStringLiteral("Arial"), 8}, Qt::AlignLeft | Qt::AlignTop},
        {"ROSSI", {84, 23, 103, 5}, {QStringLiteral("Arial"), 9, true}, Qt::AlignLeft | Qt::AlignTop},
        {"Quant.", {4, 82.5, 13, 4}, {QStringLiteral("Arial"), 8, true}, Qt::AlignHCenter | Qt::AlignTop},
        {"1234,50", {137, 88, 17, 4.5}, {QStringLiteral("Arial"), 8}, Qt::AlignRight | Qt::AlignTop},
        {"Note:", {3, 76, 184, 4}, {QStringLiteral("Arial"), 8}, Qt::AlignLeft | Qt::AlignVCenter},
        {"CODICE-01", {19, 93, 39, 4.5}, {QStringLiteral("Courier New"), 8}, Qt::AlignLeft | Qt::AlignTop},
        {"Riepilogo", {2, 120, 273, 5}, {QStringLiteral("Verdana"), 9, true}, Qt::AlignCenter},
        {"FIRMA", {97, 261.5, 28, 2.4}, {QStringLiteral("Arial"), 4}, Qt::AlignLeft | Qt::AlignTop},
    };
    return texts;
}

ReportDefinition placedPage()
{
    ReportDefinition d;
    d.name = QStringLiteral("Documento di Trasporto");
    // Pre-incremented, so the objects are named txt1, txt2, … in list order.
    int i = 0;
    for (const Placed &p : placedTexts())
        d.objects.push_back(ReportObject::makeText(
            QStringLiteral("txt%1").arg(++i), p.box, p.font, QString::fromUtf8(p.text), p.alignment));
    return d;
}

// Prepares the report first, since writePdf refuses an unprepared one with NotPrepared. A failed
// write is recorded as a failed expectation, not an abort, and the path is returned anyway, so the
// probe that follows fails on its own.
QString written(Report &report, const QTemporaryDir &dir, const QString &name = QStringLiteral("out.pdf"))
{
    report.prepare(QDate(2026, 3, 5));
    const QString path = dir.filePath(name);
    EXPECT_EQ(report.writePdf(path,
                  PdfSettings{QStringLiteral("DDT"), QStringLiteral("DDT"), QStringLiteral("Bollavia"),
                      QStringLiteral("Bollavia")},
                  PdfProbe::created()),
        ReportStatus::Done);
    return path;
}

// The page must be a single portrait A4 sheet. For each text, the alignment picks the edge that is
// checked: right-aligned ends one padding inside the box's right edge, horizontally centred sits
// on the box centre, and anything else starts one padding inside the left edge. Vertically,
// VCenter is checked on the centre and everything else on the top.
TEST(ReportPdf, TextsStandWhereTheBoxesAndAlignmentsPutThem)
{
    QTemporaryDir dir;
    Report report(placedPage());
    const std::vector<PdfPage> pages = PdfProbe::pages(written(report, dir));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 210, 0.2);
    EXPECT_NEAR(pages[0].height, 297, 0.2);

    for (const Placed &p : placedTexts()) {
        SCOPED_TRACE(p.text);
        const std::vector<PdfWord> words = pages[0].find(QString::fromUtf8(p.text));
        ASSERT_EQ(words.size(), 1u);
        const PdfWord &w = words[0];
        // Example: "1234,50" has box x 137..154 in the printable area, so on paper it spans
        // 147..164 and its last glyph should end at 164 - reportTextPadding.
        const QRectF box = p.box.translated(10, 10); // margins
        if (p.alignment & Qt::AlignRight)
            EXPECT_NEAR(w.right, box.right() - reportTextPadding, tolerance);
        else if (p.alignment & Qt::AlignHCenter)
            EXPECT_NEAR(w.centreX(), box.center().x(), tolerance);
        else
            EXPECT_NEAR(w.left, box.left() + reportTextPadding, tolerance);
        if (p.alignment & Qt::AlignVCenter)
            EXPECT_NEAR(w.centreY(), box.center().y(), tolerance);
        else
            EXPECT_NEAR(w.top, box.top(), tolerance);
        // Holds even for the 2.4 mm "FIRMA" box at 4 pt: the ink may not hang below the box.
        EXPECT_LE(w.bottom, box.bottom() + tolerance);
    }
}

TEST(ReportPdf, LandscapePageIsWiderThanHigh)
{
    ReportDefinition d = placedPage();
    d.page.orientation = QPageLayout::Landscape;
    // Keeps only the first text; only the page size matters here.
    d.objects.resize(1);
    QTemporaryDir dir;
    Report report(d);
    const std::vector<PdfPage> pages = PdfProbe::pages(written(report, dir));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 297, 0.2);
    EXPECT_NEAR(pages[0].height, 210, 0.2);
}

// Every font in the file must be embedded, and the sorted names must be exactly the mapped faces:
// Arial regular and bold become LiberationSans and LiberationSans-Bold, and Courier New becomes
// LiberationMono. The bold Verdana heading adds DejaVuSans-Bold only where reportFontFamily maps
// Verdana to DejaVu Sans.
TEST(ReportPdf, FontsAreTheMappedFacesAndEmbedded)
{
    QTemporaryDir dir;
    Report report(placedPage());
    const std::vector<PdfFontRow> fonts = PdfProbe::fonts(written(report, dir));
    QStringList names;
    for (const PdfFontRow &f : fonts) {
        EXPECT_TRUE(f.embedded) << f.name.toStdString();
        names << f.name;
    }
    names.sort();
    QStringList expected{
        QStringLiteral("LiberationSans"), QStringLiteral("LiberationSans-Bold"), QStringLiteral("LiberationMono")};
    if (reportFontFamily(QStringLiteral("Verdana")) == QLatin1String("DejaVu Sans"))
        expected << QStringLiteral("DejaVuSans-Bold");
    expected.sort();
    EXPECT_EQ(names, expected);
}

// The four PdfSettings fields must reach Title, Subject, Author and Creator unchanged, including
// the accents and parentheses, and the file must report one page.
TEST(ReportPdf, DocumentInformationComesFromTheSettings)
{
    ReportDefinition d = placedPage();
    Report report(d);
    report.prepare(QDate(2026, 3, 5));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DDT.pdf"));
    const PdfSettings settings{QStringLiteral("DDT"), QStringLiteral("Documento n. 5 (copia)"),
        QStringLiteral("Società Bollavia"), QStringLiteral("Bollavia 1.0")};
    ASSERT_EQ(report.writePdf(path, settings, PdfProbe::created()), ReportStatus::Done);
    const QMap<QString, QString> info = PdfProbe::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Title")), settings.title);
    EXPECT_EQ(info.value(QStringLiteral("Subject")), settings.subject);
    EXPECT_EQ(info.value(QStringLiteral("Author")), settings.author);
    EXPECT_EQ(info.value(QStringLiteral("Creator")), settings.creator);
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    // The date is the caller's, not the moment of writing.
    EXPECT_TRUE(info.value(QStringLiteral("CreationDate")).startsWith(QStringLiteral("2026-03-05T10:30:00")))
        << info.value(QStringLiteral("CreationDate")).toStdString();
}

// Before prepare, writePdf must return NotPrepared and create nothing. After prepare, a missing
// folder, a directory at the path and an empty path must each give CannotWrite. The last check
// makes sure the directory standing at the target path was not removed or replaced.
TEST(ReportPdf, FailuresAreReturnedAndLeaveNoFile)
{
    QTemporaryDir dir;
    Report report(placedPage());
    EXPECT_EQ(
        report.writePdf(dir.filePath(QStringLiteral("early.pdf")), {}, PdfProbe::created()), ReportStatus::NotPrepared);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("early.pdf"))));

    report.prepare(QDate(2026, 3, 5));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella.pdf")));
    const QStringList unwritable{
        dir.filePath(QStringLiteral("manca/DDT.pdf")), // no such folder
        dir.filePath(QStringLiteral("cartella.pdf")),  // a folder stands there
        QString(),
    };
    for (const QString &path : unwritable)
        EXPECT_EQ(report.writePdf(path, {}, PdfProbe::created()), ReportStatus::CannotWrite) << path.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("cartella.pdf"))).isDir());
}

TEST(ReportPdf, AnEarlierFileIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("DDT.pdf"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // A large non-PDF file: if the write appended to it or left its tail, the "%PDF-" start
        // check or the page count would fail.
        old.write(QByteArray(100000, 'x'));
    }
    Report report(placedPage());
    report.prepare(QDate(2026, 3, 5));
    ASSERT_EQ(report.writePdf(path, {}, PdfProbe::created()), ReportStatus::Done);
    // Writing twice in a row shows that replacing the engine's own earlier output works too.
    ASSERT_EQ(report.writePdf(path, {}, PdfProbe::created()), ReportStatus::Done);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
    EXPECT_EQ(PdfProbe::pages(path).size(), 1u);
}

// Bounds (mm) of the pixels within distance of colour in an image rendered at dpi.
QRectF colourBounds(const QImage &image, const QColor &colour, int dpi, int distance = 60)
{
    // Starting with inverted bounds lets the first matching pixel set all four edges; right
    // staying at -1 means nothing matched.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the absolute red, green and blue differences.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                > distance)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0)
        return QRectF();
    // At 254 dpi a pixel is 0.1 mm, so pixel column 300 is 30 mm; the +1 counts the last pixel as
    // well.
    const double mmPerPixel = 25.4 / dpi;
    return QRectF(
        left * mmPerPixel, top * mmPerPixel, (right - left + 1) * mmPerPixel, (bottom - top + 1) * mmPerPixel);
}

// Each picture is scaled to fit its 40 mm box with its own aspect ratio and anchored at the box's
// top-left corner. Example: the 200×100 red image becomes 40×20 mm at paper (30, 40), and the
// 50×200 blue one becomes 10×40 mm at (110, 40).
TEST(ReportPdf, PicturesFitTheirBoxKeepingProportions)
{
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    QImage tall(50, 200, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    ReportDefinition d;
    d.objects.push_back(ReportObject::makePicture(QStringLiteral("imgWide"), QRectF(20, 30, 40, 40)));
    d.objects.push_back(ReportObject::makePicture(QStringLiteral("imgTall"), QRectF(100, 30, 40, 40)));
    ASSERT_TRUE(d.setImage(QStringLiteral("imgWide"), wide));
    ASSERT_TRUE(d.setImage(QStringLiteral("imgTall"), tall));

    QTemporaryDir dir;
    Report report(d);
    const int dpi = 254; // 10 pixels per mm
    const QImage page = PdfProbe::render(written(report, dir), 1, dpi);
    ASSERT_FALSE(page.isNull());

    struct Case {
        QColor colour;
        QRectF expected; // mm from the paper's corner
    };
    for (const Case &c : {Case{Qt::red, QRectF(30, 40, 40, 20)}, Case{Qt::blue, QRectF(110, 40, 10, 40)}}) {
        const QRectF got = colourBounds(page, c.colour, dpi);
        SCOPED_TRACE(c.colour.name().toStdString());
        EXPECT_NEAR(got.left(), c.expected.left(), 0.2);
        EXPECT_NEAR(got.top(), c.expected.top(), 0.2);
        EXPECT_NEAR(got.width(), c.expected.width(), 0.2);
        EXPECT_NEAR(got.height(), c.expected.height(), 0.2);
    }
}

// The rectangle (84, 3, 103, 12) becomes 94..197 × 13..25 mm on paper. Its black outline is
// searched only in the top 30 mm strip (300 rows at 10 px/mm). Each later crop selects one line,
// so the coordinates measured are relative to the crop's top row.
TEST(ReportPdf, RectanglesAndLinesStandAtTheirMillimetres)
{
    const QColor lavender(0xE6, 0xE6, 0xFA);
    ReportDefinition d;
    d.objects.push_back(ReportObject::makeRectangle(QStringLiteral("shpNumFatt"), QRectF(84, 3, 103, 12), lavender));
    d.objects.push_back(ReportObject::makeLine(QStringLiteral("linNote"), QPointF(3, 75), 81, Qt::Horizontal));
    d.objects.push_back(ReportObject::makeLine(QStringLiteral("linSepara06"), QPointF(18, 81.5), 157, Qt::Vertical));
    QTemporaryDir dir;
    Report report(d);
    const int dpi = 254;
    const QImage page = PdfProbe::render(written(report, dir), 1, dpi);
    ASSERT_FALSE(page.isNull());

    const QRectF fill = colourBounds(page, lavender, dpi, 10); // white is near lavender
    EXPECT_NEAR(fill.left(), 94, 0.3);
    EXPECT_NEAR(fill.top(), 13, 0.3);
    EXPECT_NEAR(fill.right(), 197, 0.3);
    EXPECT_NEAR(fill.bottom(), 25, 0.3);
    const QRectF outline = colourBounds(page.copy(0, 0, 2100, 300), Qt::black, dpi);
    EXPECT_NEAR(outline.left(), 94, 0.3);
    EXPECT_NEAR(outline.bottom(), 25, 0.3);

    const QRectF horizontal = colourBounds(page.copy(0, 800, 2100, 100), Qt::black, dpi);
    EXPECT_NEAR(horizontal.left(), 13, 0.3);
    EXPECT_NEAR(horizontal.right(), 94, 0.3);
    // The horizontal line sits at 75 + 10 = 85 mm, and the crop starts at row 800, which is 80 mm.
    EXPECT_NEAR(horizontal.center().y(), 85 - 80, 0.3);
    EXPECT_LT(horizontal.height(), 0.5); // a thin line
    const QRectF vertical = colourBounds(page.copy(0, 900, 2100, 2000), Qt::black, dpi);
    EXPECT_NEAR(vertical.center().x(), 28, 0.3);
    // The vertical line runs from 91.5 mm to 248.5 mm on paper. The crop from 90 mm leaves out
    // both the rectangle and the horizontal line.
    EXPECT_NEAR(vertical.bottom(), 91.5 + 157 - 90, 0.3);
}

TEST(ReportPdf, UnwrappedTextIsCutAtTheBoxAndWrappedTextBreaks)
{
    const ReportFont font{QStringLiteral("Arial"), 10};
    const QString long_ = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    ReportDefinition d;
    d.objects.push_back(ReportObject::makeText(QStringLiteral("txtCut"), QRectF(10, 10, 30, 5), font, long_));
    ReportObject right = ReportObject::makeText(
        QStringLiteral("txtRight"), QRectF(10, 30, 30, 5), font, long_, Qt::AlignRight | Qt::AlignTop);
    d.objects.push_back(right);
    ReportObject wrapped = ReportObject::makeText(QStringLiteral("txtWrap"), QRectF(100, 10, 40, 30), font,
        QStringLiteral("uno due tre quattro cinque sei sette otto nove"));
    wrapped.wordWrap = true;
    d.objects.push_back(wrapped);

    QTemporaryDir dir;
    Report report(d);
    const QString path = written(report, dir);
    const int dpi = 254;
    const QImage page = PdfProbe::render(path, 1, dpi);
    ASSERT_FALSE(page.isNull());
    // Forty M's would run far past the 30 mm boxes (x 20..50 mm on paper):
    // the ink reaches the far edge, less at most the gap between two letters,
    // and stops there.
    const QRectF cut = colourBounds(page.copy(0, 150, 1000, 100), Qt::black, dpi);
    EXPECT_NEAR(cut.left(), 20 + reportTextPadding, 0.4); // glyph side bearing
    EXPECT_LE(cut.right(), 50 + 0.1);
    EXPECT_GE(cut.right(), 49);
    const QRectF cutRight = colourBounds(page.copy(0, 350, 1000, 100), Qt::black, dpi);
    EXPECT_GE(cutRight.left(), 20 - 0.1);
    EXPECT_LE(cutRight.left(), 21);
    EXPECT_NEAR(cutRight.right(), 50 - reportTextPadding, 0.4);

    const std::vector<PdfPage> pages = PdfProbe::pages(path);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList lines = pages[0].lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.join(QLatin1Char(' ')).contains(QStringLiteral("uno due tre")));
    for (const PdfWord &w : pages[0].words)
        if (w.left > 100) {
            EXPECT_LE(w.right, 150 - reportTextPadding + 0.1) << w.text.toStdString();
            EXPECT_GE(w.left, 110 + reportTextPadding - 0.1) << w.text.toStdString();
        }
}

// Both amounts are right-aligned in 17 mm boxes that sit 50..67 mm on paper. Each must come out as
// one whole word, start no further left than the box, and end one padding inside its right edge. A
// smaller word height for the long amount shows that its font was reduced rather than its text
// clipped.
TEST(ReportPdf, AmountsTooWideForTheirBoxShrinkInsteadOfBeingCut)
{
    // A 17 mm amount box, as on the document page, and an amount that at 8 pt needs more.
    const ReportFont font{QStringLiteral("Arial"), 8};
    ReportDefinition d;
    for (const auto &[name, text] : {std::pair{"txtLungo", "123456789012,34"}, std::pair{"txtCorto", "12,50"}}) {
        ReportObject amount
            = ReportObject::makeText(QString::fromLatin1(name), QRectF(40, name[3] == 'L' ? 20 : 40, 17, 4.5), font,
                QString::fromLatin1(text), Qt::AlignRight | Qt::AlignTop);
        amount.shrinkToFit = true;
        d.objects.push_back(amount);
    }
    QTemporaryDir dir;
    Report report(d);
    const std::vector<PdfPage> pages = PdfProbe::pages(written(report, dir));
    ASSERT_EQ(pages.size(), 1u);
    for (const char *text : {"123456789012,34", "12,50"}) {
        const std::vector<PdfWord> words = pages[0].find(QString::fromLatin1(text));
        ASSERT_EQ(words.size(), 1u) << text << ": every digit is printed";
        EXPECT_GE(words[0].left, 10 + 40 - 0.1) << text;
        EXPECT_NEAR(words[0].right, 10 + 57 - reportTextPadding, tolerance) << text;
    }
    // The short amount keeps its size: same height as an unshrunk 8 pt text.
    const PdfWord shortAmount = pages[0].find(QStringLiteral("12,50")).front();
    const PdfWord longAmount = pages[0].find(QStringLiteral("123456789012,34")).front();
    EXPECT_LT(longAmount.bottom - longAmount.top, shortAmount.bottom - shortAmount.top);
}

} // namespace
