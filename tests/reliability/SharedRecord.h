#pragma once

#include "storage/FixedText.h"
#include "storage/RecordMerge.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A small record of four text fields for the shared-folder tests; field 3 is
// a stock that other copies lower.
namespace SharedRecord {

constexpr int Fields = 4;
constexpr int Capacity = 20;
constexpr int Size = Fields * (Capacity + 1);
constexpr int Stock = 3;

inline QString text(const QByteArray &record, int field)
{
    return FixedText::load(record.constData() + field * (Capacity + 1), Capacity);
}

inline void setText(QByteArray &record, int field, const QString &value)
{
    record.resize(Size);
    FixedText::storeInto(record.data() + field * (Capacity + 1), value, Capacity);
}

inline std::vector<RecordMerge::Span> spans()
{
    std::vector<RecordMerge::Span> out;
    for (int f = 0; f < Fields; ++f)
        out.push_back({f * (Capacity + 1), Capacity, true, QStringLiteral("Campo %1").arg(f)});
    return out;
}

} // namespace SharedRecord
