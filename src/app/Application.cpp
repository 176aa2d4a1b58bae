#include "app/Application.h"

#include "app/services/Services.h"

#include <exception>

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Messages::error(nullptr, QString::fromUtf8(error.what()));
    } catch (...) {
        Messages::error(nullptr, QStringLiteral("Errore imprevisto."));
    }
    return false;
}
