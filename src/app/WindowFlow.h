#pragma once

#include <QApplication>
#include <QWidget>

// How the program's long-lived windows hand over to each other: the caller shows the
// target, then hides itself. Windows find each other by their start-up names.
namespace WindowFlow {

// The start-up window named `name` (frmAvvio, frmStudenti...), or nullptr when the program
// has none.
template <class Window = QWidget>
Window* find(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            if (auto* window = qobject_cast<Window*>(widget))
                return window;
        }
    }
    return nullptr;
}

// Shows `target` and hides `current`; nothing happens when there is no target.
void moveTo(QWidget* target, QWidget* current);
void moveTo(const QString& targetName, QWidget* current);

// What closing an application window does: the launcher comes back, the window goes.
void returnToLauncher(QWidget* current);

// Ends the program.
void endProgram();

} // namespace WindowFlow
