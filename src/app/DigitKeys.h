#pragma once

#include <QKeyEvent>

// The key filter of the boxes that take digits only (VAT number, year, amount, numbering
// start).
namespace DigitKeys {

enum class Tab { Passes, Swallowed };

// True when `key` is to be swallowed, so that neither the key nor its character reaches the
// box: every key whose character is not a digit 0 to 9, except Backspace, Delete, Left and
// Right, Enter (each window moves the focus on it) and, unless told otherwise, Tab (moving
// between controls). Judged by the character, so the digits of the number row and of the
// keypad both pass.
inline bool swallowed(const QKeyEvent& key, Tab tab = Tab::Passes)
{
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return tab == Tab::Swallowed;
    default: {
        const QString typed = key.text();
        return !(typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9');
    }
    }
}

} // namespace DigitKeys
