/*
 * Holds the text rules the list windows share: fixed-width padding, an ordering that ignores case
 * for ASCII letters only, an upper-bound insertion search and a substring find that ignores case.
 * find walks the rows from a start point that depends on whether the key repeats, and leaves each
 * row's test to a callback so callers can hold their text however suits them. containsLowered is
 * the default test; with SSE2 it screens eight start positions at once, then finishes with a
 * scalar loop.
 */
#include "storage/ListLines.h"

#include "storage/FixedText.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ListLines {

namespace {

inline char16_t upper(char16_t c)
{
    // Only ASCII letters change; accented letters keep their codes, in compare and in find alike.
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

inline char16_t lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

bool restEquals(const char16_t *h, const char16_t *k, qsizetype n)
{
    for (qsizetype j = 0; j < n; ++j) {
        if (lower(h[j]) != k[j])
            return false;
    }
    return true;
}

#if defined(__SSE2__)
inline __m128i lower8(__m128i v)
{
    // Signed compares: codes from 0x8000 up are negative, below 'A'.
    const __m128i inRange
        = _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16('A' - 1)), _mm_cmplt_epi16(v, _mm_set1_epi16('Z' + 1)));
    // Lanes holding A to Z get 0x20 set, which turns them into a to z; other lanes pass through
    // unchanged.
    return _mm_or_si128(v, _mm_and_si128(inRange, _mm_set1_epi16(0x20)));
}
#endif

} // namespace

void appendPadCut(QString &out, QStringView text, int width)
{
    const qsizetype kept = std::min<qsizetype>(text.size(), width);
    out.append(text.first(kept));
    out.append(QString(width - kept, QLatin1Char(' ')));
}

QString padCut(QStringView text, int width)
{
    QString out;
    out.reserve(width);
    appendPadCut(out, text, width);
    return out;
}

int compare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = upper(pa[i]);
        const char16_t cb = upper(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // "AB" against "abc": A and B match, then the shorter text comes first, giving -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void sort(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) { return compare(a, b) < 0; });
}

qsizetype insertionRow(const LineAt &sorted, qsizetype count, QStringView line)
{
    qsizetype low = 0;
    qsizetype high = count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        // Moving right on equal makes this an upper bound, so a new line follows every equal line,
        // as a stable sort places a later arrival.
        if (compare(line, sorted(middle)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

qsizetype insertionRow(const QStringList &sorted, QStringView line)
{
    return insertionRow([&sorted](qsizetype row) { return QStringView(sorted.at(row)); }, sorted.size(), line);
}

bool containsLowered(QStringView line, QStringView loweredKey)
{
    const qsizetype n = loweredKey.size();
    const qsizetype m = line.size();
    if (n == 0 || n > m)
        return false;
    const char16_t *h = line.utf16();
    const char16_t *k = loweredKey.utf16();
    const qsizetype last = m - n; // last start position
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight start positions at a time, with the key's first and last
    // characters both in place; every load stays inside the line.
    const __m128i first = _mm_set1_epi16(short(k[0]));
    const __m128i lastChar = _mm_set1_epi16(short(k[n - 1]));
    // With m = 20 and n = 5, last is 15: blocks start at 0 and 8, and the block at 8 loads
    // h[12..19], ending at the line's end. The scalar loop then starts at 16 > 15 and does
    // nothing.
    for (; i + 7 <= last; i += 8) {
        const __m128i a = lower8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i)));
        const __m128i b = lower8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + n - 1)));
        // Two mask bits per character.
        unsigned bits
            = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, lastChar))));
        while (bits) {
            // movemask sets two bits per 16-bit lane, so half the lowest set bit's index is the
            // lane; the two clears below drop that lane's pair.
            const qsizetype at = i + __builtin_ctz(bits) / 2;
            // The first and last characters already match, so only the n - 2 between them are
            // checked; a key of one or two characters is done.
            if (n <= 2 || restEquals(h + at + 1, k + 1, n - 2))
                return true;
            bits &= bits - 1;
            bits &= bits - 1;
        }
    }
#endif
    for (; i <= last; ++i) {
        if (lower(h[i]) == k[0] && restEquals(h + i + 1, k + 1, n - 1))
            return true;
    }
    return false;
}

Found find(qsizetype n, qsizetype selected, const QString &typed, const QString &lastFind,
    const std::function<bool(qsizetype row, const QString &key)> &contains)
{
    const QString key = FixedText::lowerAscii(typed);
    if (n == 0)
        return {-1, key};
    if (selected < 0 || selected >= n)
        selected = 0;
    // A repeated key resumes after the selection and wraps, so the selected row is tested last; a
    // new key starts at row 0. With n = 5, selected 4 and the same key, start is 0.
    const qsizetype start = key == lastFind ? (selected + 1) % n : 0;
    for (qsizetype step = 0; step < n; ++step) {
        const qsizetype row = (start + step) % n;
        if (contains(row, key))
            return {row, key};
    }
    // With no match the selection stays, moved to row 0 if it was -1 or out of range.
    return {selected, key};
}

Found find(const LineAt &items, qsizetype n, qsizetype selected, const QString &typed, const QString &lastFind)
{
    return find(n, selected, typed, lastFind,
        [&items](qsizetype row, const QString &key) { return containsLowered(items(row), key); });
}

Found find(const QStringList &items, qsizetype selected, const QString &typed, const QString &lastFind)
{
    return find(
        [&items](qsizetype row) { return QStringView(items.at(row)); }, items.size(), selected, typed, lastFind);
}

} // namespace ListLines
