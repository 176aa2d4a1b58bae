#pragma once

#include "print/ReportTemplate.h"

#include <QDialog>

#include <memory>

namespace Ui {
class DocumentWindow;
}

// A small modal window that produces one document from its own template: instructions,
// "Annulla", and the button that previews or prints. Each document gets a fresh window, so
// it starts from the untouched template. The window closes once the document is done.
class DocumentWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Output { Preview, Print };

    struct Texts
    {
        QString name;         // the window's objectName, e.g. frmStampaStudenti
        QString caption;      // the window's title
        QString instructions; // what the operation does
        QString action;       // the text of btnStampa
        // The warning shown when the document fails, after which the window closes; without
        // one a failure shows its own text and the window stays as it was.
        QString failure;
    };

    ~DocumentWindow() override;
    Ui::DocumentWindow* ui() const { return m_ui.get(); }

protected:
    DocumentWindow(QWidget* parent, Output output, ReportTemplate report, const Texts& texts);

    // Sets the page and fills the objects from the windows the document shows.
    virtual void fill(ReportTemplate& report) = 0;

private:
    void btnStampaClick();

    std::unique_ptr<Ui::DocumentWindow> m_ui;
    Output m_output;
    ReportTemplate m_report;
    QString m_failure;
};
