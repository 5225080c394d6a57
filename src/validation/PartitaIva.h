#pragma once

#include <QString>

// The Italian VAT number (partita IVA): 11 digits, the last one a Luhn check
// digit; digits 8 to 10 name the provincial VAT office that issued it.
namespace PartitaIva {

constexpr int Length = 11;

// Exactly 11 digits 0 to 9 whose last is the check digit of the first ten.
bool isValid(const QString &number);

// Characters 8, 9 and 10 (fewer when number is shorter).
QString officeCode(const QString &number);

// The office's name as the user reads it ("Roma 1"); empty for a code without
// an office (000, 103 to 119, 122 to 999, or anything but three digits).
QString officeName(const QString &code);

} // namespace PartitaIva
