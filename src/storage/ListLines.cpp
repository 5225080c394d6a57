#include "storage/ListLines.h"

#include "storage/FixedText.h"

#include <algorithm>

namespace ListLines {

namespace {

inline char16_t upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

inline char16_t lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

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
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void sort(QStringList &lines)
{
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) { return compare(a, b) < 0; });
}

qsizetype insertionRow(const QStringList &sorted, QStringView line)
{
    const auto at = std::upper_bound(
        sorted.begin(), sorted.end(), line, [](QStringView l, const QString &item) { return compare(l, item) < 0; });
    return at - sorted.begin();
}

bool containsLowered(QStringView line, QStringView loweredKey)
{
    const qsizetype n = loweredKey.size();
    const qsizetype m = line.size();
    if (n == 0 || n > m)
        return false;
    const char16_t *h = line.utf16();
    const char16_t *k = loweredKey.utf16();
    const char16_t first = k[0];
    const char16_t firstUpper = upper(first);
    for (qsizetype i = 0; i + n <= m; ++i) {
        if (h[i] != first && h[i] != firstUpper)
            continue;
        qsizetype j = 1;
        while (j < n && lower(h[i + j]) == k[j])
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

Found find(const QStringList &items, qsizetype selected, const QString &typed, const QString &lastFind)
{
    const QString key = FixedText::lowerAscii(typed);
    const qsizetype n = items.size();
    if (n == 0)
        return {-1, key};
    if (selected < 0 || selected >= n)
        selected = 0;
    const qsizetype start = key == lastFind ? (selected + 1) % n : 0;
    for (qsizetype step = 0; step < n; ++step) {
        const qsizetype row = (start + step) % n;
        if (containsLowered(items.at(row), key))
            return {row, key};
    }
    return {selected, key};
}

} // namespace ListLines
