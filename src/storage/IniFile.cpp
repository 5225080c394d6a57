/*
 * Reads, edits and writes sections-and-keys text files kept as a list of raw lines, so lines the
 * program does not touch come back unchanged. parse turns bytes into lines, noting a leading UTF-8
 * byte-order mark and the first line's ending; toBytes puts both back. value, contains and
 * setValue all locate lines through find, which matches section and key names without regard to
 * case. save and update take the file's SharedLock before saveLocked writes a temporary file
 * beside the target and renames it over it.
 */
#include "IniFile.h"

#include "Cp1252.h"
#include "FixedText.h"
#include "SharedLock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sectionHeader(const QString &line, QString *name)
{
    const QString t = FixedText::trimLow(line);
    // A header is any line whose trimmed text starts with "[" and ends with "]": "[]" passes with
    // an empty name, while a lone "[" does not.
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = FixedText::trimLow(t.mid(1, t.size() - 2));
    return true;
}

bool keyLine(const QString &line, QString *key, QString *value)
{
    // Only the first "=" splits the line, so "a=b=c" gives key "a" and value "b=c".
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = FixedText::trimLow(line.left(eq));
    if (value)
        *value = FixedText::trimLow(line.mid(eq + 1));
    // A line such as "=x" is not a key line, though its value is still filled in.
    return !key->isEmpty();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// The end of the first line; CRLF when the text has a single line.
QByteArray firstLineEnd(const QByteArray &bytes)
{
    const qsizetype at = bytes.indexOf('\n');
    const qsizetype cr = bytes.indexOf('\r');
    // "a\r\nb" gives cr 1 and at 2, hence CRLF; "a\rb\n" gives cr 1 and at 3, hence a lone CR;
    // "abc" has neither, hence CRLF.
    if (cr >= 0 && (at < 0 || cr < at))
        return cr + 1 == at ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\r");
    return at >= 0 ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
}

} // namespace

IniFile::Status IniFile::load(const QString &path, IniFile &out)
{
    // Reset first, so a Missing or Unreadable result leaves out empty.
    out = IniFile();
    QFile file(path);
    if (!file.exists())
        return Status::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return Status::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Status::Unreadable;
    out = parse(bytes);
    return Status::Ok;
}

IniFile IniFile::parse(QByteArray bytes)
{
    IniFile out;
    out.m_byteOrderMark = bytes.startsWith(kByteOrderMark);
    if (out.m_byteOrderMark)
        bytes.remove(0, kByteOrderMark.size());
    out.m_lineEnd = firstLineEnd(bytes);
    QString text = Cp1252::decode(bytes);
    // CRLF must be replaced before a lone CR, or each CRLF would become two breaks and add an
    // empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.m_lines = text.split(QLatin1Char('\n'));
    // The final line ending splits off an empty last item. "a\r\nb\r\n" gives ["a","b",""],
    // trimmed to ["a","b"], so toBytes, which ends every line, writes the same text back. Empty
    // bytes give no lines at all.
    if (!out.m_lines.isEmpty() && out.m_lines.last().isEmpty())
        out.m_lines.removeLast();
    return out;
}

qsizetype IniFile::find(const QString &section, const QString &key, qsizetype *sectionEnd) const
{
    bool inSection = false;
    qsizetype end = -1;
    // end follows the header and key lines of a matching section only, so blank or comment lines
    // after the last key stay after a key setValue inserts. A repeated section header moves end to
    // the later one.
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (sectionHeader(m_lines[i], &name)) {
            inSection = sameName(name, section);
            if (inSection)
                end = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        QString k;
        if (keyLine(m_lines[i], &k, nullptr)) {
            end = i + 1;
            if (sameName(k, key)) {
                if (sectionEnd)
                    *sectionEnd = end;
                return i;
            }
        }
    }
    if (sectionEnd)
        *sectionEnd = end;
    return -1;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const qsizetype i = find(section, key, nullptr);
    if (i < 0)
        return QString();
    QString k, v;
    keyLine(m_lines[i], &k, &v);
    return v;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return find(section, key, nullptr) >= 0;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    qsizetype end = -1;
    const qsizetype i = find(section, key, &end);
    if (i >= 0) {
        QString k;
        // The key keeps the spelling and case it has in the file; only the value is replaced, and
        // blanks around "=" go.
        keyLine(m_lines[i], &k, nullptr);
        m_lines[i] = k + QLatin1Char('=') + value;
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    if (end >= 0) {
        m_lines.insert(end, line);
        return;
    }
    // A blank line separates the new section from earlier text, unless the last line is already
    // blank.
    if (!m_lines.isEmpty() && !FixedText::trimLow(m_lines.last()).isEmpty())
        m_lines << QString();
    m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
}

QByteArray IniFile::toBytes() const
{
    QByteArray out = m_byteOrderMark ? kByteOrderMark : QByteArray();
    for (const QString &line : m_lines) {
        out += Cp1252::encode(line);
        out += m_lineEnd;
    }
    return out;
}

namespace {

// Temporaries are ".<name>.XXXXXX"; one left behind was a writer killed
// mid-save, as no other writer works while the lock is held.
void removeLeftTemporaries(const QFileInfo &info)
{
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    QDirIterator it(
        info.absolutePath(), {prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString leftover = it.next();
        // Only names with exactly six characters after the prefix, the length mkstemp fills in,
        // are removed.
        if (QFileInfo(leftover).fileName().size() == prefix.size() + 6)
            QFile::remove(leftover);
    }
}

} // namespace

bool IniFile::save(const QString &path) const
{
    const SharedLock lock(path);
    // Nothing is written, and false is returned, when the lock does not allow writing.
    return lock.mayWrite() && saveLocked(path);
}

bool IniFile::update(const QString &path, const std::function<void(IniFile &)> &change)
{
    const SharedLock lock(path);
    if (!lock.mayWrite())
        return false;
    IniFile ini;
    // A Missing file leaves ini empty, so change() builds a new file.
    if (load(path, ini) == Status::Unreadable)
        return false;
    change(ini);
    return ini.saveLocked(path);
}

bool IniFile::saveLocked(const QString &path) const
{
    const QByteArray bytes = toBytes();
    const QFileInfo info(path);
    removeLeftTemporaries(info);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temp
        = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1String(".XXXXXX"));
    // mkstemp fills in the X's of temp's own buffer and creates the file, so temp names that file
    // from here on.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write cut short by a signal is retried. A write of zero bytes counts as failure, which
        // ends the loop.
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? n : 0;
    }
    // mkstemp creates the file readable by its owner only, hence the chmod. The sync puts the
    // content on disk before the rename points the name at it.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // The descriptor is closed even after a failure.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    const QByteArray dir = QFile::encodeName(info.absolutePath());
    // Syncing the directory makes the rename itself durable. The file is already in place, so a
    // failure here does not fail the save.
    const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
