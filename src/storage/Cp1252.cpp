#include "Cp1252.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// 0x80 to 0x9F; the five bytes Windows leaves undefined map to the C1 controls,
// as Windows itself does when converting.
constexpr char16_t kHigh[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Every byte's character, built from the table above.
constexpr std::array<char16_t, 256> kTable = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    return t;
}();

// Outside 0x80 to 0x9F the code page agrees with Latin-1, so the bytes are
// widened straight to UTF-16 in blocks of 16, 8 or 4 (the last block of a text
// overlapping the one before it), and only a text holding such a byte goes
// through the table afterwards. Short fields are the common case in a record.
void widen(const unsigned char *src, char16_t *dst, int length)
{
#if defined(__SSE2__)
    if (length >= 4) {
        const __m128i zero = _mm_setzero_si128();
        // As signed bytes, 0x80 to 0x9F are exactly the values below 0xA0 (-96).
        const __m128i byteA0 = _mm_set1_epi8(char(0xA0));
        int high = 0;
        if (length >= 16) {
            auto block = [&](int at) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at), _mm_unpacklo_epi8(v, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at + 8), _mm_unpackhi_epi8(v, zero));
                high |= _mm_movemask_epi8(_mm_cmplt_epi8(v, byteA0));
            };
            int i = 0;
            for (; i + 16 <= length; i += 16)
                block(i);
            if (i < length)
                block(length - 16);
        } else if (length >= 8) {
            auto block = [&](int at) {
                const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(src + at));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at), _mm_unpacklo_epi8(v, zero));
                high |= _mm_movemask_epi8(_mm_cmplt_epi8(v, byteA0)) & 0xFF;
            };
            block(0);
            block(length - 8);
        } else {
            auto block = [&](int at) {
                int word;
                std::memcpy(&word, src + at, 4);
                const __m128i v = _mm_cvtsi32_si128(word);
                _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + at), _mm_unpacklo_epi8(v, zero));
                high |= _mm_movemask_epi8(_mm_cmplt_epi8(v, byteA0)) & 0xF;
            };
            block(0);
            block(length - 4);
        }
        if (high != 0) {
            for (int i = 0; i < length; ++i)
                dst[i] = kTable[src[i]];
        }
        return;
    }
#endif
    for (int i = 0; i < length; ++i)
        dst[i] = kTable[src[i]];
}

} // namespace

namespace Cp1252 {

QChar decodeChar(unsigned char byte)
{
    return QChar(kTable[byte]);
}

char encodeChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return char(0x80 + i);
    }
    return '?';
}

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        i += pairAt(text, i) ? 1 : 0;
        *dst++ = encodeChar(text.at(i));
    }
    out.truncate(dst - out.constData());
    return out;
}

bool pairAt(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

QString decode(const char *bytes, int length)
{
    QString out(length, Qt::Uninitialized); // empty for length <= 0
    widen(reinterpret_cast<const unsigned char *>(bytes), reinterpret_cast<char16_t *>(out.data()), length);
    return out;
}

void decodeTo(const char *bytes, int length, QChar *dst)
{
    if (length > 0)
        widen(reinterpret_cast<const unsigned char *>(bytes), reinterpret_cast<char16_t *>(dst), length);
}

void decodeInto(const char *bytes, int length, QString &text)
{
    if (length <= 0) {
        // An unshared string keeps its room for the next text; a shared one is let go.
        if (text.isDetached())
            text.resize(0);
        else
            text.clear();
        return;
    }
    // Most fields of a scan keep the length they had in the record before.
    if (text.size() != length || !text.isDetached())
        text.resize(length);
    widen(reinterpret_cast<const unsigned char *>(bytes), reinterpret_cast<char16_t *>(text.data()), length);
}

} // namespace Cp1252
