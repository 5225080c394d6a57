#pragma once

#include <QString>

#include <optional>

// The one access password, kept scrambled in the password file unins000.dll
// (section "Accesso", key "Valore") in the program folder.
namespace Password {

enum class Check { Accepted, Refused, Failed };

QString fileName();

// Two upper-case hexadecimal digits per character; every character must have a
// code from 0 to 255.
QString encode(const QString &password);
// Fails when a pair is not a hexadecimal number; an odd last digit is ignored.
[[nodiscard]] std::optional<QString> decode(const QString &hex);

// The stored password of the password file at path, trimmed; a missing file,
// section or key is the empty password. Fails when the file cannot be read or
// its value is not hexadecimal.
[[nodiscard]] std::optional<QString> readStored(const QString &path);

// What the user typed, as it is compared and stored: trimmed, a-z raised.
QString normalized(const QString &typed);

[[nodiscard]] Check check(const QString &path, const QString &typed);

enum class Write { Done, Empty, TooLong, Unstorable, Failed };

// Stores a password already normalized. Refuses (and leaves the file as it was)
// an empty password, one longer than 255 characters or one holding a character
// the scrambled form cannot hold.
[[nodiscard]] Write writeStored(const QString &path, const QString &password);

} // namespace Password
