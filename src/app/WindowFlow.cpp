#include "app/WindowFlow.h"

namespace WindowFlow {

void moveTo(QWidget* target, QWidget* current)
{
    if (!target)
        return;
    target->show();
    target->raise();
    target->activateWindow();
    current->hide();
}

void moveTo(const QString& targetName, QWidget* current)
{
    moveTo(find(targetName), current);
}

void returnToLauncher(QWidget* current)
{
    moveTo(QStringLiteral("frmAvvio"), current);
}

void endProgram()
{
    // The windows are hidden, not closed: each application window has already saved what it
    // keeps when it was closed, and closing them now would run their hand-overs again.
    QApplication::quit();
}

} // namespace WindowFlow
