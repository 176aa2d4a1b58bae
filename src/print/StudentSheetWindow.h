#pragma once

#include "print/DocumentWindow.h"

// The student sheet of the record the student card shows, as it is on screen (saved or
// not), with the card's photo. Opened from the card's preview and print buttons.
class StudentSheetWindow : public DocumentWindow
{
    Q_OBJECT
protected:
    StudentSheetWindow(QWidget* parent, Output output, const Texts& texts);

    void showEvent(QShowEvent* event) override;
    void fill(ReportTemplate& report) override;

private:
    void FormShow();
};

class TfrmAnteprimaStudenti : public StudentSheetWindow
{
    Q_OBJECT
public:
    explicit TfrmAnteprimaStudenti(QWidget* parent = nullptr);
};

class TfrmStampaStudenti : public StudentSheetWindow
{
    Q_OBJECT
public:
    explicit TfrmStampaStudenti(QWidget* parent = nullptr);
};
