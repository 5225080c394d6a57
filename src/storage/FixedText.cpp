#include "FixedText.h"

#include "Cp1252.h"

#include <cstring>
#include <utility>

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
    const int room = std::min(capacity, 255);
    std::memset(dest, 0, size_t(capacity) + 1);
    // The capacity counts characters, and a surrogate pair is one.
    int length = 0;
    for (qsizetype i = 0; i < trimmed.size() && length < room; ++i) {
        i += Cp1252::pairAt(trimmed, i) ? 1 : 0;
        dest[1 + length++] = Cp1252::encodeChar(trimmed.at(i));
    }
    dest[0] = char(length);
}

QByteArray store(const QString &text, int capacity)
{
    QByteArray out(capacity + 1, '\0');
    storeInto(out.data(), text, capacity);
    return out;
}

// Those bytes decode to the same codes and every other byte to a code above 32,
// so trimming the bytes trims the text alike and saves a copy.
std::pair<const char *, int> trimmedBytes(const char *field, int capacity)
{
    const int length = std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    const auto *text = reinterpret_cast<const unsigned char *>(field + 1);
    int begin = 0;
    int end = length;
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    return {field + 1 + begin, end - begin};
}

QString load(const char *field, int capacity)
{
    const auto [bytes, length] = trimmedBytes(field, capacity);
    return Cp1252::decode(bytes, length);
}

void loadInto(const char *field, int capacity, QString &text)
{
    const auto [bytes, length] = trimmedBytes(field, capacity);
    Cp1252::decodeInto(bytes, length, text);
}

QStringView trimLow(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

void DecodedRecord::assign(const char *record, int size)
{
    m_raw = record;
    m_size = size;
    if (m_text.size() < m_size || !m_text.isDetached())
        m_text.resize(m_size);
    m_chars = m_text.data();
}

QStringView DecodedRecord::field(int offset, int capacity)
{
    if (offset < 0 || offset + capacity >= m_size)
        return {};
    // Bytes up to 32 are exactly the characters up to 32, so the text is trimmed
    // on its bytes, and only what remains is decoded, into its own place of the string.
    const auto *text = reinterpret_cast<const unsigned char *>(m_raw + offset + 1);
    int length = std::min<int>(static_cast<unsigned char>(m_raw[offset]), capacity);
    while (length > 0 && text[0] <= 32) {
        ++text;
        --length;
    }
    while (length > 0 && text[length - 1] <= 32)
        --length;
    QChar *place = m_chars + offset + 1;
    Cp1252::decodeTo(reinterpret_cast<const char *>(text), length, place);
    return QStringView(place, length);
}

} // namespace FixedText
