#include "storage/CardNavigation.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using CardNavigation::Command;
using Kind = CardNavigation::Step::Kind;

struct Case {
    Command command;
    std::optional<qint64> current; // empty for a new card
    qint64 count;
    Kind kind;
    qint64 index;      // with Show
    bool forgetNumber; // with EmptyArchive
};

TEST(CardNavigation, PlansEveryCommandOverEveryArchiveShape)
{
    const std::optional<qint64> fresh;
    const Case cases[] = {
        // Empty archive: every command says so; only Next forgets the number.
        {Command::First, fresh, 0, Kind::EmptyArchive, 0, false},
        {Command::Last, 2, 0, Kind::EmptyArchive, 0, false},
        {Command::Next, 2, 0, Kind::EmptyArchive, 0, true},
        {Command::Next, fresh, 0, Kind::EmptyArchive, 0, true},
        {Command::Previous, fresh, 0, Kind::EmptyArchive, 0, false},
        {Command::Previous, 3, 0, Kind::EmptyArchive, 0, false},
        // Previous on record 1 stays before it even looks at the count.
        {Command::Previous, 1, 0, Kind::Stay, 0, false},
        {Command::Previous, 1, 3, Kind::Stay, 0, false},
        // Three records.
        {Command::First, 2, 3, Kind::Show, 0, false},
        {Command::Last, 1, 3, Kind::Show, 2, false},
        {Command::Last, fresh, 3, Kind::Show, 2, false},
        {Command::Next, fresh, 3, Kind::Show, 0, false},
        {Command::Next, 1, 3, Kind::Show, 1, false},
        {Command::Next, 2, 3, Kind::Show, 2, false},
        {Command::Next, 3, 3, Kind::Stay, 0, false},
        {Command::Next, 7, 3, Kind::Stay, 0, false},
        {Command::Previous, fresh, 3, Kind::Show, 0, false},
        {Command::Previous, 2, 3, Kind::Show, 0, false},
        {Command::Previous, 3, 3, Kind::Show, 1, false},
        // A number beyond a shrunken archive goes back to its last record.
        {Command::Previous, 5, 3, Kind::Show, 2, false},
        // One record.
        {Command::Next, 1, 1, Kind::Stay, 0, false},
        {Command::First, 1, 1, Kind::Show, 0, false},
    };
    for (const Case &c : cases) {
        const CardNavigation::Step step = CardNavigation::plan(c.command, c.current, c.count);
        const std::string name = "command " + std::to_string(int(c.command)) + " from "
            + (c.current ? std::to_string(*c.current) : std::string("new")) + " of " + std::to_string(c.count);
        EXPECT_EQ(step.kind, c.kind) << name;
        if (c.kind == Kind::Show) {
            EXPECT_EQ(step.index, c.index) << name;
        }
        EXPECT_EQ(step.forgetNumber, c.forgetNumber) << name;
    }
}

} // namespace
