#pragma once

#include <QtGlobal>

#include <optional>

// Which record a card window shows after a browsing command: a pure decision
// over the card's current record number (1-based, empty for a new card) and
// the number of records in the archive.
namespace CardNavigation {

enum class Command { First, Previous, Next, Last };

struct Step {
    enum class Kind {
        Show,         // show the record at index (0-based)
        EmptyArchive, // "L'archivio non contiene nessuna scheda."; the card stays
        Stay,         // nothing changes and nothing is said
    };
    Kind kind;
    qint64 index = 0;
    bool forgetNumber = false; // with EmptyArchive: the card becomes new
};

Step plan(Command command, std::optional<qint64> current, qint64 count);

} // namespace CardNavigation
