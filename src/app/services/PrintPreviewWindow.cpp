/*
 * Builds a modal, maximised print preview: a toolbar of five actions above a QPrintPreviewWidget
 * that shows the printer's pages. The widget asks paint to draw the pages on the printer whenever
 * it needs them. The zoom actions scale the view by a fixed step, full screen switches between
 * full-screen and maximised, and close rejects. Print calls the print callback with the preview as
 * parent and accepts only when it returns true, so a cancelled print dialog leaves the preview
 * open.
 */
#include "app/services/PrintPreviewWindow.h"

#include "app/FormCreate.h"

#include <QAction>
#include <QIcon>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Each zoom step enlarges or reduces the pages by a quarter.
constexpr double ZoomStep = 1.25;
} // namespace

PrintPreviewWindow::PrintPreviewWindow(QWidget* parent, QPrinter& printer,
                                       const std::function<void(QPrinter*)>& paint,
                                       const std::function<bool(QWidget*)>& print)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_view(new QPrintPreviewWidget(&printer, this)), m_print(print)
{
    setObjectName(QStringLiteral("frmAnteprima"));
    setWindowTitle(QStringLiteral(" Anteprima di stampa"));
    setModal(true);

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("tbAnteprima"));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tools->setIconSize({32, 32});
    tools->setMovable(false);
    tools->setFloatable(false);
    QAction* cmdStampa = addTool(tools, QStringLiteral("cmdStampa"), QStringLiteral("Stampa"),
                                 QStringLiteral("tb-stampa"), QKeySequence::Print);
    tools->addSeparator();
    QAction* cmdIngrandisci =
        addTool(tools, QStringLiteral("cmdIngrandisci"), QStringLiteral("Ingrandisci"),
                QStringLiteral("tb-zoom"), QKeySequence::ZoomIn);
    QAction* cmdRiduci = addTool(tools, QStringLiteral("cmdRiduci"), QStringLiteral("Riduci"),
                                 QStringLiteral("tb-riduci"), QKeySequence::ZoomOut);
    tools->addSeparator();
    QAction* cmdSchermoIntero =
        addTool(tools, QStringLiteral("cmdSchermoIntero"), QStringLiteral("Schermo intero"),
                QStringLiteral("tb-schermo-intero"), QKeySequence::FullScreen);
    // Checkable, so each trigger flips its state and toggled passes the new state to
    // cmdSchermoInteroToggled.
    cmdSchermoIntero->setCheckable(true);
    QAction* cmdChiudi = addTool(tools, QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"),
                                 QStringLiteral("tb-esci"), QKeySequence());

    // The pages as printed, one under the other, at 100 %.
    m_view->setObjectName(QStringLiteral("prvPagine"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, paint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);

    connect(cmdStampa, &QAction::triggered, this, &PrintPreviewWindow::cmdStampaClick);
    // One zoom-in step from 100 % gives 125 %, and zoom-out divides by the same 1.25, so one step
    // each way returns to 100 %.
    connect(cmdIngrandisci, &QAction::triggered, m_view, [this] { m_view->zoomIn(ZoomStep); });
    connect(cmdRiduci, &QAction::triggered, m_view, [this] { m_view->zoomOut(ZoomStep); });
    connect(cmdSchermoIntero, &QAction::toggled, this,
            &PrintPreviewWindow::cmdSchermoInteroToggled);
    // reject closes the dialog and ends the exec in ProductionServices::preview without printing.
    connect(cmdChiudi, &QAction::triggered, this, &QDialog::reject);

    FormCreate::maximise(this, parent);
}

QAction* PrintPreviewWindow::addTool(QToolBar* tools, const QString& name, const QString& text,
                                     const QString& icon, const QKeySequence& shortcut)
{
    QAction* action =
        tools->addAction(QIcon(QStringLiteral(":/artwork/%1.svg").arg(icon)), text);
    action->setObjectName(name);
    action->setToolTip(text);
    // An empty QKeySequence, as passed for Chiudi, leaves the action without a shortcut.
    action->setShortcut(shortcut);
    return action;
}

void PrintPreviewWindow::cmdStampaClick()
{
    if (m_print(this))
        accept();
}

void PrintPreviewWindow::cmdSchermoInteroToggled(bool on)
{
    if (on)
        showFullScreen();
    else
        showMaximized();
}
