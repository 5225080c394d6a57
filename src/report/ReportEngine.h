#pragma once

#include "report/ReportDefinition.h"

#include <QDate>
#include <QDateTime>
#include <QFont>

#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The report engine. Use:
//
//   Report report(makeMyDefinition());          // a ReportDefinition (data)
//   report.definition().setText("txtCliente", name);
//   report.definition().setHeight("txtRiepilogo", mm);
//   report.definition().setImage("imgLogo", logo);
//   report.prepare(platform.today());           // lays out the pages
//   report.writePdf(path, {"DDT", ...}, now);   // or, in bollavia_report_ui,
//                                               // printReport / previewReport
//
// Preparing copies what it needs, so the definition may be changed and
// prepared again; every output paints the prepared pages with paintPage, so
// paper, preview and PDF never differ. Failures come back as ReportStatus;
// the engine never talks to the user.

enum class ReportStatus {
    Done,
    Cancelled,   // the user cancelled the print dialog: not a failure
    NotPrepared, // an output was asked for before prepare()
    CannotWrite, // the PDF file could not be written (folder, permissions, file held)
    PrintFailed, // the printer or paint device refused the pages
};

struct PdfSettings {
    QString title;
    QString subject;
    QString author;
    QString creator;
};

// A placed object: geometry in mm from the paper's top-left corner, texts as
// they print. clip (mm, same origin) is set when a band break cuts the
// object; a text of several lines cut that way keeps only the lines of this
// page, the first of them at firstLineTop (mm, same origin).
struct PreparedItem {
    ReportObject object;
    QRectF clip;
    std::optional<double> firstLineTop;
};

struct PreparedPage {
    std::vector<PreparedItem> items;
};

// Inner margin between a text box's left and right edges and its text (mm).
constexpr double reportTextPadding = 0.5;

class Report
{
public:
    explicit Report(ReportDefinition definition = {});

    ReportDefinition &definition() { return m_definition; }
    const ReportDefinition &definition() const { return m_definition; }

    // Lays out the pages for the definition as it is now, replacing any
    // earlier preparation. today fills "[DATE]" (dd/mm/yyyy) in the texts
    // that ask for it. Bands print in the order title, master data, footer;
    // a band that does not fit moves to the next page, or, when it may split,
    // breaks between text lines or between objects. A band taller than a
    // page is split even when it may not, so that nothing is lost.
    void prepare(const QDate &today);
    bool isPrepared() const { return m_prepared; }
    const std::vector<PreparedPage> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    QSizeF paperSize() const { return m_paper; } // mm, as prepared

    // Paints prepared page index with its top-left paper corner at the
    // painter's origin; the device's resolution gives the scale, and any
    // transform already on the painter (a preview's zoom) applies on top.
    void paintPage(QPainter &painter, int index) const;

    // Paints every prepared page on device, one device page each. The device's
    // page layout must already match (see pageLayout).
    [[nodiscard]] ReportStatus paintTo(QPagedPaintDevice &device) const;

    // Paper size and orientation of the prepared pages, without margins (the
    // engine places everything from the paper's corner).
    QPageLayout pageLayout() const;

    // The document name printers and PDF readers show.
    const QString &name() const { return m_name; }

    // Writes the prepared pages to path, replacing an earlier file only once
    // the whole document is ready (a failure leaves any old file as it was).
    // The text stays text: fonts are embedded and the words can be selected.
    // created is the creation date the file records (the caller's clock).
    [[nodiscard]] ReportStatus writePdf(
        const QString &path, const PdfSettings &settings, const QDateTime &created) const;

private:
    ReportDefinition m_definition;
    std::vector<PreparedPage> m_pages;
    QSizeF m_paper;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QSizeF m_portraitSize;
    QString m_name;
    bool m_prepared = false;
};

// The installed face that paints a Windows family name: Arial, Courier New and
// Times New Roman always become their metric-compatible Liberation faces
// (when installed), Verdana and Tahoma become DejaVu Sans when absent; any
// other family is kept as it is.
QString reportFontFamily(const QString &family);

// The QFont an object's font paints with (family mapped, no hinting so that
// every device lays the text out alike).
QFont reportFont(const ReportFont &font);

// The font's own distance from one text line to the next (mm).
double reportLineSpacing(const ReportFont &font);

// Where a picture of imageSize lands in box: as large as fits with its
// proportions kept, at the box's top-left corner. Empty for an empty image.
QRectF fitPicture(const QSize &imageSize, const QRectF &box);
