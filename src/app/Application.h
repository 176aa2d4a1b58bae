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

// Loads the toolkit's own Italian texts (message-box buttons, file, print and preview
// dialogs) into `app`, from the toolkit's translations folder. False when they are missing:
// the program then goes on with the toolkit's English texts.
bool installToolkitTranslations(QCoreApplication& app);
