#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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
    // synced and renamed over it, so a crash never leaves half a file.
    [[nodiscard]] bool save(const QString &path) const;

    QByteArray toBytes() const;

private:
    // Index of the key's line within the section, or -1; sectionEnd gets the
    // line after the section's last key (or header), -1 when the section is missing.
    qsizetype find(const QString &section, const QString &key, qsizetype *sectionEnd) const;

    QStringList m_lines;
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n");
    bool m_byteOrderMark = false;
};
