#include "customers/Attachments.h"

#include "storage/FixedText.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Attachments {

QString folderName()
{
    return QStringLiteral("Documenti_Allegati");
}

QString fileName(const QString &text)
{
    QString name = FixedText::trimLow(text);
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = FixedText::trimLow(name.mid(cut + 1));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString pathOf(const QString &programFolder, const QString &name)
{
    return QDir(programFolder).filePath(folderName() + QLatin1Char('/') + fileName(name));
}

Copy copyInto(const QString &programFolder, const QString &source, const QString &name)
{
    const QString target = fileName(name);
    if (target.isEmpty())
        return Copy::NoName;
    if (!QDir(programFolder).mkpath(folderName()))
        return Copy::NoFolder;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Copy::Unreadable;
    QSaveFile out(pathOf(programFolder, target));
    if (!out.open(QIODevice::WriteOnly))
        return Copy::WriteFailed;
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return Copy::Unreadable;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return Copy::WriteFailed;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return Copy::Unreadable;
    }
    // commit() misses an error of the last buffered write: flush first.
    if (!out.flush()) {
        out.cancelWriting();
        return Copy::WriteFailed;
    }
    return out.commit() ? Copy::Done : Copy::WriteFailed;
}

} // namespace Attachments
