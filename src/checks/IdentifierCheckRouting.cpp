#include "checks/IdentifierCheckRouting.h"

#include "checks/TfrmCodFisc.h"
#include "checks/TfrmPartitaIva.h"
#include "common/TextField.h"
#include "ui_TfrmCodFisc.h"
#include "ui_TfrmPartitaIva.h"

#include <QLineEdit>

#include <algorithm>

namespace {

bool digitsOnly(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// Puts the whole code into the window's field. A code longer than the field takes would
// otherwise be cut, and its first characters checked as if they were the code: widened,
// the field shows it all and the check reports the wrong length.
void showCode(QLineEdit* field, const QString& code)
{
    field->setMaxLength(std::max(field->maxLength(), int(code.size())));
    field->setText(code);
}

} // namespace

void openIdentifierCheck(QWidget* opener, const QString& cardCode)
{
    const QString code = TextField::trimmed(cardCode);
    if (!code.isEmpty() && digitsOnly(code)) {
        TfrmPartitaIva window(opener);
        showCode(window.ui()->txtPartitaIva, code);
        window.exec();
        return;
    }
    TfrmCodFisc window(opener);
    showCode(window.ui()->txtCodFisc, code);
    window.exec();
}
