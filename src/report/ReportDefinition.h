#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <vector>

// A report definition is plain data: one page layout plus either bands or
// objects at fixed positions. Every length is in millimetres; font sizes are
// in points. Nothing here knows how pages are laid out or painted
// (ReportEngine.h does that).

// The printed form of "report units" (1/96 inch) that some layouts are given in.
constexpr double reportUnitsToMm(double units)
{
    return units * 25.4 / 96.0;
}

struct ReportFont {
    // Windows family names are mapped to installed faces when painting
    // (see reportFontFamily in ReportEngine.h).
    QString family = QStringLiteral("Arial");
    double pointSize = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ReportObject {
    enum class Kind { Text, Rectangle, Line, Picture };

    Kind kind = Kind::Text;
    QString name;
    // mm, from the top-left corner of the printable area (page objects) or of
    // the band (band objects). A line runs from topLeft() to bottomRight(), so
    // width 0 makes it vertical and height 0 horizontal.
    QRectF geometry;

    // Text
    QString text; // lines separated by '\n'
    ReportFont font;
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;   // off: one printed line per text line, cut at the box edge
    double lineHeight = 0;   // mm from one unwrapped line to the next; 0 = the font's own spacing
    bool frame = false;      // outline around the text box
    bool expandDate = false; // "[DATE]" becomes the preparation date; off, the text prints literally
    // A line wider than its box prints in a smaller size until it fits, so an
    // amount is never cut mid-digit (texts without wordWrap only).
    bool shrinkToFit = false;

    // Text background, rectangle and picture background; invalid or
    // transparent means none.
    QColor fill;
    // Frame of a text, outline of a rectangle, colour of a line; a transparent
    // colour draws no outline.
    QColor outline = Qt::black;
    double outlineWidth = 0.2; // mm

    // Picture: scaled to fit the box keeping its proportions, at its top-left corner.
    QImage image;

    static ReportObject makeText(const QString &name, const QRectF &mm, const ReportFont &font,
        const QString &text = QString(), Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    static ReportObject makeRectangle(const QString &name, const QRectF &mm, const QColor &fill = QColor());
    // from in mm; length in mm along x (horizontal) or y (vertical).
    static ReportObject makeLine(const QString &name, const QPointF &from, double length, Qt::Orientation orientation);
    static ReportObject makePicture(const QString &name, const QRectF &mm);
};

struct ReportBand {
    // Bands print once each, in this order, whatever their order in the list.
    enum class Kind {
        ReportTitle, // at the top of the first page
        MasterData,  // after the title
        Footer,      // after the master data, wherever it ended (a report summary, not a page footer)
    };

    Kind kind = Kind::MasterData;
    QString name;
    double height = 0;     // mm
    bool canSplit = false; // may continue on the next page; otherwise it moves there whole
    std::vector<ReportObject> objects;
};

struct ReportPage {
    QSizeF size{210, 297}; // mm, width × height in portrait (A4 by default)
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm

    // The paper as it prints: width and height swapped in landscape.
    QSizeF paperSize() const;
    // The area inside the margins, from the paper's top-left corner (mm).
    QRectF printableArea() const;
};

struct ReportDefinition {
    QString name; // report name: printer job and preview title
    ReportPage page;
    std::vector<ReportBand> bands;     // empty: a single page of fixed objects
    std::vector<ReportObject> objects; // fixed positions, painted on every page

    // Looks in the fixed objects and then in the bands; nullptr when no object
    // has that name. Pointers stay valid until objects are added or removed.
    ReportObject *findObject(const QString &objectName);
    const ReportObject *findObject(const QString &objectName) const;
    ReportBand *findBand(const QString &objectName);

    // Each returns false, changing nothing, when no suitable object has the
    // name (or the height is negative).
    bool setText(const QString &objectName, const QString &text);  // text objects
    bool setHeight(const QString &objectName, double mm);          // any object, else a band
    bool setImage(const QString &objectName, const QImage &image); // picture objects
};
