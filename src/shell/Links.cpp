/*
 * Gives the maker's addresses and builds the mail text for the shell, wrapping the mailto target
 * in double quotes with quoted().
 */
#include "shell/Links.h"

namespace Links {

QString makerWebAddress()
{
    return QStringLiteral("https://www.example.com");
}

QString makerMailAddress()
{
    return QStringLiteral("info@example.com");
}

QString quoted(const QString &target)
{
    return QLatin1Char('"') + target + QLatin1Char('"');
}

QString mailToMaker()
{
    // The subject and body are joined as plain text; any blanks in them stay literal inside the
    // quotes.
    return quoted(QStringLiteral("mailto:") + makerMailAddress() + QStringLiteral("?subject=")
        + QStringLiteral("Software Bollavia") + QStringLiteral("&body=")
        + QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"));
}

} // namespace Links
