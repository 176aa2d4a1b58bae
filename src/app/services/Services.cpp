/*
 * Holds the process-wide services and the free helpers that route through them. current returns
 * the installed double if one is set, and otherwise a production instance created on first use.
 * install swaps that pointer without taking ownership. The message, shell and clock helpers each
 * forward to whatever current returns at the moment of the call.
 */
#include "app/services/Services.h"

#include "app/services/ProductionServices.h"

#include <QUrlQuery>

namespace {
Services* g_installed = nullptr;
} // namespace

Services& Services::current()
{
    static ProductionServices production;
    // The pointer is read again on every call, so installing or removing a double takes effect
    // from the next call on.
    return g_installed ? *g_installed : production;
}

void Services::install(Services* services)
{
    g_installed = services;
}

namespace Messages {

const QString archiveUnavailable =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                   "installazione del programma.");

void warning(QWidget* parent, const QString& text)
{
    Services::current().message(parent, Services::MessageKind::Warning, text);
}

void error(QWidget* parent, const QString& text)
{
    Services::current().message(parent, Services::MessageKind::Error, text);
}

void information(QWidget* parent, const QString& text)
{
    Services::current().message(parent, Services::MessageKind::Information, text);
}

bool question(QWidget* parent, const QString& text)
{
    // Only Yes gives true; No and any other answer give false.
    return Services::current().message(parent, Services::MessageKind::Question, text) ==
           Services::Answer::Yes;
}

void plain(QWidget* parent, const QString& text)
{
    Services::current().message(parent, Services::MessageKind::Plain, text);
}

} // namespace Messages

namespace TMisc {

void Open(const QUrl& url)
{
    Services::current().open(url);
}

void OpenPath(const QString& path)
{
    // The local path becomes a file: URL, so the shell opens the document rather than treating the
    // path as a web address.
    Open(QUrl::fromLocalFile(path));
}

void OpenMail(const QString& address, const QString& subject, const QString& body)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    // Percent-encoded so that "&", "=", "+" and "#" in a text cannot split the address.
    auto encoded = [](const QString& text) {
        return QString::fromLatin1(QUrl::toPercentEncoding(text));
    };
    // An empty subject or body adds no query item.
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), encoded(subject));
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), encoded(body));
    url.setQuery(query);
    Open(url);
}

} // namespace TMisc

namespace Clock {

QDate today()
{
    return Services::current().today();
}

} // namespace Clock
