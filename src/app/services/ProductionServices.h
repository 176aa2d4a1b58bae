#pragma once

#include "app/services/Services.h"

// The services as the running program uses them: Qt's dialogs, the desktop's shell, the
// system camera and clock.
class ProductionServices : public Services
{
public:
    Answer message(QWidget* parent, MessageKind kind, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filters) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filters,
                         const QString& defaultName) override;
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void preview(QWidget* parent, QPrinter& printer, const std::function<void(QPrinter*)>& paint,
                 const std::function<bool(QWidget*)>& print) override;
    void open(const QUrl& url) override;
    std::unique_ptr<FrameSource> camera() override;
    QDate today() override;
};
