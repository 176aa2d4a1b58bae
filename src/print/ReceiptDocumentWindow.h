#pragma once

#include "print/DocumentWindow.h"

// The receipt that the receipt window shows, in both copies, with the logo of Logo.bmp.
// Opened from the receipt window's preview and print buttons. A failure is not caught: it
// shows its own text and the window stays open.
class ReceiptDocumentWindow : public DocumentWindow
{
    Q_OBJECT
protected:
    ReceiptDocumentWindow(QWidget* parent, Output output, const Texts& texts);

    void showEvent(QShowEvent* event) override;
    void fill(ReportTemplate& report) override;

private:
    void FormShow();
};

class TfrmAnteprimaRic : public ReceiptDocumentWindow
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaRic(QWidget* parent = nullptr);
};

class TfrmStampaRic : public ReceiptDocumentWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaRic(QWidget* parent = nullptr);
};
