#pragma once

#include "ddt/DdtRecord.h"
#include "storage/FixedText.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

// A blank document record with the given fields stored as the window stores them.
inline QByteArray documentRecord(std::initializer_list<std::pair<DdtField, QString>> fields)
{
    QByteArray record = DdtRecord::toRecord(DdtDocument());
    for (const auto &[id, text] : fields) {
        const DdtRecord::Field &f = DdtRecord::field(id);
        FixedText::storeInto(record.data() + f.offset, text, f.capacity);
    }
    return record;
}
