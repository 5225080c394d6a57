/*
 * Keeps attached files as copies in one folder of the program folder, while cards store only their
 * names. Names are reduced to a bare file name, then to characters Windows-1252 can hold, and are
 * cut to the card's capacity while keeping the extension. namedByAnotherCard scans the archives'
 * file fields to find names in use, and freeName adds a numbered suffix until it finds a free
 * name. copyInto writes through a save file, so the target changes only when the copy is complete.
 */
#include "customers/Attachments.h"
#include "storage/FileReplacement.h"

#include "customers/CustomerRecord.h"
#include "storage/ArchiveScan.h"
#include "storage/Cp1252.h"
#include "storage/FixedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Attachments {

namespace {

// Where the extension starts, or size() when it has none worth keeping (a
// leading dot names a hidden file, not an extension).
qsizetype extensionAt(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // An extension counts only when its length with the dot is under 125 characters. "a.pdf" gives
    // 1, and ".profile" gives its size.
    return dot > 0 && name.size() - dot < kNameCapacity / 2 ? dot : name.size();
}

// base + suffix + extension, the base cut so that the whole fits a card.
QString fitted(const QString &name, const QString &suffix)
{
    const qsizetype at = extensionAt(name);
    const QString extension = name.mid(at);
    // Example: a 300-character base with ".pdf" and suffix " (2)" leaves room = 250 - 4 - 4 = 242,
    // so the result is at most 250 characters.
    const qsizetype room = kNameCapacity - suffix.size() - extension.size();
    return FixedText::trimLow(name.left(std::min(at, room))) + suffix + extension;
}

} // namespace

QString folderName()
{
    return QStringLiteral("Documenti_Allegati");
}

QString fileName(const QString &text)
{
    QString name = FixedText::trimLow(text);
    // lastIndexOf gives -1 when there is no separator, so mid(0) keeps the whole text. Both slash
    // kinds are treated as separators.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = FixedText::trimLow(name.mid(cut + 1));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString storableName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A pair that pairAt reports becomes a single "_", and the index skips its second unit.
        if (Cp1252::pairAt(name, i)) {
            out += QLatin1Char('_');
            ++i;
        } else if (c.unicode() < 32 || (Cp1252::encodeChar(c) == '?' && c != QLatin1Char('?'))) {
            out += QLatin1Char('_');
        } else {
            out += c;
        }
    }
    out = FixedText::trimLow(out);
    // Only names over the capacity are cut, with an empty suffix, by the same rule freeName uses.
    return out.size() > kNameCapacity ? fitted(out, QString()) : out;
}

Holder customerHolder()
{
    // Offsets and capacities come from the customer record layout, one entry per slot in order.
    Holder holder{QStringLiteral("Clienti.pro"), CustomerRecord::Size, {}};
    for (int slot = 1; slot <= CustomerRecord::AttachmentSlots; ++slot) {
        const CustomerRecord::Field &f = CustomerRecord::fields()[size_t(CustomerRecord::fileField(slot))];
        holder.fileFields.push_back({f.offset, f.capacity});
    }
    return holder;
}

bool namedByAnotherCard(const QString &programFolder, const Owners &owners, int slot, const QString &name)
{
    bool named = false;
    for (const Holder &h : owners.holders) {
        const QString path = QDir(programFolder).filePath(h.archive);
        // An archive not made yet names nothing, and a look must not create it.
        if (!QFileInfo::exists(path))
            continue;
        const bool own = h.archive == owners.card.archive;
        QString text;
        const bool read = ArchiveScan::scan(path, h.recordSize, [&](const char *record, qint64 number) {
            for (size_t s = 0; s < h.fileFields.size() && !named; ++s) {
                // On its own card, only the slot being replaced is skipped, so the card's other
                // slots still count.
                if (own && owners.card.number == number && int(s) + 1 == slot)
                    continue;
                const auto [bytes, length]
                    = FixedText::trimmedBytes(record + h.fileFields[s].offset, h.fileFields[s].capacity);
                Cp1252::decodeInto(bytes, length, text);
                named = text.compare(name, Qt::CaseInsensitive) == 0;
            }
        });
        // A read failure counts as naming the name, so a file that might belong to a card is never
        // overwritten.
        if (named || !read)
            return true;
    }
    return false;
}

QString freeName(const QString &programFolder, const QString &name, const std::function<bool(const QString &)> &taken)
{
    // No upper bound: it stops at the first candidate, e.g. "Fattura (2).pdf", that is neither on
    // disk nor claimed by taken.
    for (int n = 2;; ++n) {
        const QString candidate = fitted(name, QStringLiteral(" (%1)").arg(n));
        if (!QFileInfo::exists(pathOf(programFolder, candidate)) && !taken(candidate))
            return candidate;
    }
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
    // mkpath succeeds also when the folder already exists.
    if (!QDir(programFolder).mkpath(folderName()))
        return Copy::NoFolder;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Copy::Unreadable;
    const FileReplacement replacing(pathOf(programFolder, target));
    // No temporary file is opened unless FileReplacement allows writing the target path.
    if (!replacing.mayWrite())
        return Copy::WriteFailed;
    QSaveFile out(pathOf(programFolder, target));
    if (!out.open(QIODevice::WriteOnly))
        return Copy::WriteFailed;
    QByteArray chunk;
    while (!in.atEnd()) {
        // Reads one MiB (1 << 20 bytes) at a time, so a large file is never held whole in memory.
        chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            // cancelWriting discards the temporary copy and leaves any earlier file of that name
            // as it was.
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
    // commit moves the finished copy into place, replacing the target in one step.
    return out.commit() ? Copy::Done : Copy::WriteFailed;
}

} // namespace Attachments
