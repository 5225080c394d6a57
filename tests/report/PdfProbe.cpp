/*
 * Runs poppler's command-line tools on a PDF and turns their text output into values a test can
 * compare: pages with word boxes in millimetres, the information fields, the font list, and a page
 * rendered as an image. Every tool goes through run, which records a gtest failure when the tool
 * hangs, exits non-zero or prints "Error" on stderr, yet still returns its output so the caller
 * can go on. PdfPage::lines regroups a page's words into text lines by their top edge.
 */
#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// 72 points to the inch and 25.4 mm to the inch: an A4 page's 595.28 points come out as 210 mm.
constexpr double mmPerPoint = 25.4 / 72.0;

QString unescape(QString s)
{
    // pdftotext writes word text as XML with these entities; &amp; is decoded last, so "&amp;lt;"
    // becomes "&lt;" and not "<".
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}

} // namespace

std::vector<PdfWord> PdfPage::find(const QString &text) const
{
    std::vector<PdfWord> out;
    std::copy_if(words.begin(), words.end(), std::back_inserter(out), [&](const PdfWord &w) { return w.text == text; });
    return out;
}

QStringList PdfPage::lines() const
{
    std::vector<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord &a, const PdfWord &b) {
        // Tops less than 0.3 mm apart count as one line, ordered left to right.
        if (std::abs(a.top - b.top) > 0.3)
            return a.top < b.top;
        return a.left < b.left;
    });
    QStringList out;
    double lineTop = -1000;
    for (const PdfWord &w : sorted) {
        // A word starts a new line when its top is more than 0.3 mm from the top of the current
        // line's first word.
        if (out.isEmpty() || std::abs(w.top - lineTop) > 0.3) {
            out << w.text;
            lineTop = w.top;
        } else {
            out.last() += QLatin1Char(' ') + w.text;
        }
    }
    return out;
}

QString PdfProbe::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    EXPECT_TRUE(finished) << program.toStdString() << " did not finish";
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << errors.toStdString();
    // poppler repairs a damaged file silently but says so here.
    EXPECT_FALSE(errors.contains(QLatin1String("Error"))) << program.toStdString() << ": " << errors.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

std::vector<PdfPage> PdfProbe::pages(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Each page tag starts a new page; word tags met before any page tag are dropped.
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*?)</word>"));
    std::vector<PdfPage> out;
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch p = pageTag.match(line);
        if (p.hasMatch()) {
            // Page width and height are stored in millimetres, like every word box.
            out.push_back({p.captured(1).toDouble() * mmPerPoint, p.captured(2).toDouble() * mmPerPoint, {}});
            continue;
        }
        const QRegularExpressionMatch w = wordTag.match(line);
        if (w.hasMatch() && !out.empty())
            out.back().words.push_back(
                {unescape(w.captured(5)), w.captured(1).toDouble() * mmPerPoint, w.captured(2).toDouble() * mmPerPoint,
                    w.captured(3).toDouble() * mmPerPoint, w.captured(4).toDouble() * mmPerPoint});
    }
    return out;
}

QMap<QString, QString> PdfProbe::info(const QString &pdf)
{
    QMap<QString, QString> out;
    const QString text = run(QStringLiteral("pdfinfo"), {QStringLiteral("-isodates"), pdf});
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Only the first colon splits the line, so "CreationDate: 2026-03-05T09:00:00" keeps its
        // time whole; lines with no key are skipped.
        if (colon > 0)
            out.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return out;
}

std::vector<PdfFontRow> PdfProbe::fonts(const QString &pdf)
{
    // name, type (may hold blanks), encoding, emb, sub, uni, object, id
    static const QRegularExpression row(
        QStringLiteral("^(\\S+)\\s+(.+?)\\s+(\\S+)\\s+(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
    std::vector<PdfFontRow> out;
    const QStringList lines = run(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'));
    // pdffonts prints a heading and a rule line before its rows.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = row.match(lines.at(i));
        if (!m.hasMatch())
            continue;
        QString name = m.captured(1);
        const qsizetype plus = name.indexOf(QLatin1Char('+'));
        // A subset font's name starts with six letters and '+': "ABCDEF+DejaVuSans" becomes
        // "DejaVuSans".
        if (plus == 6)
            name = name.mid(plus + 1);
        // Capture 4 is the "emb" column, telling whether the font is embedded.
        out.push_back({name, m.captured(2), m.captured(4) == QLatin1String("yes")});
    }
    return out;
}

QImage PdfProbe::render(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
            QString::number(page), QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf,
            base});
    // With -singlefile the image is written as base.png with no page number; when no file was
    // written the returned image is null.
    return QImage(base + QStringLiteral(".png"));
}
