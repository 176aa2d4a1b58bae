/*
 * A menu that asks for a four-digit year and hands the receipt window that year's archive.
 * FormShow fills in the current year and sets lblMemory to "avvio". "Apri" sets the receipt
 * window's file and title, switches lblMemory to "ricevute" and closes. The close event then reads
 * lblMemory to choose the next window, so any other close, by "Esci" or the title bar, returns to
 * the launcher.
 */
#include "receipts/TfrmMenuRicevute.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/TfrmGuida.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "common/TextField.h"
#include "app/DigitKeys.h"
#include "receipts/ReceiptArchive.h"
#include "receipts/TfrmRicevuta.h"
#include "ui_TfrmMenuRicevute.h"
#include "ui_TfrmRicevuta.h"

#include <QCloseEvent>

namespace {

const QString kToLauncher = QStringLiteral("avvio");
const QString kToReceipts = QStringLiteral("ricevute");

} // namespace

TfrmMenuRicevute::TfrmMenuRicevute(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::TfrmMenuRicevute)
{
    m_ui->setupUi(this);
    FormCreate();

    // The filter lets txtAnnoPreventiviKeyDown see each key press before the box does.
    m_ui->txtAnnoPreventivi->installEventFilter(this);
    connect(m_ui->btnApriPreventivi, &QPushButton::clicked, this,
            &TfrmMenuRicevute::btnApriPreventiviClick);
    connect(m_ui->imgGuida, &Picture::clicked, this, &TfrmMenuRicevute::imgGuidaClick);
    connect(m_ui->imgEsci, &Picture::clicked, this, &TfrmMenuRicevute::imgEsciClick);
}

TfrmMenuRicevute::~TfrmMenuRicevute() = default;

void TfrmMenuRicevute::FormCreate()
{
    FormCreate::prepare(this);
    FormCreate::maximise(this);
    // With at most four characters, the size check in btnApriPreventiviClick catches only years
    // that are too short.
    m_ui->txtAnnoPreventivi->setMaxLength(4);
    FieldConventions::enterMovesTo(m_ui->txtAnnoPreventivi, m_ui->btnApriPreventivi);
    FieldConventions::buttonsPressedByEnter({m_ui->btnApriPreventivi});
}

void TfrmMenuRicevute::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmMenuRicevute::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

bool TfrmMenuRicevute::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtAnnoPreventivi && event->type() == QEvent::KeyPress)
        return txtAnnoPreventiviKeyDown(static_cast<const QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

void TfrmMenuRicevute::FormShow()
{
    m_ui->txtAnnoPreventivi->setText(
        QStringLiteral("%1").arg(Clock::today().year(), 4, 10, QLatin1Char('0')));
    // Resets the route on every showing, so that a close without "Apri" goes back to the launcher.
    m_ui->lblMemory->setText(kToLauncher);
    m_ui->txtAnnoPreventivi->setFocus();
}

void TfrmMenuRicevute::FormClose()
{
    const QString next = TextField::trimmed(m_ui->lblMemory->text());
    // Any text other than the two routes leaves the window closed without opening another.
    if (next == kToLauncher)
        WindowFlow::returnToLauncher(this);
    else if (next == kToReceipts)
        WindowFlow::moveTo(QStringLiteral("frmRicevuta"), this);
}

// Enter goes on to "Apri" (set up with the window); the box takes digits only.
bool TfrmMenuRicevute::txtAnnoPreventiviKeyDown(const QKeyEvent& key)
{
    return DigitKeys::swallowed(key);
}

void TfrmMenuRicevute::btnApriPreventiviClick()
{
    const QString year = m_ui->txtAnnoPreventivi->text();
    // Only the length is checked here: "99" is refused, while "0099" passes.
    if (year.size() != 4) {
        Messages::warning(this, QStringLiteral("Attenzione: indicare l'anno solare utilizzando "
                                               "quattro cifre."));
        m_ui->txtAnnoPreventivi->setFocus();
        return;
    }
    // The receipt window's labels are set only when that window is found; lblMemory is still
    // switched, so the close moves to frmRicevuta either way.
    if (auto* receipts = WindowFlow::find<TfrmRicevuta>(QStringLiteral("frmRicevuta"))) {
        receipts->ui()->lblFile->setText(ReceiptArchive::pathForYear(year));
        receipts->setWindowTitle(QStringLiteral(" Orvanta - Archivio ricevute anno ") +
                                 TextField::trimmed(year));
    }
    // This must come before close(), because FormClose reads lblMemory while closing.
    m_ui->lblMemory->setText(kToReceipts);
    close();
}

void TfrmMenuRicevute::imgGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::EmissioneRicevute);
}

void TfrmMenuRicevute::imgEsciClick()
{
    close();
}
