#pragma once

#include "storage/FixedText.h"

#include <QByteArray>
#include <QString>

#include <array>

// The record of the crash test: one text in three fields spread over a
// customer-sized record, so a record written only in part shows as fields
// that disagree.
namespace CrashRecord {

constexpr int kSize = 3151;
constexpr int kCapacity = 40;
constexpr std::array<int, 3> kOffsets = {0, 1500, kSize - kCapacity - 1};

inline QByteArray make(const QString &text)
{
    QByteArray record(kSize, '\0');
    for (const int offset : kOffsets)
        FixedText::storeInto(record.data() + offset, text, kCapacity);
    return record;
}

inline std::array<QString, 3> fields(const QByteArray &record)
{
    std::array<QString, 3> out;
    for (size_t i = 0; i < kOffsets.size(); ++i)
        out[i] = FixedText::load(record.constData() + kOffsets[i], kCapacity);
    return out;
}

} // namespace CrashRecord
