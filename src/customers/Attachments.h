#pragma once

#include "storage/ByteSearch.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Files attached to a card: copies kept in the folder "Documenti_Allegati" of
// the program folder, the card holding only their names.
namespace Attachments {

QString folderName(); // "Documenti_Allegati"

// A name is only ever a file name: whatever folders a text names, only its
// last part is kept, trimmed; "", "." and ".." give an empty name.
QString fileName(const QString &text);

// Where the attachment name lies: always inside the attachments folder.
QString pathOf(const QString &programFolder, const QString &name);

// The most characters a card keeps of a file name.
constexpr int kNameCapacity = 250;

// The name a card can hold of a file named name (already a file name): a
// character that Windows-1252 lacks, or a control character, becomes "_", and
// a name over kNameCapacity characters is cut before its extension. The copy
// goes under this name, so that the card and the folder always agree.
QString storableName(const QString &name);

// An archive whose cards name attached files.
struct Holder {
    QString archive; // file name in the program folder
    int recordSize;
    std::vector<ByteSearch::Field> fileFields; // slot 1 first
};

// The customer archive. The product archive is described one floor up.
Holder customerHolder();

// The card the attached-files window serves: its archive and its 1-based
// record number, none for a card not yet saved.
struct Card {
    QString archive;
    std::optional<qint64> number;
};

// Everything the window needs to tell whose files are in the folder.
struct Owners {
    std::vector<Holder> holders;
    Card card;
};

// True when a saved card names name (compared without case, as the shared
// folder's file system may), except the slot of card that is being replaced.
// An archive that cannot be read counts as naming it: it might.
bool namedByAnotherCard(const QString &programFolder, const Owners &owners, int slot, const QString &name);

// name with " (2)", " (3)" ... before its extension: the first that no file
// of the folder has and taken() does not claim; at most kNameCapacity characters.
QString freeName(const QString &programFolder, const QString &name, const std::function<bool(const QString &)> &taken);

enum class Copy {
    Done,
    NoName,      // the chosen path has no usable file name
    NoFolder,    // the attachments folder cannot be created
    Unreadable,  // the chosen file cannot be read
    WriteFailed, // writing the copy failed (disk full, no permission)
};

// Copies source into the attachments folder as name. The copy is written under
// a temporary name and renamed into place only once whole, so a failure never
// leaves half a file there and never harms an earlier file of that name.
[[nodiscard]] Copy copyInto(const QString &programFolder, const QString &source, const QString &name);

} // namespace Attachments
