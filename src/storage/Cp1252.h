#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-byte code page the archives and settings files are
// written in. A character without an equivalent becomes '?'.
namespace Cp1252 {
// A character outside the Basic Multilingual Plane (two UTF-16 units) is one '?'.
QByteArray encode(const QString &text);
// True when text[i] starts a surrogate pair: one character in two units.
bool pairAt(const QString &text, qsizetype i);
QString decode(const char *bytes, int length);
inline QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), int(bytes.size()));
}
// As decode, into text; text's storage is reused when it has room and is not
// shared, so a scan that loads field after field into one string allocates nothing.
void decodeInto(const char *bytes, int length, QString &text);
// Writes length characters at dst, which has room for them.
void decodeTo(const char *bytes, int length, QChar *dst);
char encodeChar(QChar c);
QChar decodeChar(unsigned char byte);
} // namespace Cp1252
