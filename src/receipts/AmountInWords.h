#pragma once

#include "receipts/Currency.h"

#include <QString>

// Italian words for a whole number from 0 to 999, in lower case and written joined
// ("centoventuno"); empty for 0 and for numbers outside that range.
QString NumeroInLettere(int n);

// Italian words for an amount, in upper case: the euros as one joined word ("ZERO" for
// none), then " E " + cents + " CENTESIMI" when the cents are not zero, with "- " in front
// of a negative amount. Groups from a million millions upward are left out.
QString ImportoInLettere(Currency amount);
