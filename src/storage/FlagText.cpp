/*
 * Maps a tick to "Sì" or "No" and back; reading matches exactly, so other case or blanks give
 * nothing.
 */
#include "storage/FlagText.h"

namespace FlagText {

QString text(bool ticked)
{
    return ticked ? QStringLiteral("S\u00EC") : QStringLiteral("No");
}

std::optional<bool> read(const QString &text)
{
    if (text == QStringLiteral("S\u00EC"))
        return true;
    if (text == QLatin1String("No"))
        return false;
    return std::nullopt;
}

} // namespace FlagText
