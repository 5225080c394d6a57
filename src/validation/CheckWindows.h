#pragma once

class Platform;
class QString;
class QWidget;

// How the customer and document windows open the check windows: a new window
// each time, preset with the caller's value, run modally, then destroyed.
namespace CheckWindows {

// The tax code buttons: a code made only of digits is a VAT number and goes to
// the VAT number check; anything else, empty included, to the tax code check.
// The value is trimmed first.
void openTaxCode(Platform &platform, QWidget *parent, const QString &value);
// The VAT number buttons; the value is trimmed first.
void openVatNumber(Platform &platform, QWidget *parent, const QString &value);
void openCard(Platform &platform, QWidget *parent, const QString &value);
void openIban(Platform &platform, QWidget *parent, const QString &value);

} // namespace CheckWindows
