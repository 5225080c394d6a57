/*
 * Appends a PDF incremental update that adds an information dictionary. pdfText encodes strings as
 * hex UTF-16 with a byte-order mark, and pdfDate writes a UTC date. withPdfInfo reads /Size, /Root
 * and the previous startxref offset from the last trailer. It then writes the new object under the
 * number /Size, a one-entry xref section, and a trailer whose /Prev chains back to the old
 * section.
 */
#include "report/PdfInfo.h"

#include <QRegularExpression>

namespace {

// Text strings as UTF-16BE with a byte-order mark, written in hex, so any
// character (accents, parentheses, backslashes) needs no escaping.
QByteArray pdfText(const QString &text)
{
    QByteArray out("<FEFF");
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    out += '>';
    return out;
}

QByteArray pdfDate(const QDateTime &when)
{
    const QDateTime utc = when.toUTC();
    // Converted to UTC and suffixed Z, so the stamp needs no offset.
    return "(D:" + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

} // namespace

std::optional<QByteArray> withPdfInfo(const QByteArray &pdf, const PdfSettings &settings, const QDateTime &created)
{
    // lastIndexOf takes the newest trailer, including one from an earlier update. startxref must
    // come after it.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startxrefAt < trailerAt)
        return std::nullopt;

    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startxrefAt - trailerAt));
    const QString tail = QString::fromLatin1(pdf.mid(startxrefAt));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const QRegularExpressionMatch root
        = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const QRegularExpressionMatch previous = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !previous.hasMatch())
        return std::nullopt;

    bool ok = false;
    // /Size 12 means objects 0 to 11 exist, so the information dictionary becomes object 12 and
    // the new /Size is 13. A size of 0 or less is refused.
    const qlonglong object = size.captured(1).toLongLong(&ok);
    if (!ok || object <= 0)
        return std::nullopt;

    QByteArray out = pdf;
    // The new object must start on its own line.
    if (!out.endsWith('\n'))
        out += '\n';
    // This byte offset is what the xref entry records for the new object.
    const qsizetype objectAt = out.size();
    out += QByteArray::number(object) + " 0 obj\n<<\n";
    out += "/Title " + pdfText(settings.title) + '\n';
    out += "/Subject " + pdfText(settings.subject) + '\n';
    out += "/Author " + pdfText(settings.author) + '\n';
    out += "/Creator " + pdfText(settings.creator) + '\n';
    out += "/Producer " + pdfText(QStringLiteral("Qt " QT_VERSION_STR)) + '\n';
    out += "/CreationDate " + pdfDate(created) + '\n';
    out += ">>\nendobj\n";

    const qsizetype xrefAt = out.size();
    out += "xref\n" + QByteArray::number(object) + " 1\n";
    // Each cross-reference entry is exactly 20 bytes, ending in blank and line feed.
    out += QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Root is copied unchanged. /Prev points at the previous xref so readers still find every
    // earlier object.
    out += "trailer\n<<\n/Size " + QByteArray::number(object + 1) + "\n/Root " + root.captured(1).toLatin1()
        + "\n/Info " + QByteArray::number(object) + " 0 R\n/Prev " + previous.captured(1).toLatin1()
        + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}
