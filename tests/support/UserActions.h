#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// What a user does with the keyboard and mouse, for tests that drive windows.
namespace UserActions {

// Types `text` into the focused `widget` key by key (also letters beyond ASCII).
inline void type(QWidget* widget, const QString& text)
{
    for (QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Gives `field` the focus, empties it and types `text`, as a user clicking into it would.
inline void fill(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    type(field, text);
}

inline void pressEnter(QWidget* widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
}

// The mouse moving over `widget` with no button held, as a hover hint needs it.
inline void hover(QWidget* widget)
{
    const QPoint at(3, 3);
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Runs `act` on the modal window that the next exec() shows, once it is up and active, as a
// user meets it (on a busy machine the activation can come a moment after the show). Gives
// up waiting after a few seconds, so a window that never shows fails the test instead of
// hanging it.
inline void whenModal(std::function<void(QWidget*)> act, int triesLeft = 500)
{
    QTimer::singleShot(10, [act, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (modal->isActiveWindow() || triesLeft == 0)) {
            act(modal);
            return;
        }
        if (modal)
            modal->activateWindow();
        if (triesLeft > 0)
            whenModal(act, triesLeft - 1);
    });
}

// The control named `name` of `window`, found as a test finds it; a missing control stops
// the test run with its name.
template <class Control = QWidget>
Control* control(const QWidget* window, const QString& name)
{
    auto* found = window->findChild<Control*>(name);
    if (!found)
        qFatal("no control %s in %s", qPrintable(name), qPrintable(window->objectName()));
    return found;
}

} // namespace UserActions
