#pragma once

#include <QByteArray>
#include <QString>

#include <QStringView>
#include <utility>

// A text field inside a record: one length byte, then `capacity` bytes of
// Windows-1252 text. Bytes after the text are written as zeros, so one card's
// old text never lingers inside another card's record.
namespace FixedText {

// Removes leading and trailing characters with codes up to 32 (blanks and controls).
QString trimLow(const QString &text);

// Letters a to z raised to A to Z; every other character, accented ones included, kept.
QString upperAscii(const QString &text);
QString lowerAscii(const QString &text);

// The capacity + 1 bytes of the field holding text (1 <= capacity <= 255).
QByteArray store(const QString &text, int capacity);
// Writes the field into dest, which has room for capacity + 1 bytes.
void storeInto(char *dest, const QString &text, int capacity);

// A length byte beyond the capacity (a damaged record) is read as the capacity,
// so a field never reads into the next one.
QString load(const char *field, int capacity);
// The stored bytes of a field without leading and trailing bytes up to 32
// (Windows-1252, undecoded): what load() decodes.
std::pair<const char *, int> trimmedBytes(const char *field, int capacity);
// As load, into text, reusing its storage (see Cp1252::decodeInto).
void loadInto(const char *field, int capacity, QString &text);

// Removes leading and trailing characters with codes up to 32 from a view.
QStringView trimLow(QStringView text);

// A record read field by field for scans: every field is decoded into its own
// place of one string and handed out as a view of it, so loading all fields of
// a record allocates nothing (the string's storage serves record after record).
class DecodedRecord
{
public:
    void assign(const QByteArray &record) { assign(record.constData(), int(record.size())); }
    // Fields are read from the record's own bytes, so a temporary would be gone by then.
    void assign(QByteArray &&) = delete;
    // record must stay valid while fields are read.
    void assign(const char *record, int size);
    // The field at offset, as load() reads it: length byte clamped to the
    // capacity, text trimmed. Valid until the next assign().
    QStringView field(int offset, int capacity);

private:
    const char *m_raw = nullptr;
    int m_size = 0;
    QString m_text;
    QChar *m_chars = nullptr; // m_text's characters, detached once per record
};

} // namespace FixedText
