#pragma once

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QString>

#include <vector>

// Reads a written PDF back with poppler's command-line tools, so tests check
// what a reader of the file gets: words and their boxes, fonts, metadata.

struct PdfWord {
    QString text;
    double left, top, right, bottom; // mm from the page's top-left corner

    double centreX() const { return (left + right) / 2; }
    double centreY() const { return (top + bottom) / 2; }
};

struct PdfPage {
    double width, height; // mm
    std::vector<PdfWord> words;

    // Words whose text is exactly text.
    std::vector<PdfWord> find(const QString &text) const;
    // The words of one printed line, in reading order, joined by single blanks.
    QStringList lines() const;
};

struct PdfFontRow {
    QString name; // subset prefix removed
    QString type;
    bool embedded;
};

namespace PdfProbe {

// The creation date tests hand to the PDF writer, so files are alike run after run.
inline QDateTime created()
{
    return QDateTime(QDate(2026, 3, 5), QTime(10, 30));
}

// stdout of a poppler tool; fails the current test when it cannot run or
// reports an error in the file.
QString run(const QString &program, const QStringList &arguments);

std::vector<PdfPage> pages(const QString &pdf);
QMap<QString, QString> info(const QString &pdf);
std::vector<PdfFontRow> fonts(const QString &pdf);
// One page rendered at dpi, for facts that are not text (pictures, fills).
QImage render(const QString &pdf, int page, int dpi);

} // namespace PdfProbe
