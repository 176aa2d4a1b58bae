#pragma once

#include <QString>

// Outcome of an identifier check. WrongLength is the only outcome the check windows treat
// as an input error to correct; Invalid covers a wrong check character as well as a
// character that has no place in the identifier.
enum class CheckResult
{
    WrongLength,
    Valid,
    Invalid
};

// Italian fiscal code (codice fiscale): 16 characters, the last one a check letter computed
// from the first 15. Letters a-z count as A-Z; any character other than 0-9 and A-Z makes
// the code Invalid.
CheckResult checkCodiceFiscale(const QString& code);

// Italian VAT number (partita IVA): 11 digits 0-9, the last one a Luhn-type check digit
// over the first 10.
CheckResult checkPartitaIva(const QString& number);

// The town of the provincial VAT office with the given 3-digit code ("001" Torino), or an
// empty text when the code is not a known office.
QString ufficioIva(const QString& officeCode);

// The office of a VAT number: its digits 8 to 10 looked up with ufficioIva().
QString ufficioIvaOf(const QString& number);
