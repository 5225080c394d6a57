#pragma once

#include <QString>

#include <optional>

// A check box stored in a record as the two-character text "Sì" or "No".
namespace FlagText {

QString text(bool ticked);
// True for "Sì", false for "No"; nothing for any other text (the box is left as it was).
std::optional<bool> read(const QString &text);

} // namespace FlagText
