#pragma once

#include <QFont>

// The program's fonts, in one place. Windows family names are kept, so the
// windows look as their users know them; where a family is missing it is
// mapped to a metric-compatible face once at start-up (installSubstitutes).
namespace Fonts {

enum class Family { Verdana, Tahoma, Arial, CourierNew };

QFont font(Family family, int pointSize, bool bold = false);

// Captions, boxes and headings of the windows.
inline QFont verdana(int pointSize, bool bold = false)
{
    return font(Family::Verdana, pointSize, bold);
}
// The status line and small notes.
inline QFont tahoma(int pointSize, bool bold = false)
{
    return font(Family::Tahoma, pointSize, bold);
}
inline QFont arial(int pointSize, bool bold = false)
{
    return font(Family::Arial, pointSize, bold);
}
// Codes that must line up character by character.
inline QFont courierNew(int pointSize, bool bold = false)
{
    return font(Family::CourierNew, pointSize, bold);
}

void installSubstitutes();

} // namespace Fonts
