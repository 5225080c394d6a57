/*
 * Stores list lines as Windows-1252 bytes in one buffer, with per-entry offsets, source records
 * and opened records, plus a row-to-entry index that gives the displayed order. Lines come in bulk
 * through append followed by one finish, which builds the row order and opened records, or singly
 * through insert, which places the line and updates opened records at once. Ordering and search
 * work on the raw bytes, using tables that follow ListLines' character rules, so only line()
 * decodes text.
 */
#include "storage/ListContent.h"

#include "storage/ByteSearch.h"
#include "storage/Cp1252.h"
#include "storage/ListLines.h"

#include <QHashFunctions>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Each byte's character code with a to z taken as A to Z: the sort order of
// ListLines::compare, on bytes.
const std::array<char16_t, 256> &sortKeys()
{
    // Built once on first use. Each key is the Unicode code of the character the byte decodes to,
    // so bytes sort as their decoded characters do under ListLines::compare rather than by raw
    // byte value.
    static const std::array<char16_t, 256> keys = [] {
        std::array<char16_t, 256> k{};
        for (int b = 0; b < 256; ++b) {
            const char16_t c = Cp1252::decodeChar(static_cast<unsigned char>(b)).unicode();
            k[size_t(b)] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
        }
        return k;
    }();
    return keys;
}

int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const std::array<char16_t, 256> &keys = sortKeys();
    const qsizetype n = std::min(a.size(), b.size());
    const auto *pa = reinterpret_cast<const unsigned char *>(a.data());
    const auto *pb = reinterpret_cast<const unsigned char *>(b.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = keys[pa[i]];
        const char16_t cb = keys[pb[i]];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Leading and trailing bytes up to the blank dropped, as FixedText::trimLow does with characters.
QByteArrayView trimmed(QByteArrayView v)
{
    qsizetype begin = 0;
    qsizetype end = v.size();
    // Every byte up to 32, control bytes included, counts as blank at either end; an all-blank
    // entry trims to empty.
    while (begin < end && static_cast<unsigned char>(v[begin]) <= 32)
        ++begin;
    while (end > begin && static_cast<unsigned char>(v[end - 1]) <= 32)
        --end;
    return v.sliced(begin, end - begin);
}

void encodeInto(QByteArray &out, QStringView line)
{
    for (const QChar c : line)
        out.append(Cp1252::encodeChar(c));
}

} // namespace

QByteArrayView ListContent::entry(size_t index) const
{
    // m_starts begins with 0 and gains one end offset per entry, so entry i spans m_starts[i] to
    // m_starts[i + 1].
    return QByteArrayView(m_text).sliced(m_starts[index], m_starts[index + 1] - m_starts[index]);
}

void ListContent::append(QStringView line, qint64 record)
{
    encodeInto(m_text, line);
    m_starts.push_back(m_text.size());
    m_records.push_back(record);
    m_widest = std::max(m_widest, line.size());
}

void ListContent::finish()
{
    const size_t n = m_records.size();
    m_rows.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_rows[i] = quint32(i);
    // Stable, so entries that compare equal, such as Rossi and ROSSI, keep their arrival order.
    if (m_order == Order::Sorted)
        std::stable_sort(m_rows.begin(), m_rows.end(),
            [this](quint32 a, quint32 b) { return compareBytes(entry(a), entry(b)) < 0; });

    // Entries with the same trimmed line meet when sorted by the line's hash;
    // within one hash, each distinct line opens its last record.
    std::vector<std::pair<size_t, quint32>> byHash(n);
    for (size_t i = 0; i < n; ++i)
        byHash[i] = {qHash(trimmed(entry(i))), quint32(i)};
    // Equal hashes end up adjacent, and within one hash the entries run in ascending index order.
    std::sort(byHash.begin(), byHash.end());
    m_opens.assign(n, 0);
    std::vector<quint32> distinct;
    for (size_t first = 0; first < n;) {
        size_t end = first;
        while (end < n && byHash[end].first == byHash[first].first)
            ++end;
        distinct.clear();
        for (size_t i = first; i < end; ++i) {
            const quint32 e = byHash[i].second;
            quint32 owner = e;
            // distinct holds the first entry of each different trimmed line in this hash; two
            // different lines that share a hash get separate owners.
            for (const quint32 d : distinct) {
                if (trimmed(entry(d)) == trimmed(entry(e))) {
                    owner = d;
                    break;
                }
            }
            if (owner == e)
                distinct.push_back(e);
            // m_opens starts at 0 and keeps the largest record among matching entries:
            // trimmed-equal entries read from records 3 and 9 both end with 9. Matching is exact
            // on bytes, so Rossi and ROSSI stay apart.
            m_opens[owner] = std::max(m_opens[owner], m_records[e]);
        }
        // Second pass copies each owner's result to every entry with its trimmed line, the owner
        // included.
        for (size_t i = first; i < end; ++i) {
            const quint32 e = byHash[i].second;
            for (const quint32 d : distinct) {
                if (trimmed(entry(d)) == trimmed(entry(e))) {
                    m_opens[e] = m_opens[d];
                    break;
                }
            }
        }
        first = end;
    }
}

qsizetype ListContent::insert(QStringView line, qint64 record)
{
    append(line, record);
    const quint32 added = quint32(m_records.size() - 1);
    // With FileOrder the line goes last; count() does not yet include it because m_rows grows only
    // below.
    qsizetype row = count();
    if (m_order == Order::Sorted) {
        qsizetype low = 0;
        qsizetype high = count();
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            // Moving right on equal places the new line after every equal line, where a stable
            // sort would have put it.
            if (compareBytes(entry(added), entry(m_rows[size_t(middle)])) < 0)
                high = middle;
            else
                low = middle + 1;
        }
        row = low;
    }
    m_rows.insert(m_rows.begin() + row, added);
    // Every entry with the same trimmed line now opens the later of the two records.
    m_opens.push_back(record);
    qint64 last = record;
    // Only older entries are scanned here; their opens already agree within each line, so their
    // maximum together with record gives the new shared value.
    for (size_t e = 0; e + 1 < m_records.size(); ++e) {
        if (trimmed(entry(e)) == trimmed(entry(added)))
            last = std::max(last, m_opens[e]);
    }
    for (size_t e = 0; e < m_records.size(); ++e) {
        if (trimmed(entry(e)) == trimmed(entry(added)))
            m_opens[e] = last;
    }
    return row;
}

QString ListContent::line(qsizetype row) const
{
    const QByteArrayView b = bytes(row);
    return Cp1252::decode(b.data(), int(b.size()));
}

QByteArrayView ListContent::bytes(qsizetype row) const
{
    return entry(m_rows[size_t(row)]);
}

ListContent::Found ListContent::find(qsizetype selected, const QString &typed, const QString &lastFind) const
{
    QByteArray needle;
    bool encodable = true;
    const ListLines::Found found
        = ListLines::find(count(), selected, typed, lastFind, [&](qsizetype row, const QString &key) {
              // Built on the first call only: key is the same lowered text for the whole walk.
              if (needle.isEmpty() && encodable) {
                  // A character the code page lacks is in no line.
                  for (const QChar c : key) {
                      const char byte = Cp1252::encodeChar(c);
                      // A character that encodes to '?' without being '?' marks the key
                      // unencodable, and then every row is rejected.
                      encodable = encodable && (byte != '?' || c == QLatin1Char('?'));
                      needle.append(byte);
                  }
              }
              if (!encodable)
                  return false;
              const QByteArrayView hay = bytes(row);
              return ByteSearch::containsFolded(hay.data(), int(hay.size()), needle.constData(), int(needle.size()));
          });
    return {found.selected, found.lastFind};
}
