#include "app/widgets/ScreenPicture.h"

#include "app/widgets/Picture.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace {

// Closes the window on a left click released over the watched panel.
class ClickCloses : public QObject
{
public:
    ClickCloses(QDialog* window, QWidget* panel) : QObject(window), m_window(window), m_panel(panel)
    {
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_panel && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (m_window && m_window->isVisible())
                m_window->close();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QDialog> m_window;
    QPointer<QWidget> m_panel;
};

} // namespace

namespace ScreenPicture {

void closeOnClick(QDialog* window, QWidget* panel, Picture* picture)
{
    new ClickCloses(window, panel);
    // A click on the picture also reaches the panel beneath it; closing once is enough.
    QObject::connect(picture, &Picture::clicked, window, [window] {
        if (window->isVisible())
            window->close();
    });
}

QSize area(const QWidget* window)
{
    const QScreen* shownOn = window->screen();
    if (!shownOn)
        return {};
    const QRect screen = shownOn->availableGeometry();
    return {screen.width() - 60, screen.height() - 90};
}

void fit(const QWidget* window, QWidget* panel, QWidget* picture)
{
    const QSize frame = area(window);
    if (frame.isEmpty())
        return;
    // The window's layout keeps the panel centred.
    panel->setFixedSize(frame);
    picture->setGeometry(QRect(QPoint(0, 0), frame));
}

} // namespace ScreenPicture
