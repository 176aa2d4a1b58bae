#pragma once

#include <QString>

#include <optional>

// The progressive numbering of the receipts: the number "Nuovo" proposes is the numbering
// start of the settings plus the receipts already in the year's archive.
namespace ReceiptNumbering {

// The start as "Nuovo" holds it: the stored text trimmed, "1" when that is empty.
QString startOrOne(const QString& stored);

// The start, a whole number in decimal with an optional sign, plus `count`; nothing when
// the start is not such a number or the sum leaves the range.
std::optional<qint64> proposed(const QString& start, qint64 count);

// The numbering window's tidying of its box: the text read as a real number (decimal
// comma) and rounded to a whole number written without leading zeros ("00150" gives
// "150"); "1" for an empty text, a text that is not a number, or a comma at either end.
QString tidyStart(const QString& text);

} // namespace ReceiptNumbering

// The whole number nearest to `x`, halves rounding up (2.5 gives 3, -2.5 gives -2).
double ArrotondaIntero(double x);
