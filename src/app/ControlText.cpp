/*
 * Reads and writes the text of line edits and labels and finds controls by name, so windows can
 * reach their own controls and those of other windows.
 */
#include "app/ControlText.h"

#include <QLabel>
#include <QLineEdit>

namespace ControlText {

QString of(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

void set(QWidget* control, const QString& text)
{
    // A control of any other kind is left unchanged.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

QWidget* own(const QWidget* window, const QString& name)
{
    // The search covers all descendants, including controls of dialogs parented to this window.
    // Comparing each control's top-level window with `window` keeps only its own; the first match
    // in search order is returned.
    for (QWidget* control : window->findChildren<QWidget*>(name)) {
        if (control->window() == window)
            return control;
    }
    return nullptr;
}

QString named(const QWidget* window, const QString& name)
{
    // Does not filter by top-level window, and only edits and labels count. The first one whose
    // name matches, letter case aside, gives the text.
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if ((qobject_cast<const QLineEdit*>(control) || qobject_cast<const QLabel*>(control)) &&
            control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return of(control);
    }
    return {};
}

} // namespace ControlText
