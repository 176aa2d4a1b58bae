#include "app/services/PrintPreviewWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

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

    QAction* actStampa = makeAction(QStringLiteral("cmdStampa"), QStringLiteral("Stampa"),
                                   QStringLiteral("tb-stampa"), QKeySequence::Print);
    QAction* actIngrandisci =
        makeAction(QStringLiteral("cmdIngrandisci"), QStringLiteral("Ingrandisci"),
                  QStringLiteral("tb-zoom"), QKeySequence::ZoomIn);
    QAction* actRiduci = makeAction(QStringLiteral("cmdRiduci"), QStringLiteral("Riduci"),
                                   QStringLiteral("tb-riduci"), QKeySequence::ZoomOut);
    QAction* actSchermoIntero =
        makeAction(QStringLiteral("cmdSchermoIntero"), QStringLiteral("Schermo intero"),
                  QStringLiteral("tb-schermo-intero"), QKeySequence::FullScreen);
    actSchermoIntero->setCheckable(true);
    QAction* actChiudi = makeAction(QStringLiteral("cmdChiudi"), QStringLiteral("Chiudi"),
                                   QStringLiteral("tb-esci"), QKeySequence());
    tools->addAction(actStampa);
    tools->addSeparator();
    tools->addAction(actIngrandisci);
    tools->addAction(actRiduci);
    tools->addSeparator();
    tools->addAction(actSchermoIntero);
    tools->addAction(actChiudi);

    m_view->setObjectName(QStringLiteral("prvPagine"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    // The widget offers its own context menu on nothing: keep the view read-only.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [paint](QPrinter* target) { paint(target); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_view, 1);

    connect(actStampa, &QAction::triggered, this, &PrintPreviewWindow::cmdStampaClick);
    connect(actIngrandisci, &QAction::triggered, m_view, [this] { m_view->zoomIn(1.25); });
    connect(actRiduci, &QAction::triggered, m_view, [this] { m_view->zoomOut(1.25); });
    connect(actSchermoIntero, &QAction::toggled, this,
            &PrintPreviewWindow::cmdSchermoInteroToggled);
    connect(actChiudi, &QAction::triggered, this, &QDialog::reject);

    // The whole screen even where no window manager maximises windows.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

QAction* PrintPreviewWindow::makeAction(const QString& name, const QString& text,
                                       const QString& icon, const QKeySequence& shortcut)
{
    auto* action = new QAction(QIcon(QStringLiteral(":/artwork/%1.svg").arg(icon)), text, this);
    action->setObjectName(name);
    action->setToolTip(text);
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
