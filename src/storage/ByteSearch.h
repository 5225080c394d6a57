#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The criteria search every archive search window shares: each criterion is
// looked for in one FixedText field of the record, in place in the record's
// bytes, with only the letters A to Z folded to a to z. Criteria are folded
// and turned into Windows-1252 once; records are never decoded to text.
namespace ByteSearch {

// A FixedText field of a record layout.
struct Field {
    int offset;   // bytes from the start of the record
    int capacity; // the field takes capacity + 1 bytes
};

class Criteria
{
public:
    // text as typed (not trimmed). An empty text is never found. A text of
    // blanks only is looked for but not counted among the criteria in use.
    void add(Field field, const QString &text);

    // Criteria whose trimmed text is not empty.
    int inUse() const { return m_inUse; }

    // True when the criteria found in the record's fields (the stored text,
    // untrimmed) are at least inUse(): every criterion in use found, or as
    // many found counting the blank ones.
    bool matches(const char *record) const;

private:
    struct Criterion {
        Field field;
        QByteArray needle; // folded, Windows-1252
    };
    std::vector<Criterion> m_criteria; // only those that can be found
    int m_inUse = 0;
};

// True when needle (already folded) occurs in hay folded A to Z only.
bool containsFolded(const char *hay, int hayLength, const char *needle, int needleLength);

} // namespace ByteSearch
