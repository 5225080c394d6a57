#pragma once

#include <QByteArray>

#include <functional>

// Where a document opened from a list goes: the document window shows the
// record as its 1-based record number.
using OpenDocument = std::function<void(const QByteArray &record, qint64 number)>;
