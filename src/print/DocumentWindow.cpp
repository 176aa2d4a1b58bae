/*
 * Implements the shared document window: the constructor applies the per-document texts and icon
 * and wires both buttons, and btnStampaClick runs the subclass fill on the owned template,
 * prepares it with today's date and then previews or prints it.
 */
#include "print/DocumentWindow.h"

#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "print/ReportOutput.h"
#include "ui_DocumentWindow.h"

DocumentWindow::DocumentWindow(QWidget* parent, Output output, ReportTemplate report,
                               const Texts& texts)
    : QDialog(parent), m_ui(new Ui::DocumentWindow), m_output(output), m_report(std::move(report)),
      m_failure(texts.failure)
{
    m_ui->setupUi(this);
    setObjectName(texts.name);
    setWindowTitle(texts.caption);
    m_ui->lblIstruzioni->setText(texts.instructions);
    m_ui->btnStampa->setText(texts.action);
    m_ui->icoIstruzioni->setSource(output == Output::Preview
                                       ? QStringLiteral(":/artwork/tb-anteprima.svg")
                                       : QStringLiteral(":/artwork/tb-stampa.svg"));
    FormCreate::prepareFixed(this, parent);
    connect(m_ui->btnStampa, &QPushButton::clicked, this, &DocumentWindow::btnStampaClick);
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &QWidget::close);
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::btnStampaClick()
{
    // The template is filled in place, so each fill must reset what it changes. Without a failure
    // text the exception's own message is shown and the window stays open for another try; with
    // one, the warning is shown and the window closes, as on success.
    try {
        fill(m_report);
        m_report.PrepareReport(Clock::today());
        if (m_output == Output::Preview)
            ShowReport(this, m_report);
        else
            Print(this, m_report);
    } catch (const std::exception& failure) {
        if (m_failure.isEmpty()) {
            Messages::error(this, QString::fromUtf8(failure.what()));
            return;
        }
        Messages::warning(this, m_failure);
    }
    close();
}
