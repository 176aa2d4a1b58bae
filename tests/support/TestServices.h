#pragma once

#include "app/services/FrameSource.h"
#include "app/services/Services.h"

#include <QList>
#include <QPrinter>
#include <QStringList>

// The scripted stand-in for the platform: it records every message, URL and print instead
// of showing or doing it, and gives the answers a test lines up. Installed for its lifetime.
class TestServices : public Services
{
public:
    struct Message
    {
        MessageKind kind;
        QString text;
    };

    TestServices() { Services::install(this); }
    ~TestServices() override { Services::install(nullptr); }

    // Answers for the next message boxes, in order; once used up, OK (Yes for questions).
    QList<Answer> nextAnswers;
    // Names returned by the next file dialogs, in order; once used up, "" (cancelled).
    QStringList nextFileNames;
    // Where the print dialog sends the pages; empty means the user cancels the dialog.
    QString printToPdf;
    // Whether the user presses print in the preview (after the preview drew its pages into
    // printToPdf, which the print then replaces).
    bool printFromPreview = false;
    // What the camera gives; nullptr means a machine without a camera.
    std::function<std::unique_ptr<FrameSource>()> cameraFactory;
    QDate todayIs = QDate(2024, 3, 5);

    QList<Message> messages;
    QList<QUrl> opened;
    QStringList fileDialogTitles;
    int printDialogs = 0;
    int previews = 0;

    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }
    MessageKind lastKind() const { return messages.last().kind; }

    Answer message(QWidget*, MessageKind kind, const QString& text) override
    {
        messages.append({kind, text});
        if (!nextAnswers.isEmpty())
            return nextAnswers.takeFirst();
        return kind == MessageKind::Question ? Answer::Yes : Answer::Ok;
    }
    QString openFileName(QWidget*, const QString& title, const QString&) override
    {
        fileDialogTitles << title;
        return nextFileNames.isEmpty() ? QString() : nextFileNames.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& title, const QString&, const QString&) override
    {
        fileDialogTitles << title;
        return nextFileNames.isEmpty() ? QString() : nextFileNames.takeFirst();
    }
    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        ++printDialogs;
        if (printToPdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
        return true;
    }
    void preview(QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                 const std::function<bool(QWidget*)>& print) override
    {
        ++previews;
        if (!printToPdf.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printToPdf);
            paint(&printer);
        }
        if (printFromPreview)
            print(nullptr);
    }
    void open(const QUrl& url) override { opened << url; }
    std::unique_ptr<FrameSource> camera() override
    {
        return cameraFactory ? cameraFactory() : std::make_unique<NoCamera>();
    }
    QDate today() override { return todayIs; }

private:
    class NoCamera : public FrameSource
    {
    public:
        bool available() const override { return false; }
        void start() override {}
        void stop() override {}
        bool active() const override { return false; }
    };
};
