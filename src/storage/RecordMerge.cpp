/*
 * Merges a card's save into the record now stored, span by span: a span the card did not edit
 * keeps its stored value, an edit is copied when the stored value is still the loaded one or
 * already equals the edit, and otherwise a recorded decision picks a side or the span's index is
 * listed as a conflict.
 */
#include "RecordMerge.h"

#include <algorithm>
#include <cstring>

namespace {

QByteArray valueAt(const QByteArray &record, const RecordMerge::Span &span)
{
    if (!span.text)
        return record.mid(span.offset, span.size);
    if (span.offset >= record.size())
        return QByteArray();
    // A text span keeps a length byte before its text; the length is clamped to the capacity, so a
    // byte of 200 in a 10-character span reads 10 characters.
    const int length = std::min<int>(quint8(record.at(span.offset)), span.size);
    return record.mid(span.offset + 1, length);
}

int bytesOf(const RecordMerge::Span &span)
{
    return span.text ? span.size + 1 : span.size;
}

void copySpan(QByteArray &to, const QByteArray &from, const RecordMerge::Span &span)
{
    std::memcpy(to.data() + span.offset, from.constData() + span.offset, size_t(bytesOf(span)));
}

} // namespace

namespace RecordMerge {

Result merge(const QByteArray &loaded, const QByteArray &unchanged, const QByteArray &mine, const QByteArray &stored,
    const std::vector<Span> &spans, const Decisions &decisions)
{
    Result result{stored, {}};
    result.record.resize(mine.size(), '\0');
    for (int i = 0; i < int(spans.size()); ++i) {
        const Span &span = spans[size_t(i)];
        if (span.offset + bytesOf(span) > mine.size())
            continue;
        if (valueAt(mine, span) == valueAt(unchanged, span))
            continue; // not edited here: whatever is stored stays
        const QByteArray now = valueAt(stored, span);
        if (now == valueAt(loaded, span) || now == valueAt(mine, span)) {
            copySpan(result.record, mine, span);
            continue;
        }
        const auto decided = decisions.find(i);
        if (decided == decisions.end())
            result.conflicts.push_back(i);
        else if (decided->second)
            copySpan(result.record, mine, span);
    }
    return result;
}

} // namespace RecordMerge
