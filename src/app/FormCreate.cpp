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

void prepareFixed(QWidget* window)
{
    prepare(window);
    const Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window->setFixedSize(window->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

} // namespace FormCreate
