/*
 * Unit tests for the report model and its helpers, with no print run. They cover lookup and
 * setters of ReportDefinition, page geometry in landscape, picture fitting, font mapping and line
 * spacing, and the update of the PDF info dictionary. sample() builds a fresh definition with two
 * page objects and one band, so every case starts from the same state. tinyPdf() assembles a
 * minimal PDF, computing its offsets as it goes; withPdfInfo updates it and PdfProbe reads the
 * result back through poppler.
 */
#include "report/PdfInfo.h"
#include "report/ReportDefinition.h"
#include "report/ReportEngine.h"

#include "PdfProbe.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// txtNumero and imgLogo are page-level objects, and txtRighe sits inside band bndDati of height
// 12; the setter cases rely on these names, kinds and starting values, such as the 12 and the
// rectangle (3, 0, 100, 4).
ReportDefinition sample()
{
    ReportDefinition d;
    d.objects.push_back(ReportObject::makeText(QStringLiteral("txtNumero"), QRectF(10, 10, 40, 5), ReportFont{}));
    d.objects.push_back(ReportObject::makePicture(QStringLiteral("imgLogo"), QRectF(0, 0, 30, 20)));
    ReportBand band;
    band.name = QStringLiteral("bndDati");
    band.height = 12;
    band.objects.push_back(ReportObject::makeText(QStringLiteral("txtRighe"), QRectF(3, 0, 100, 4), ReportFont{}));
    d.bands.push_back(band);
    return d;
}

TEST(ReportDefinition, FindsPageAndBandObjectsByName)
{
    ReportDefinition d = sample();
    ASSERT_NE(d.findObject(QStringLiteral("txtNumero")), nullptr);
    ASSERT_NE(d.findObject(QStringLiteral("txtRighe")), nullptr);
    // Lookup returns a pointer into the definition itself, so setters change the stored object and
    // a band's object is reached through its band.
    EXPECT_EQ(d.findObject(QStringLiteral("txtRighe")), &d.bands[0].objects[0]);
    EXPECT_EQ(d.findObject(QStringLiteral("txtnumero")), nullptr); // names are exact
    EXPECT_EQ(d.findBand(QStringLiteral("bndDati")), &d.bands[0]);
    // A band lookup does not find an object name, so objects and bands are looked up separately.
    EXPECT_EQ(d.findBand(QStringLiteral("txtNumero")), nullptr);
}

TEST(ReportDefinition, SettersChangeOnlySuitableObjects)
{
    const QImage image(4, 2, QImage::Format_RGB32);
    // Each case pairs a setter with a check that holds exactly when the setter should have changed
    // something; the check is compared with accepted, so for a refused case it must return false
    // on the untouched sample.
    struct Case {
        const char *what;
        std::function<bool(ReportDefinition &)> act;
        bool accepted;
        std::function<bool(const ReportDefinition &)> changed;
    };
    // In the refused cases the check tests for the change that must not happen: the picture's text
    // stays empty, the band keeps its height of 12, and the text's image stays null. setHeight on
    // an object keeps its top-left corner and width, so (3, 0, 100, 4) becomes (3, 0, 100, 33.9).
    const std::vector<Case> cases{
        {"text of a page text", [](ReportDefinition &d) { return d.setText("txtNumero", "N. 7"); }, true,
            [](const ReportDefinition &d) { return d.findObject("txtNumero")->text == "N. 7"; }},
        {"text of a band text", [](ReportDefinition &d) { return d.setText("txtRighe", "a\nb"); }, true,
            [](const ReportDefinition &d) { return d.findObject("txtRighe")->text == "a\nb"; }},
        {"text of a picture", [](ReportDefinition &d) { return d.setText("imgLogo", "x"); }, false,
            [](const ReportDefinition &d) { return !d.findObject("imgLogo")->text.isEmpty(); }},
        {"text of a missing name", [](ReportDefinition &d) { return d.setText("txtManca", "x"); }, false,
            [](const ReportDefinition &) { return false; }},
        {"height of an object", [](ReportDefinition &d) { return d.setHeight("txtRighe", 33.9); }, true,
            [](const ReportDefinition &d) { return d.findObject("txtRighe")->geometry == QRectF(3, 0, 100, 33.9); }},
        {"height of a band", [](ReportDefinition &d) { return d.setHeight("bndDati", 40); }, true,
            [](const ReportDefinition &d) { return d.bands[0].height == 40; }},
        {"negative height", [](ReportDefinition &d) { return d.setHeight("bndDati", -1); }, false,
            [](const ReportDefinition &d) { return d.bands[0].height != 12; }},
        {"image of a picture", [&](ReportDefinition &d) { return d.setImage("imgLogo", image); }, true,
            [](const ReportDefinition &d) { return d.findObject("imgLogo")->image.size() == QSize(4, 2); }},
        {"image of a text", [&](ReportDefinition &d) { return d.setImage("txtNumero", image); }, false,
            [](const ReportDefinition &d) { return !d.findObject("txtNumero")->image.isNull(); }},
    };
    for (const Case &c : cases) {
        // A new sample per case keeps one setter's change from leaking into the next case.
        ReportDefinition d = sample();
        EXPECT_EQ(c.act(d), c.accepted) << c.what;
        EXPECT_EQ(c.changed(d), c.accepted) << c.what;
    }
}

TEST(ReportDefinition, LandscapeSwapsThePaperAndKeepsTheMargins)
{
    ReportPage page;
    page.orientation = QPageLayout::Landscape;
    page.margins = QMarginsF(10, 5, 20, 15);
    // The paper turned to landscape is 297 × 210; with margins of 10 left, 5 top, 20 right and 15
    // bottom, the printable area is 297 − 30 = 267 wide and 210 − 20 = 190 high.
    EXPECT_EQ(page.paperSize(), QSizeF(297, 210));
    EXPECT_EQ(page.printableArea(), QRectF(10, 5, 267, 190));
    // Checks the unit conversion at one value: 12.822 units must give 3.39 mm within 0.005 mm, the
    // line spacing the list printout tests expect.
    EXPECT_NEAR(reportUnitsToMm(12.822), 3.39, 0.005);
}

TEST(FitPicture, KeepsProportionsAtTheTopLeftCorner)
{
    struct Case {
        QSize image;
        QRectF box;
        QRectF expected;
    };
    // Worked cases: 200 × 100 into 40 × 40 scales by the smaller ratio, 40 / 200 = 0.2, giving 40
    // × 20; 50 × 200 scales by 0.2 to 10 × 40; 16 × 16 into 77 × 38 scales up by 38 / 16 to 38 ×
    // 38. An empty image or a zero-width box gives an empty rectangle.
    const std::vector<Case> cases{
        {{200, 100}, {10, 20, 40, 40}, {10, 20, 40, 20}}, // wide: full width
        {{50, 200}, {10, 20, 40, 40}, {10, 20, 10, 40}},  // tall: full height
        {{16, 16}, {0, 0, 77, 38}, {0, 0, 38, 38}},       // small: enlarged
        {{770, 380}, {3, 4, 77, 38}, {3, 4, 77, 38}},     // same shape: fills the box
        {{0, 0}, {3, 4, 77, 38}, {}},                     // no image
        {{10, 10}, {3, 4, 0, 38}, {}},                    // no room
    };
    for (const Case &c : cases) {
        const QRectF r = fitPicture(c.image, c.box);
        // Each coordinate is compared with a tolerance, since scaling by a ratio need not give
        // exact doubles.
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-9);
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-9);
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-9);
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-9);
    }
}

TEST(ReportFonts, WindowsFamiliesMapToInstalledFaces)
{
    // The mapping is only meaningful where these families are installed, so the test stops here on
    // a machine without them.
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")));
    ASSERT_TRUE(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(reportFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(reportFontFamily(QStringLiteral("courier new")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(reportFontFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(reportFontFamily(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif"));
    // Verdana and Tahoma map to themselves where installed and to DejaVu Sans otherwise, so the
    // expectation holds on either kind of machine.
    for (const QString &family : {QStringLiteral("Verdana"), QStringLiteral("Tahoma")}) {
        const QString expected = QFontDatabase::hasFamily(family) ? family : QStringLiteral("DejaVu Sans");
        EXPECT_EQ(reportFontFamily(family), expected) << family.toStdString();
    }
    // Line spacing grows with the size and lies near the font's em.
    const double eight = reportLineSpacing(ReportFont{QStringLiteral("Arial"), 8});
    EXPECT_NEAR(reportLineSpacing(ReportFont{QStringLiteral("Arial"), 16}), 2 * eight, 1e-9);
    EXPECT_GT(eight, 8 * 25.4 / 72);
    EXPECT_LT(eight, 8 * 25.4 / 72 * 1.3);
}

// A one-page PDF written by hand, with exact cross-reference offsets.
QByteArray tinyPdf()
{
    QByteArray pdf("%PDF-1.4\n");
    std::vector<qsizetype> offsets;
    const char *objects[] = {
        "1 0 obj\n<< /Title (Vecchio) >>\nendobj\n",
        "2 0 obj\n<< /Type /Catalog /Pages 3 0 R >>\nendobj\n",
        "3 0 obj\n<< /Type /Pages /Kids [4 0 R] /Count 1 >>\nendobj\n",
        "4 0 obj\n<< /Type /Page /Parent 3 0 R /MediaBox [0 0 595 842] >>\nendobj\n",
    };
    // Each object's byte offset is taken just before the object is appended, which is exactly what
    // the xref table must list for objects 1 to 4.
    for (const char *o : objects) {
        offsets.push_back(pdf.size());
        pdf += o;
    }
    const qsizetype xref = pdf.size();
    // The table covers objects 0 to 4, with entry 0 as the free-list head; each entry is 20 bytes:
    // a ten-digit offset, a space, a five-digit generation, a space, n, and a two-byte line end.
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (qsizetype at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    // /Info points at object 1, an existing dictionary with its own Title, so the update must
    // replace it; startxref gives the xref's byte offset, which a reader uses to find the table
    // from the end of the file.
    pdf += "trailer\n<< /Size 5 /Info 1 0 R /Root 2 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF";
    return pdf;
}

TEST(PdfInfo, UpdatedDictionaryIsWhatReadersSee)
{
    // The title mixes parentheses and a backslash, and the subject has a non-ASCII letter, so
    // reading back equal strings shows that escaping and encoding survive the update.
    const PdfSettings settings{QStringLiteral("DDT (copia) \\ n. 5"), QStringLiteral("Società"),
        QStringLiteral("Bollavia"), QStringLiteral("Bollavia 1.0")};
    const std::optional<QByteArray> updated = withPdfInfo(tinyPdf(), settings, QDateTime::currentDateTime());
    ASSERT_TRUE(updated.has_value());
    EXPECT_TRUE(updated->startsWith(tinyPdf())); // an update only appends

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("info.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*updated);
    file.close();
    // Pages is poppler's own count, so a value of 1 shows the updated file still parses down to
    // its page tree.
    const QMap<QString, QString> info = PdfProbe::info(path);
    EXPECT_EQ(info.value(QStringLiteral("Title")), settings.title);
    EXPECT_EQ(info.value(QStringLiteral("Subject")), settings.subject);
    EXPECT_EQ(info.value(QStringLiteral("Author")), settings.author);
    EXPECT_EQ(info.value(QStringLiteral("Creator")), settings.creator);
    // The probe fails on any error poppler reports, such as a broken xref chain.
    EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
}

TEST(PdfInfo, RefusesFilesWithoutAClassicTrailer)
{
    const PdfSettings settings{QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("c")};
    QByteArray noStartxref = tinyPdf();
    noStartxref.truncate(noStartxref.lastIndexOf("startxref"));
    QByteArray noRoot = tinyPdf();
    noRoot.replace("/Root 2 0 R", "");
    // The inputs are empty, a header alone, a file cut just before startxref, and a trailer
    // without /Root; each must yield no value at all rather than an updated file.
    for (const QByteArray &broken : {QByteArray(), QByteArray("%PDF-1.4\n"), noStartxref, noRoot})
        EXPECT_FALSE(withPdfInfo(broken, settings, QDateTime::currentDateTime()).has_value())
            << broken.right(40).toStdString();
}

} // namespace
