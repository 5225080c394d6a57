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
    // text as typed (not trimmed). A box that is empty or holds only blanks
    // is left out: it neither finds nor fails a record.
    void add(Field field, const QString &text);

    // Criteria whose trimmed text is not empty.
    int inUse() const { return m_inUse; }

    // True when every criterion in use is found in its field (the stored
    // text, untrimmed); with none in use, every record.
    bool matches(const char *record) const;

private:
    struct Criterion {
        Field field;
        QByteArray needle; // folded, Windows-1252
    };
    std::vector<Criterion> m_criteria;
    int m_inUse = 0;
    bool m_impossible = false; // a criterion with a character no stored field holds
};

// True when needle (already folded) occurs in hay folded A to Z only.
bool containsFolded(const char *hay, int hayLength, const char *needle, int needleLength);

} // namespace ByteSearch
