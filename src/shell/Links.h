#pragma once

#include <QString>

// The maker's addresses and the texts the help windows hand to the shell.
// The addresses live here and nowhere else.
namespace Links {

QString makerWebAddress();
QString makerMailAddress();

// A file path or mail address enclosed in double quotes, the form the shell
// expects for them; web addresses are passed bare.
QString quoted(const QString &target);

// The mail to the maker: subject and first line of the body, blanks left as
// they are (no percent-encoding), the whole in double quotes.
QString mailToMaker();

} // namespace Links
