#pragma once

#include <QByteArray>
#include <QString>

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
// As load, into text, reusing its storage (see Cp1252::decodeInto).
void loadInto(const char *field, int capacity, QString &text);

} // namespace FixedText
