/*
 * Tests the DdtLogo helpers: the drawn default and blank pictures, loading a file with a fallback,
 * and saving as a bitmap. Loading is checked by file content rather than extension. Every file
 * that cannot be read must give a picture equal to the default. Saving must write BMP bytes over
 * an earlier file and leave no other file beside it. A failed save must leave the earlier file
 * untouched.
 */
#include "ddt/DdtLogo.h"
#include "Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// All three channels must exceed 245, so nearly white pixels from smoothing still count as white.
bool isWhite(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// Blue must be above 120 while red stays below 60 and green below 90, so blended edge pixels
// usually fail both this test and the white one.
bool isBlue(QRgb c)
{
    return qBlue(c) > 120 && qRed(c) < 60 && qGreen(c) < 90;
}

// A picture with a different colour in each quarter, so a mix-up shows.
QImage quarters(int w, int h)
{
    // Top-left is red, bottom-left green, top-right blue and bottom-right black; for a width of 40
    // the split falls at x = 20.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                x < w / 2 ? (y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                          : (y < h / 2 ? qRgb(0, 0, 255) : qRgb(0, 0, 0)));
    return image;
}

} // namespace

TEST(DdtLogo, DefaultIsABlueEuroOnWhite)
{
    const QImage logo = DdtLogo::defaultLogo();
    ASSERT_EQ(logo.size(), QSize(297, 184));
    int blue = 0, other = 0;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            const QRgb c = logo.pixel(x, y);
            if (isBlue(c))
                ++blue;
            else if (!isWhite(c))
                ++other; // antialiased edges
        }
    }
    // More than 5000 blue pixels, but fewer than half of the 297 × 184 = 54648 pixels (below
    // 27324), and fewer edge pixels than blue ones.
    EXPECT_GT(blue, 5000);
    EXPECT_LT(blue, 297 * 184 / 2);
    EXPECT_LT(other, blue);
    for (const QPoint corner : {QPoint(0, 0), QPoint(296, 0), QPoint(0, 183), QPoint(296, 183)})
        EXPECT_TRUE(isWhite(logo.pixel(corner)));
    // the sign's open side faces right: the middle of the right edge of its circle stays white
    EXPECT_TRUE(isWhite(logo.pixel(222, 92)));
    // Row 92 is the vertical middle of the 184 rows; either of two neighbouring columns may hold
    // the left stroke, which allows for a one-pixel rounding shift.
    EXPECT_TRUE(isBlue(logo.pixel(98, 92)) || isBlue(logo.pixel(99, 92)));
}

TEST(DdtLogo, BlankIsTwoByTwoWhite)
{
    const QImage blank = DdtLogo::blankLogo();
    ASSERT_EQ(blank.size(), QSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(blank.pixel(x, y), qRgb(255, 255, 255));
}

TEST(DdtLogo, LoadFallsBackToTheDefault)
{
    QTemporaryDir dir;
    const QImage fallback = DdtLogo::defaultLogo();
    // Each path below fails to load in a different way: a bitmap signature with no valid body, a
    // zero-length file, a bitmap cut short, a directory named like a bitmap, and Logo.bmp, which
    // is never created.
    const QString garbage = dir.filePath(QStringLiteral("garbage.bmp"));
    writeBytes(garbage, "BM this is not really a bitmap");
    const QString empty = dir.filePath(QStringLiteral("empty.bmp"));
    writeBytes(empty, QByteArray());
    const QString truncated = dir.filePath(QStringLiteral("truncated.bmp"));
    {
        QImage big = quarters(64, 64);
        ASSERT_TRUE(big.save(truncated, "BMP"));
        QByteArray bytes = fileBytes(truncated);
        // Only the first 40 bytes remain, so the start of the header is there but none of the 64 ×
        // 64 pixel data.
        writeBytes(truncated, bytes.left(40));
    }
    const QString folder = dir.filePath(QStringLiteral("folder.bmp"));
    ASSERT_TRUE(QDir().mkdir(folder));

    for (const QString &path : {dir.filePath(QStringLiteral("Logo.bmp")), garbage, empty, truncated, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(DdtLogo::loadOrDefault(path), fallback);
    }
}

TEST(DdtLogo, LoadsBitmapAndJpegWhateverTheirName)
{
    QTemporaryDir dir;
    const QImage picture = quarters(40, 20);
    const QString bmp = dir.filePath(QStringLiteral("a.bmp"));
    ASSERT_TRUE(picture.save(bmp, "BMP"));
    const QImage loaded = DdtLogo::loadOrDefault(bmp);
    // BMP is lossless, so once both pictures are in the same 32-bit format they must match
    // exactly.
    EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), picture);

    // a JPEG saved under a bitmap name, as an older program may have left it
    const QString jpegAsBmp = dir.filePath(QStringLiteral("Logo.bmp"));
    // JPEG bytes under a .bmp name, so only loading by content can read it.
    ASSERT_TRUE(picture.save(jpegAsBmp, "JPG"));
    const QImage jpeg = DdtLogo::loadOrDefault(jpegAsBmp);
    ASSERT_EQ(jpeg.size(), QSize(40, 20));
    // JPEG is lossy, so only strong colour is checked: (5, 5) lies in the red top-left quarter and
    // (35, 5) in the blue top-right quarter.
    EXPECT_GT(qRed(jpeg.pixel(5, 5)), 200);
    EXPECT_GT(qBlue(jpeg.pixel(35, 5)), 200);
}

TEST(DdtLogo, SavesAsBitmapReplacingTheEarlierFile)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("Logo.bmp"));
    writeBytes(logo, "old content");

    QTemporaryDir source;
    const QString jpegPath = source.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(quarters(60, 30).save(jpegPath, "JPG"));
    const QImage jpeg = DdtLogo::loadOrDefault(jpegPath);
    ASSERT_TRUE(DdtLogo::save(jpeg, logo));
    const QByteArray bytes = fileBytes(logo);
    EXPECT_TRUE(bytes.startsWith("BM"));
    const QImage back(logo, "BMP");
    // The result is compared with the decoded JPEG rather than the original picture, since JPEG
    // already changed the pixels; the BMP round trip must change nothing further.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), jpeg.convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(DdtLogo::save(DdtLogo::blankLogo(), logo));
    const QImage blank(logo, "BMP");
    EXPECT_EQ(blank.size(), QSize(2, 2));
    EXPECT_EQ(blank.pixel(1, 1), qRgb(255, 255, 255));
    // Hidden files are listed too, so this shows that no temporary file is left next to the logo.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Logo.bmp")});
}

TEST(DdtLogo, FailedSaveKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    EXPECT_FALSE(DdtLogo::save(DdtLogo::defaultLogo(), dir.filePath(QStringLiteral("missing/Logo.bmp"))));
    const QString logo = dir.filePath(QStringLiteral("Logo.bmp"));
    writeBytes(logo, "earlier");
    // A null image cannot be saved, and the earlier bytes must survive intact.
    EXPECT_FALSE(DdtLogo::save(QImage(), logo));
    EXPECT_EQ(fileBytes(logo), QByteArray("earlier"));
}
