/*
 * Picks the Step for a browsing command from the card's 1-based number and the archive's count,
 * without side effects.
 */
#include "storage/CardNavigation.h"

#include <algorithm>

namespace CardNavigation {

namespace {

Step show(qint64 index)
{
    return {Step::Kind::Show, index, false};
}

} // namespace

Step plan(Command command, std::optional<qint64> current, qint64 count)
{
    const Step empty{Step::Kind::EmptyArchive, 0, false};
    const Step stay{Step::Kind::Stay, 0, false};
    switch (command) {
    case Command::First:
        return count == 0 ? empty : show(0);
    case Command::Last:
        return count == 0 ? empty : show(count - 1);
    case Command::Next: {
        if (count == 0)
            return {Step::Kind::EmptyArchive, 0, true};
        // A 1-based current number is the 0-based index of the next record, and a new card starts
        // at 0; card 3 of 5 shows index 3, while card 5 of 5 stays.
        const qint64 n = current.value_or(0);
        return n < count ? show(n) : stay;
    }
    case Command::Previous:
        // Record 1 stays, even in an empty archive.
        if (current == 1)
            return stay;
        if (count == 0)
            return empty;
        // A number beyond the end (another copy's archive is shorter) goes to the last record.
        return show(current ? std::min(*current - 2, count - 1) : 0);
    }
    return stay;
}

} // namespace CardNavigation
