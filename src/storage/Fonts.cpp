#include "storage/Fonts.h"

#include <QStringList>

namespace Fonts {

namespace {

QString familyName(Family family)
{
    switch (family) {
    case Family::Verdana:
        return QStringLiteral("Verdana");
    case Family::Tahoma:
        return QStringLiteral("Tahoma");
    case Family::Arial:
        return QStringLiteral("Arial");
    case Family::CourierNew:
        return QStringLiteral("Courier New");
    }
    return QString();
}

} // namespace

QFont font(Family family, int pointSize, bool bold)
{
    return QFont(familyName(family), pointSize, bold ? QFont::Bold : QFont::Normal);
}

void installSubstitutes()
{
    // Substitutes only take effect where the family itself is missing, so they
    // are set without asking the font database (which would load it at start-up).
    QFont::insertSubstitutions(
        QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(
        QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
}

} // namespace Fonts
