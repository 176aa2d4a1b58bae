/*
 * Reports any exception that escapes an event handler in a message box showing the error's text,
 * then lets the program go on. It also loads the toolkit's Italian translation catalogue into the
 * application.
 */
#include "app/Application.h"

#include "app/services/Services.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        // Every event goes through here, so an exception thrown by any handler is caught before it
        // leaves the event loop.
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Messages::error(nullptr, QString::fromUtf8(error.what()));
    } catch (...) {
        Messages::error(nullptr, QStringLiteral("Errore imprevisto."));
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

bool installToolkitTranslations(QCoreApplication& app)
{
    // "qt_it" gathers the catalogues of every toolkit module (base, multimedia...).
    auto* toolkit = new QTranslator(&app);
    if (!toolkit->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qt"),
                       QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load is never installed, so it is freed here rather than
        // kept until the application ends.
        delete toolkit;
        return false;
    }
    return QCoreApplication::installTranslator(toolkit);
}
