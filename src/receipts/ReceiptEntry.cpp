/*
 * Helpers with no window that check dates through regional parsing and put the euro and cent boxes
 * in order before saving.
 */
#include "receipts/ReceiptEntry.h"

#include "common/Regional.h"
#include "common/TextField.h"
#include "receipts/AmountInWords.h"

bool DataValida(const QString& text)
{
    return Regional::parseDate(text).isValid();
}

namespace ReceiptAmount {

void tidyCents(QString& cents, QString& centLettere)
{
    // Blank cents become "00", which the one-digit rule below then leaves alone.
    if (TextField::trimmed(cents).isEmpty()) {
        cents = QStringLiteral("00");
        centLettere = cents;
    }
    // A single digit gets a trailing zero: "5" becomes "50", fifty cents.
    if (cents.size() == 1) {
        cents += u'0';
        centLettere = cents;
    }
}

void tidyForSave(Boxes& boxes)
{
    if (TextField::trimmed(boxes.importo).isEmpty())
        boxes.importo = QStringLiteral("0");
    // Cut before tidying: "567" becomes "56".
    if (boxes.cents.size() > 2) {
        boxes.cents.truncate(2);
        boxes.centLettere = boxes.cents;
    }
    tidyCents(boxes.cents, boxes.centLettere);
    // For example, euros " 12" and cents "5" give "12,50".
    boxes.intero = TextField::trimmed(boxes.importo) + u',' + TextField::trimmed(boxes.cents);
}

QString wordsForEuros(const QString& importo)
{
    const std::optional<Currency> amount = Currency::parse(importo);
    // Empty whenever parse fails: blanks only, letters, more than four decimals or overflow.
    return amount ? ImportoInLettere(*amount) : QString();
}

} // namespace ReceiptAmount
