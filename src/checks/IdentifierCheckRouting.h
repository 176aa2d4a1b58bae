#pragma once

class QString;
class QWidget;

// The student card's fiscal-code button: checks the code the card holds, trimmed. An empty
// code opens the fiscal-code window empty; a code of digits 0-9 only is a company's fiscal
// code, that is its VAT number, and opens the VAT-number window; any other code opens the
// fiscal-code window. Each call shows a fresh window owned by `opener`, modally, and
// destroys it once it closes. Nothing is written back to the card.
void openIdentifierCheck(QWidget* opener, const QString& cardCode);
