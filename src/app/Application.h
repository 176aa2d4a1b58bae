#pragma once

#include <QApplication>

// The program's application object. An error that a window's handler does not catch ends
// in the general error report, a message box with the error's own text, after which the
// program goes on and the window keeps its state.
class Application : public QApplication
{
    Q_OBJECT
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
