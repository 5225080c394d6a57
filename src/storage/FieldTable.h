#pragma once

#include "storage/FixedText.h"
#include "storage/RecordMerge.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

// A record laid out by a table of fields, each with an offset and a FixedText
// capacity, read into and written from one text per field. The customer and
// product records are such tables; only their columns differ.
namespace FieldTable {

template <typename Field, std::size_t N>
void read(const std::array<Field, N> &fields, const char *record, std::array<QString, N> &values)
{
    for (std::size_t i = 0; i < N; ++i)
        FixedText::loadInto(record + fields[i].offset, fields[i].capacity, values[i]);
}

// A record shorter than size reads its missing bytes as empty fields.
template <typename Field, std::size_t N>
std::array<QString, N> read(const std::array<Field, N> &fields, int size, const QByteArray &record)
{
    std::array<QString, N> values;
    if (record.size() >= size) {
        read(fields, record.constData(), values);
    } else {
        QByteArray whole = record;
        whole.append(size - record.size(), '\0');
        read(fields, whole.constData(), values);
    }
    return values;
}

// record becomes size bytes; each text is trimmed and cut to its field, and
// unused bytes become zeros.
template <typename Field, std::size_t N>
void write(const std::array<Field, N> &fields, int size, const std::array<QString, N> &values, QByteArray &record)
{
    record.resize(size);
    for (std::size_t i = 0; i < N; ++i)
        FixedText::storeInto(record.data() + fields[i].offset, values[i], fields[i].capacity);
}

// The fields as spans for merging a card with the stored record, each named
// by its caption (without the colon) or, for hidden holders, its control.
template <typename Field, std::size_t N> std::vector<RecordMerge::Span> spans(const std::array<Field, N> &fields)
{
    std::vector<RecordMerge::Span> out;
    out.reserve(N);
    for (const Field &f : fields) {
        QString label = f.label ? QString::fromUtf8(f.label).trimmed() : QString::fromLatin1(f.control).mid(3);
        if (label.endsWith(QLatin1Char(':')))
            label.chop(1);
        out.push_back({f.offset, f.capacity, true, label});
    }
    return out;
}

} // namespace FieldTable
