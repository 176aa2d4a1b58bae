/*
 * Implements the services with Qt's own dialogs and desktop services: message boxes, file dialogs,
 * the print dialog and preview, URL opening, the default camera and the system date. Each message
 * box, print dialog and preview is a local object, run modally and destroyed before its call
 * returns.
 */
#include "app/services/ProductionServices.h"

#include "app/services/CameraFrameSource.h"
#include "app/services/PrintPreviewWindow.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

Services::Answer ProductionServices::message(QWidget* parent, MessageKind kind,
                                             const QString& text)
{
    QMessageBox box(parent);
    box.setText(text);
    // A single space as title leaves the title bar visually blank.
    box.setWindowTitle(QStringLiteral(" "));
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageKind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    // Buttons depend on the kind: Question gets Yes and No with Yes as default, Plain gets OK
    // only, and the other three kinds get OK and Cancel with OK as default.
    if (kind == MessageKind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (kind == MessageKind::Plain) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    // Ok and any result not listed above are reported as Answer::Ok.
    default:
        return Answer::Ok;
    }
}

QString ProductionServices::openFileName(QWidget* parent, const QString& title,
                                         const QString& filters)
{
    // An empty directory argument lets the dialog start in its own default folder.
    return QFileDialog::getOpenFileName(parent, title, QString(), filters);
}

QString ProductionServices::saveFileName(QWidget* parent, const QString& title,
                                         const QString& filters, const QString& defaultName)
{
    return QFileDialog::getSaveFileName(parent, title, defaultName, filters);
}

bool ProductionServices::choosePrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    // Only an accepted dialog counts; the choices made in it are applied to printer.
    return dialog.exec() == QDialog::Accepted;
}

void ProductionServices::preview(QWidget* parent, QPrinter& printer,
                                 const std::function<void(QPrinter*)>& paint,
                                 const std::function<bool(QWidget*)>& print)
{
    // The window lives on the stack, so returning from exec destroys it together with its preview
    // widget.
    PrintPreviewWindow window(parent, printer, paint, print);
    window.exec();
}

void ProductionServices::open(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

std::unique_ptr<FrameSource> ProductionServices::camera()
{
    return std::make_unique<CameraFrameSource>();
}

QDate ProductionServices::today()
{
    return QDate::currentDate();
}
