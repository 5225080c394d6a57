#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The scan cycle of the lists and searches: open-or-create the archive, visit
// every record in file order, close.
namespace ArchiveScan {

// record is the record's bytes in place, valid during the call only; number
// is its 1-based position. False when the file cannot be opened, counted or
// read; the records visited before the failure stay visited.
using Visitor = std::function<void(const char *record, qint64 number)>;
[[nodiscard]] bool scan(const QString &path, int recordSize, const Visitor &visit);
// As scan, the visitor returning false to stop there (not a failure).
using Stoppable = std::function<bool(const char *record, qint64 number)>;
[[nodiscard]] bool scanWhile(const QString &path, int recordSize, const Stoppable &visit);
// Record number (1-based) read alone; nullopt when the file cannot give it.
std::optional<QByteArray> readOne(const QString &path, int recordSize, qint64 number);

// A record's line in a list, built from its bytes.
using LineOf = std::function<QString(const char *record)>;

struct Listed {
    QByteArray record;
    qint64 number = 0; // 1-based
};

struct Opened {
    bool complete = false;       // the whole archive was read
    std::optional<Listed> found; // the last record whose line matched, if any
};

// The record behind a listed line: every record's line, trimmed, compared
// with the selected text, trimmed; with several matches the last in file
// order. A failure part way keeps the last match read before it.
Opened findListed(const QString &path, int recordSize, const LineOf &lineOf, const QString &selected);

} // namespace ArchiveScan
