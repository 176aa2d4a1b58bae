#pragma once

#include <QString>

// Rules of the receipt window's entry fields that need no window: the date check and the
// amount, typed as euros and cents in two boxes.

// True when `text` is a date written day/month/year with "/" (one or two digits for the
// day and the month, four for the year, blanks around allowed) and that day exists: 31/02/2024
// and 29/02/2023 are refused.
bool DataValida(const QString& text);

namespace ReceiptAmount {

// The amount controls of the receipt: euros and cents in figures, the cents shown after
// the words, and the whole amount "euros,cents".
struct Boxes
{
    QString importo;
    QString cents;
    QString centLettere;
    QString intero;
};

// The cents box when it is left: empty becomes "00", one digit is tenths ("5" becomes
// "50"); the cents after the words follow what changed.
void tidyCents(QString& cents, QString& centLettere);

// What "Salva" does to the amount before any check: empty euros become "0", cents are cut
// to two characters and tidied as above, and the whole amount is composed from the two.
// The words are left as they are.
void tidyForSave(Boxes& boxes);

// The euros in words as the euros box is typed: empty for an empty box (or one that is not
// an amount), else ImportoInLettere of the figures ("00150" gives CENTOCINQUANTA).
QString wordsForEuros(const QString& importo);

} // namespace ReceiptAmount
