#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

// Saving a card over a record that another copy of the program changed since
// the card was shown: each field keeps the stored value unless this card's
// user edited it, so the other copy's work (a stock lowered by an import) is
// not undone. A field both changed, to different values, is a conflict for the
// user to decide.
namespace RecordMerge {

struct Span {
    int offset;
    int size;      // FixedText capacity for a text, bytes otherwise
    bool text;     // a FixedText: compared by its text, not its unused bytes
    QString label; // shown to the user when the field is in conflict
};

// For each conflicting span (its index): true writes the card's value, false
// keeps the stored one.
using Decisions = std::map<int, bool>;

struct Result {
    QByteArray record;
    std::vector<int> conflicts; // undecided spans where both sides changed; their stored value is kept
};

// loaded: the record as read when the card was shown; unchanged: the card's
// own record for it (what its controls gave back before any edit); mine: the
// card's record now; stored: the record in the file now.
Result merge(const QByteArray &loaded, const QByteArray &unchanged, const QByteArray &mine, const QByteArray &stored,
    const std::vector<Span> &spans, const Decisions &decisions = {});

} // namespace RecordMerge
