#pragma once

#include "common/FixedRecordFile.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class FrameSource;

// Every contact of the windows with the platform: message boxes, file dialogs, the print
// dialog and preview, the shell, the camera and the clock. Windows call the free functions
// below; tests install a scripted double in place of the production implementation.
class Services
{
public:
    enum class MessageKind { Warning, Error, Information, Question, Plain };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Services() = default;

    virtual Answer message(QWidget* parent, MessageKind kind, const QString& text) = 0;
    // An empty name when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filters) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filters,
                                 const QString& defaultName) = 0;
    // The print dialog on `printer`; false when the user cancels or there is no printer.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // The modal print preview of `printer`'s pages, which `paint` draws on the printer it is
    // given. Its print button calls `print` with the preview as parent; the preview closes
    // when `print` returns true (it printed) and stays when it returns false (cancelled).
    virtual void preview(QWidget* parent, QPrinter& printer,
                         const std::function<void(QPrinter*)>& paint,
                         const std::function<bool(QWidget*)>& print) = 0;
    // The shell's "open" on a file, a web address or a mailto: address; failures are ignored.
    virtual void open(const QUrl& url) = 0;
    virtual std::unique_ptr<FrameSource> camera() = 0;
    virtual QDate today() = 0;

    static Services& current();
    // Installs `services` (not owned) in place of the production ones; nullptr restores them.
    static void install(Services* services);
};

// The five kinds of message box, each showing only its text.
namespace Messages {
// Warning: OK and Cancel; which one is pressed makes no difference.
void warning(QWidget* parent, const QString& text);
void error(QWidget* parent, const QString& text);
void information(QWidget* parent, const QString& text);
// Question: Yes and No; true only for Yes.
bool question(QWidget* parent, const QString& text);
// Plain: no icon, OK only.
void plain(QWidget* parent, const QString& text);

// The error for an archive or file that cannot be used.
extern const QString archiveUnavailable;

// Runs one user action on an archive; when the archive cannot be used the action stops and
// the archive message is shown in a box of `kind`. False when it stopped so.
template <class Action>
bool withArchive(QWidget* parent, Services::MessageKind kind, Action&& action)
{
    try {
        action();
        return true;
    } catch (const ArchiveError&) {
        Services::current().message(parent, kind, archiveUnavailable);
        return false;
    }
}
} // namespace Messages

// Hands a document, a web address or an e-mail address to the shell.
namespace TMisc {
void Open(const QUrl& url);
void OpenPath(const QString& path);
void OpenMail(const QString& address, const QString& subject = {}, const QString& body = {});
} // namespace TMisc

namespace Clock {
QDate today();
} // namespace Clock
