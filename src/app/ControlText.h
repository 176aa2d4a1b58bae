#pragma once

#include <QString>

class QWidget;

// The text a control shows, an edit field or a label: how windows read and fill their own
// record controls and each other's.
namespace ControlText {

// Empty for a control of another kind.
QString of(const QWidget* control);
void set(QWidget* control, const QString& text);

// `window`'s own control named `name`, not one of a window inside it (such as a dialog it
// opened); nullptr when there is none.
QWidget* own(const QWidget* window, const QString& name);

// The text of `window`'s control named `name`, letter case aside; empty when it has none.
QString named(const QWidget* window, const QString& name);

} // namespace ControlText
