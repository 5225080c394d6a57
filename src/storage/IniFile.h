#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The sections-and-keys text files (Numerazione.ini, unins000.dll): section and
// key names match without regard to case, values are trimmed, text is
// Windows-1252, and keys holding blanks are written as they are. Every line the
// program does not change, other sections and comments included, is kept, and
// so are the file's line ending and a UTF-8 byte-order mark some editors put
// before the first line; a new file gets CRLF.
class IniFile
{
public:
    enum class Status { Ok, Missing, Unreadable };

    // A missing file loads as empty with Status::Missing.
    [[nodiscard]] static Status load(const QString &path, IniFile &out);
    // The settings held by a file's bytes.
    static IniFile parse(QByteArray bytes);

    // Empty when the section or key is missing.
    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    // Replaces the file in one step: a temporary file beside it is written,
    // synced and renamed over it, so a crash never leaves half a file. Held
    // under the file's SharedLock; temporaries a crashed writer left are removed
    // then, and a symbolic link at the path is replaced, never followed.
    [[nodiscard]] bool save(const QString &path) const;
    // Loads the file, lets change() edit it and saves it, all under the file's
    // lock, so a key another copy changes meanwhile is not written back stale.
    // A missing file starts empty; an unreadable one fails.
    [[nodiscard]] static bool update(const QString &path, const std::function<void(IniFile &)> &change);

    QByteArray toBytes() const;

private:
    bool saveLocked(const QString &path) const;
    // Index of the key's line within the section, or -1; sectionEnd gets the
    // line after the section's last key (or header), -1 when the section is missing.
    qsizetype find(const QString &section, const QString &key, qsizetype *sectionEnd) const;

    QStringList m_lines;
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n");
    bool m_byteOrderMark = false;
};
