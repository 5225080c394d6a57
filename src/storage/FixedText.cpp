#include "FixedText.h"

#include "Cp1252.h"

#include <cstring>

namespace FixedText {

QString trimLow(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

QString upperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return out;
}

QString lowerAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    }
    return out;
}

void storeInto(char *dest, const QString &text, int capacity)
{
    const QString trimmed = trimLow(text);
    const int length = int(std::min<qsizetype>(trimmed.size(), std::min(capacity, 255)));
    std::memset(dest, 0, size_t(capacity) + 1);
    dest[0] = char(length);
    for (int i = 0; i < length; ++i)
        dest[1 + i] = Cp1252::encodeChar(trimmed.at(i));
}

QByteArray store(const QString &text, int capacity)
{
    QByteArray out(capacity + 1, '\0');
    storeInto(out.data(), text, capacity);
    return out;
}

QString load(const char *field, int capacity)
{
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    return trimLow(Cp1252::decode(field + 1, length));
}

} // namespace FixedText
