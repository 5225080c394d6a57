#pragma once

#include <QString>

// Files attached to a card: copies kept in the folder "Documenti_Allegati" of
// the program folder, the card holding only their names.
namespace Attachments {

QString folderName(); // "Documenti_Allegati"

// A name is only ever a file name: whatever folders a text names, only its
// last part is kept, trimmed; "", "." and ".." give an empty name.
QString fileName(const QString &text);

// Where the attachment name lies: always inside the attachments folder.
QString pathOf(const QString &programFolder, const QString &name);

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
