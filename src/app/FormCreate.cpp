/*
 * Prepares windows at creation: prepare reapplies the regional formats and lets the style sheet
 * paint the background; prepareFixed adds a title bar without buttons, a locked size and centring;
 * maximise sizes a window to a screen's free area, then maximises it.
 */
#include "app/FormCreate.h"

#include "common/Regional.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace FormCreate {

void prepare(QWidget* window)
{
    Regional::apply();
    window->setAttribute(Qt::WA_StyledBackground);
}

void prepareFixed(QWidget* window, const QWidget* centreOn)
{
    prepare(window);
    // Keeps only the window's kind from its flags, so the title bar built from the hints below
    // shows no buttons.
    const Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setFixedSize(window->size());
    QPoint centre;
    if (centreOn)
        centre = centreOn->frameGeometry().center();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        centre = screen->availableGeometry().center();
    else
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(centre);
    window->move(frame.topLeft());
}

void maximise(QWidget* window, const QWidget* onScreenOf)
{
    if (const QScreen* screen = onScreenOf ? onScreenOf->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->setWindowState(Qt::WindowMaximized);
}

} // namespace FormCreate
