/*
 * Keeps the access password in an INI file as hexadecimal text. encode scrambles the low byte of
 * each character with the high byte of a 16-bit running key, and decode reverses this by walking
 * the same key sequence. check reads and decodes the stored value, trims it and compares it with
 * the typed text once normalized. writeStored validates a password and writes its encoded form.
 */
#include "PasswordStore.h"

#include "storage/FixedText.h"
#include "storage/IniFile.h"

#include <QDir>

namespace Password {

namespace {
constexpr quint16 kInitialKey = 9427;
constexpr quint16 kMultiplier = 58243;
constexpr quint16 kIncrement = 40568;
const char kSection[] = "Accesso";
const char kKey[] = "Valore";

// Gives the next key from the current key and the scrambled byte, keeping only the low 16 bits;
// encode and decode both feed it the scrambled byte, so they walk the same sequence.
quint16 advance(quint16 key, quint8 scrambled)
{
    return quint16((quint32(key + scrambled) * kMultiplier + kIncrement) & 0xFFFF);
}

// Gives -1 for any character that is not a hexadecimal digit, in upper or lower case.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}
} // namespace

QString fileName()
{
    return QStringLiteral("unins000.dll");
}

QString encode(const QString &password)
{
    static const char digits[] = "0123456789ABCDEF";
    QString out;
    out.reserve(password.size() * 2);
    quint16 key = kInitialKey;
    for (const QChar ch : password) {
        // Only the low byte of each character is kept, which is why writeStored refuses codes
        // above 255.
        const quint8 c = quint8(ch.unicode() & 0xFF) ^ quint8(key >> 8);
        // With the initial key's high byte of 36, 'A' (65) scrambles to 101, written "65".
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 0xF]);
        key = advance(key, c);
    }
    return out;
}

std::optional<QString> decode(const QString &hex)
{
    QString out;
    quint16 key = kInitialKey;
    // The loop stops before a lone last digit, so "4A1" decodes one pair only; an empty value
    // decodes to the empty password.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]);
        const int lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        const quint8 c = quint8(hi * 16 + lo);
        out += QChar(char16_t(c ^ quint8(key >> 8)));
        key = advance(key, c);
    }
    return out;
}

std::optional<QString> readStored(const QString &path)
{
    IniFile ini;
    if (IniFile::load(path, ini) == IniFile::Status::Unreadable)
        return std::nullopt;
    const std::optional<QString> plain = decode(ini.value(QLatin1String(kSection), QLatin1String(kKey)));
    if (!plain)
        return std::nullopt;
    // The stored text is only trimmed, not raised, so it can match only if it was stored already
    // normalized.
    return FixedText::trimLow(*plain);
}

QString normalized(const QString &typed)
{
    return FixedText::upperAscii(FixedText::trimLow(typed));
}

Check check(const QString &path, const QString &typed)
{
    const std::optional<QString> stored = readStored(path);
    if (!stored)
        return Check::Failed;
    // After normalizing the typed text, the comparison is exact.
    return *stored == normalized(typed) ? Check::Accepted : Check::Refused;
}

Write writeStored(const QString &path, const QString &password)
{
    if (password.isEmpty())
        return Write::Empty;
    // Length is tested before the characters, so an overlong password that also holds a wide
    // character gives TooLong.
    if (password.size() > 255)
        return Write::TooLong;
    for (const QChar c : password) {
        if (c.unicode() > 255)
            return Write::Unstorable;
    }
    const bool saved = IniFile::update(
        path, [&](IniFile &ini) { ini.setValue(QLatin1String(kSection), QLatin1String(kKey), encode(password)); });
    return saved ? Write::Done : Write::Failed;
}

} // namespace Password
