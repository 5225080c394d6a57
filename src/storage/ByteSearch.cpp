#include "storage/ByteSearch.h"

#include "storage/Cp1252.h"
#include "storage/FixedText.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ByteSearch {

namespace {

// In Windows-1252 only the bytes A to Z fold: no other byte stands for a
// letter a to z, so folding bytes is folding the text they encode.
inline unsigned char fold(unsigned char c)
{
    return unsigned(c - 'A') < 26u ? (c | 0x20) : c;
}

bool equalFolded(const unsigned char *hay, const unsigned char *needle, int length)
{
    for (int i = 0; i < length; ++i) {
        if (fold(hay[i]) != needle[i])
            return false;
    }
    return true;
}

#if defined(__SSE2__)
inline __m128i fold16(__m128i v)
{
    // Signed compares: bytes from 0x80 up are negative, below 'A'.
    const __m128i inRange
        = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
    return _mm_or_si128(v, _mm_and_si128(inRange, _mm_set1_epi8(0x20)));
}
#endif

} // namespace

bool containsFolded(const char *hayChars, int m, const char *needleChars, int n)
{
    if (n <= 0 || n > m)
        return false;
    const auto *hay = reinterpret_cast<const unsigned char *>(hayChars);
    const auto *needle = reinterpret_cast<const unsigned char *>(needleChars);
    const int last = m - n; // last start position
    int i = 0;
#if defined(__SSE2__)
    // Sixteen start positions at a time: the first and the last needle byte
    // both in place; only those candidates are compared whole. Every load
    // stays inside the hay.
    const __m128i first = _mm_set1_epi8(char(needle[0]));
    const __m128i lastByte = _mm_set1_epi8(char(needle[n - 1]));
    for (; i + 15 <= last; i += 16) {
        const __m128i a = fold16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(hay + i)));
        const __m128i b = fold16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(hay + i + n - 1)));
        unsigned bits
            = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, lastByte))));
        while (bits) {
            const int at = i + __builtin_ctz(bits);
            if (n <= 2 || equalFolded(hay + at + 1, needle + 1, n - 2))
                return true;
            bits &= bits - 1;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (fold(hay[i]) == needle[0] && equalFolded(hay + i + 1, needle + 1, n - 1))
            return true;
    }
    return false;
}

void Criteria::add(Field field, const QString &text)
{
    if (FixedText::trimLow(text).isEmpty())
        return;
    ++m_inUse;
    QByteArray needle(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char byte = Cp1252::encodeChar(text.at(i));
        // A character the code page lacks is in no stored field.
        if (byte == '?' && text.at(i) != QLatin1Char('?')) {
            m_impossible = true;
            return;
        }
        needle[i] = char(fold(static_cast<unsigned char>(byte)));
    }
    m_criteria.push_back({field, needle});
}

bool Criteria::matches(const char *record) const
{
    if (m_impossible)
        return false;
    for (const Criterion &c : m_criteria) {
        const char *field = record + c.field.offset;
        const int length = std::min<int>(static_cast<unsigned char>(field[0]), c.field.capacity);
        if (!containsFolded(field + 1, length, c.needle.constData(), int(c.needle.size())))
            return false;
    }
    return true;
}

} // namespace ByteSearch
