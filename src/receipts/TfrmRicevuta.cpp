/*
 * The main receipt window: one receipt on screen, backed by the yearly archive whose path lblFile
 * holds. lblPosizione holds the 1-based position of the receipt on screen, or is empty for a
 * receipt not yet saved. Navigation fills it in, "Nuovo" and "Duplica" clear it, and "Salva"
 * overwrites the receipt at that position or appends a new one and shows where it went. m_fields
 * binds each field of ReceiptRecord::layout to its control by index. The payee lines come from the
 * settings on every show and are written back on close.
 */
#include "receipts/TfrmRicevuta.h"

#include "app/ControlText.h"
#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/TfrmGuida.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "common/Regional.h"
#include "common/TextField.h"
#include "export/TfrmExpRic.h"
#include "print/ReceiptDocumentWindow.h"
#include "app/DigitKeys.h"
#include "receipts/ReceiptArchive.h"
#include "receipts/ReceiptEntry.h"
#include "receipts/ReceiptNumbering.h"
#include "receipts/ReceiptSettings.h"
#include "receipts/TfrmLogo.h"
#include "receipts/TfrmNumerazione.h"
#include "receipts/TfrmTrovaRic.h"
#include "students/TfrmImportaStudenti.h"
#include "ui_TfrmNumerazione.h"
#include "ui_TfrmRicevuta.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <functional>

namespace {

using Kind = Services::MessageKind;

const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna ricevuta.");

// Applied to trimmed text, so a field holding only spaces fails.
bool filled(const QString& text)
{
    return !text.isEmpty();
}

// The checks of "Salva", in the order they are made on the trimmed text of their field.
struct Check
{
    // A pointer to a member of the generated Ui class, so the table names a control without a
    // window instance; cmdSalvaClick resolves it against m_ui.
    QLineEdit* Ui::TfrmRicevuta::*field;
    bool (*passes)(const QString&);
    const char* warning;
};
// The first failing entry stops the save, so order matters. The date is checked for presence
// before DataValida, so an empty date gets the "indicate the date" warning and not the "date does
// not exist" one.
const Check kChecks[] = {
    {&Ui::TfrmRicevuta::txtNumRic, filled,
     "Attenzione: per salvare la scheda è necessario indicare il numero progressivo della "
     "ricevuta."},
    {&Ui::TfrmRicevuta::txtData, filled,
     "Attenzione: per salvare la scheda è necessario indicare la data di emissione della "
     "ricevuta."},
    {&Ui::TfrmRicevuta::txtData, DataValida,
     "Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
     "indicare una data valida nel formato gg/mm/anno."},
    {&Ui::TfrmRicevuta::txtPagatore01, filled,
     "Attenzione: per salvare la scheda è necessario indicare il nome del Pagatore."},
    {&Ui::TfrmRicevuta::txtCausale01, filled,
     "Attenzione: per salvare la scheda è necessario indicare la causale del pagamento."},
};

} // namespace

TfrmRicevuta::TfrmRicevuta(QWidget* parent) : QWidget(parent), m_ui(new Ui::TfrmRicevuta)
{
    m_ui->setupUi(this);
    FormCreate();

    const auto& layout = ReceiptRecord::layout;
    // Entry i of m_fields is the control named "txt" plus the name of layout field i, such as
    // "txtNumRic". MostraRicevuta and ricevutaCorrente depend on this index match.
    for (std::size_t i = 0; i < layout.fieldCount(); ++i) {
        m_fields << findChild<QWidget*>(QStringLiteral("txt") +
                                        QString::fromLatin1(layout.field(i).name));
    }

    // Enter moves along this ring in this order, so the amount follows the reasons and the cents
    // lead on to the first payee line.
    FieldConventions::enterRing({m_ui->txtNumRic, m_ui->txtData, m_ui->txtPagatore01,
                                 m_ui->txtPagatore02, m_ui->txtCausale01, m_ui->txtCausale02,
                                 m_ui->txtImporto, m_ui->txtCents, m_ui->txtRicevente01,
                                 m_ui->txtRicevente02, m_ui->txtRicevente03, m_ui->txtRicevente04});

    auto* hints = new StatusHints(m_ui->panInfo);
    const std::pair<QWidget*, const char*> hintTable[] = {
        {m_ui->cmdNuovo, "Prepara la schermata per l'emissione di una nuova ricevuta."},
        {m_ui->cmdDuplica, "Prepara la schermata per l'emissione di una nuova ricevuta "
                           "duplicando i dati correnti."},
        {m_ui->cmdSalva, "Salva o aggiorna la ricevuta corrente."},
        {m_ui->cmdTrova, "Trova una ricevuta in archivio."},
        {m_ui->cmdAnteprima, "Visualizza l'anteprima di stampa della ricevuta corrente."},
        {m_ui->cmdStampa, "Stampa la ricevuta corrente."},
        {m_ui->cmdPrimo, "Visualizza la prima ricevuta in archivio."},
        {m_ui->cmdIndietro, "Visualizza la ricevuta precedente in archivio."},
        {m_ui->cmdAvanti, "Visualizza la ricevuta successiva in archivio."},
        {m_ui->cmdUltimo, "Visualizza l'ultima ricevuta in archivio."},
        {m_ui->cmdEsporta, "Esporta l'archivio corrente in un foglio di lavoro di Microsoft "
                           "Excel."},
        {m_ui->cmdNumerazione, "Imposta il numero iniziale per la numerazione automatica delle "
                               "ricevute."},
        {m_ui->cmdGuida, "Visualizza la guida in linea sensibile al contesto."},
        {m_ui->cmdEsci, "Esci da questo ambiente di lavoro."},
        {m_ui->cmdLogo, "Carica il logo della Ditta del beneficiario."},
        {m_ui->impPagatore, "Importa i dati dall'archivio degli studenti."},
    };
    // Every control in the table is registered on the hints helper with its text, which is decoded
    // from UTF-8 because of its accented letters.
    for (const auto& [control, hint] : hintTable)
        hints->hint(control, QString::fromUtf8(hint));
    hints->background(
        {this, m_ui->panBody, m_ui->panContainer, m_ui->panToolbar, m_ui->bkgLettere});

    // Used for the Picture controls; cmdAnteprima and cmdStampa are push buttons and are connected
    // separately below.
    const auto onClick = [this](Picture* picture, void (TfrmRicevuta::*handler)()) {
        connect(picture, &Picture::clicked, this, handler);
    };
    onClick(m_ui->cmdNuovo, &TfrmRicevuta::cmdNuovoClick);
    onClick(m_ui->cmdDuplica, &TfrmRicevuta::cmdDuplicaClick);
    onClick(m_ui->cmdSalva, &TfrmRicevuta::cmdSalvaClick);
    onClick(m_ui->cmdPrimo, &TfrmRicevuta::cmdPrimoClick);
    onClick(m_ui->cmdIndietro, &TfrmRicevuta::cmdIndietroClick);
    onClick(m_ui->cmdAvanti, &TfrmRicevuta::cmdAvantiClick);
    onClick(m_ui->cmdUltimo, &TfrmRicevuta::cmdUltimoClick);
    // The export dialog lives on the stack and is destroyed as soon as exec returns.
    connect(m_ui->cmdEsporta, &Picture::clicked, this, [this] { TfrmExpRic(this).exec(); });
    onClick(m_ui->cmdNumerazione, &TfrmRicevuta::cmdNumerazioneClick);
    onClick(m_ui->cmdLogo, &TfrmRicevuta::cmdLogoClick);
    onClick(m_ui->cmdGuida, &TfrmRicevuta::cmdGuidaClick);
    onClick(m_ui->cmdEsci, &TfrmRicevuta::cmdEsciClick);
    connect(m_ui->cmdTrova, &Picture::clicked, this, [this] { SearchWindow::apri<TfrmTrovaRic>(this, QStringLiteral("ricevuta")); });
    connect(m_ui->impPagatore, &Picture::clicked, this, [this] { SearchWindow::apri<TfrmImportaStudenti>(this, QStringLiteral("ricevuta")); });
    connect(m_ui->cmdAnteprima, &QPushButton::clicked, this, &TfrmRicevuta::cmdAnteprimaClick);
    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &TfrmRicevuta::cmdStampaClick);

    // The amount boxes need their keys and the cents box its focus loss. The words box and its
    // background need their clicks, which the last branch of eventFilter takes.
    for (QObject* watched : std::initializer_list<QObject*>{m_ui->txtImporto, m_ui->txtCents,
                                                            m_ui->txtImpLettere, m_ui->bkgLettere})
        watched->installEventFilter(this);
}

TfrmRicevuta::~TfrmRicevuta() = default;

void TfrmRicevuta::FormCreate()
{
    FormCreate::prepare(this);
    FormCreate::maximise(this);
    const std::pair<QLineEdit*, int> maxLengths[] = {
        {m_ui->txtNumRic, 30},      {m_ui->txtData, 10},        {m_ui->txtRicevente01, 50},
        {m_ui->txtRicevente02, 50}, {m_ui->txtRicevente03, 50}, {m_ui->txtRicevente04, 50},
        {m_ui->txtPagatore01, 250}, {m_ui->txtPagatore02, 250}, {m_ui->txtCausale01, 250},
        {m_ui->txtCausale02, 250},  {m_ui->txtImporto, 8},      {m_ui->txtCents, 2},
    };
    for (const auto& [field, length] : maxLengths)
        field->setMaxLength(length);
}

void TfrmRicevuta::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmRicevuta::closeEvent(QCloseEvent* event)
{
    event->accept();
    FormClose();
}

bool TfrmRicevuta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->txtImporto) {
        if (event->type() == QEvent::KeyPress)
            return txtImportoKeyDown(static_cast<const QKeyEvent&>(*event));
        if (event->type() == QEvent::KeyRelease)
            txtImportoKeyUp();
    } else if (watched == m_ui->txtCents) {
        if (event->type() == QEvent::KeyPress)
            return txtCentsKeyDown(static_cast<const QKeyEvent&>(*event));
        if (event->type() == QEvent::KeyRelease)
            txtCentsKeyUp();
        if (event->type() == QEvent::FocusOut) {
            // Leaving the box for another control; not the window losing the activation.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                txtCentsExit();
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // The words label and the rectangle that holds it: the click is taken where it
        // lands, so that it does not travel on from the label to the rectangle.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left-button release inside the widget that was pressed counts, so a drag that
        // ends outside it does nothing.
        if (mouse->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) {
            txtImpLettereClick();
            // Consuming the click stops it from travelling on from the label to the rectangle
            // behind it and showing the message twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// An empty result means the receipt on screen is not in the archive, and cmdSalvaClick then
// appends it.
QString TfrmRicevuta::posizione() const
{
    return TextField::trimmed(m_ui->lblPosizione->text());
}

QString TfrmRicevuta::archivio() const
{
    return m_ui->lblFile->text();
}

void TfrmRicevuta::FormShow()
{
    // The payee lines are read afresh on every showing, so the lines saved at the last close
    // reappear.
    const ReceiptSettings::PayeeLines lines = ReceiptSettings::payeeLines();
    QLineEdit* const payee[] = {m_ui->txtRicevente01, m_ui->txtRicevente02, m_ui->txtRicevente03,
                                m_ui->txtRicevente04};
    for (std::size_t i = 0; i < lines.size(); ++i)
        payee[i]->setText(lines[i]);
    for (QLineEdit* field : {m_ui->txtNumRic, m_ui->txtPagatore01, m_ui->txtPagatore02,
                             m_ui->txtCausale01, m_ui->txtCausale02, m_ui->txtImporto})
        field->clear();
    m_ui->txtImpLettere->clear();
    m_ui->txtIntero->clear();
    // Cents and their mirror in words both start at "00".
    m_ui->txtCentLettere->setText(QStringLiteral("00"));
    m_ui->txtCents->setText(QStringLiteral("00"));
    m_ui->txtData->setText(Regional::formatDate(Clock::today()));
    m_ui->lblPosizione->clear();
    m_ui->txtPagatore01->setFocus();
}

void TfrmRicevuta::FormClose()
{
    // The lines on screen become the settings, also when they came from a loaded receipt.
    ReceiptSettings::setPayeeLines({m_ui->txtRicevente01->text(), m_ui->txtRicevente02->text(),
                                    m_ui->txtRicevente03->text(), m_ui->txtRicevente04->text()});
    WindowFlow::returnToLauncher(this);
}

void TfrmRicevuta::MostraRicevuta(const ReceiptRecord& record)
{
    const auto& layout = ReceiptRecord::layout;
    // The controls are visited in layout order, so each field is written into the control found
    // for it in the constructor.
    for (int i = 0; i < m_fields.size(); ++i)
        ControlText::set(m_fields[i], record.*layout.field(i).member);
}

ReceiptRecord TfrmRicevuta::ricevutaCorrente() const
{
    ReceiptRecord record;
    const auto& layout = ReceiptRecord::layout;
    for (int i = 0; i < m_fields.size(); ++i)
        record.*layout.field(i).member = ControlText::of(m_fields[i]);
    return record;
}

void TfrmRicevuta::PreparaNuovaRicevuta()
{
    m_ui->txtData->setText(Regional::formatDate(Clock::today()));
    m_ui->txtImporto->clear();
    m_ui->txtCents->setText(QStringLiteral("00"));
    m_ui->txtImpLettere->clear();
    m_ui->txtCentLettere->setText(QStringLiteral("00"));
    m_ui->txtIntero->setText(QStringLiteral("0,00"));
    for (QLineEdit* field :
         {m_ui->txtPagatore01, m_ui->txtPagatore02, m_ui->txtCausale01, m_ui->txtCausale02})
        field->clear();
    m_ui->lblPosizione->clear();
}

// Opens the archive, gives its count to `choose`, and shows the receipt at the position it returns
// with that position, when the position is above 0. A 0 leaves the screen as it was. The count is
// returned so that callers can tell an empty archive from a request to stay put.
qint64 TfrmRicevuta::naviga(const std::function<qint64(qint64 count)>& choose)
{
    ReceiptArchive archive(archivio());
    const qint64 count = archive.count();
    if (const qint64 chosen = choose(count); chosen > 0) {
        MostraRicevuta(archive.read(chosen));
        m_ui->lblPosizione->setText(QString::number(chosen));
    }
    return count;
}

void TfrmRicevuta::cmdPrimoClick()
{
    Messages::withArchive(this, Kind::Warning, [this] {
        // Count 5 gives position 1, while count 0 gives 0 and the empty-archive message.
        if (naviga([](qint64 count) { return count > 0 ? 1 : 0; }) == 0)
            Messages::information(this, kEmptyArchive);
    });
}

void TfrmRicevuta::cmdUltimoClick()
{
    Messages::withArchive(this, Kind::Error, [this] {
        // The last receipt sits at position count; count 0 shows nothing and gives the message.
        if (naviga([](qint64 count) { return count; }) == 0)
            Messages::information(this, kEmptyArchive);
    });
}

void TfrmRicevuta::cmdAvantiClick()
{
    // A receipt not in the archive counts as position 0, so "next" shows receipt 1.
    const qint64 p = posizione().toLongLong();
    Messages::withArchive(this, Kind::Error, [this, p] {
        // Example with 5 receipts: from position 3 it moves to 4. From position 5 it returns 0 and
        // stays put, but naviga still returns 5, so no message appears at the end of the archive.
        if (naviga([p](qint64 count) { return p < count ? p + 1 : 0; }) == 0) {
            // Reached only with an empty archive, where the position is also wiped.
            m_ui->lblPosizione->clear();
            Messages::information(this, kEmptyArchive);
        }
    });
}

void TfrmRicevuta::cmdIndietroClick()
{
    const QString p = posizione();
    // On the first receipt "back" neither moves nor warns, not even when the archive has since
    // been emptied.
    const bool onFirst = p == u"1";
    Messages::withArchive(this, Kind::Error, [&] {
        const qint64 count = naviga([&](qint64 n) {
            if (onFirst || n == 0)
                return qint64(0);
            // An empty position (a new receipt) goes to receipt 1, and position 4 goes to 3.
            return p.isEmpty() ? qint64(1) : p.toLongLong() - 1;
        });
        if (!onFirst && count == 0)
            Messages::information(this, kEmptyArchive);
    });
}

void TfrmRicevuta::cmdNuovoClick()
{
    Messages::withArchive(this, Kind::Error, [this] {
        // lblInizio keeps the start used, and proposed reads it from there.
        m_ui->lblInizio->setText(ReceiptNumbering::startOrOne(ReceiptSettings::numberingStart()));
        // The temporary archive object is used only for its count and ends with this statement.
        // The count is read before the form is emptied.
        const qint64 count = ReceiptArchive(archivio()).count();
        PreparaNuovaRicevuta();
        // A start that is not a whole number (a settings file edited by hand) fails here,
        // with the form already emptied and the previous number still shown.
        const std::optional<qint64> number =
            ReceiptNumbering::proposed(m_ui->lblInizio->text(), count);
        if (!number) {
            Messages::error(this, Messages::archiveUnavailable);
            return;
        }
        m_ui->txtNumRic->setText(QString::number(*number));
        m_ui->txtData->setText(Regional::formatDate(Clock::today()));
        m_ui->txtPagatore01->setFocus();
    });
}

void TfrmRicevuta::cmdSalvaClick()
{
    // The amount is tidied first, so a refused save shows it tidied too.
    ReceiptAmount::Boxes amount{m_ui->txtImporto->text(), m_ui->txtCents->text(),
                                m_ui->txtCentLettere->text(), m_ui->txtIntero->text()};
    // The tidied amount is written back to all four boxes before any check, so the screen shows
    // the values that will be saved.
    ReceiptAmount::tidyForSave(amount);
    m_ui->txtImporto->setText(amount.importo);
    m_ui->txtCents->setText(amount.cents);
    m_ui->txtCentLettere->setText(amount.centLettere);
    m_ui->txtIntero->setText(amount.intero);

    for (const Check& check : kChecks) {
        // ->* picks out the field that this check names on this window's Ui object.
        QLineEdit* field = m_ui.get()->*check.field;
        if (!check.passes(TextField::trimmed(field->text()))) {
            Messages::warning(this, QString::fromUtf8(check.warning));
            field->setFocus();
            return;
        }
    }

    Messages::withArchive(this, Kind::Warning, [this] {
        const ReceiptRecord record = ricevutaCorrente();
        // Decided before the archive is opened, from the position label alone.
        const bool overwrite = !posizione().isEmpty();
        {
            ReceiptArchive archive(archivio());
            if (overwrite) {
                const qint64 p = posizione().toLongLong();
                // Overwrites the record at position p in place; the label is rewritten with the
                // same number in its trimmed form.
                archive.write(p, record);
                m_ui->lblPosizione->setText(QString::number(p));
            } else {
                // Appended under the file's lock: a receipt that another workstation added
                // meanwhile stays, and this one goes after it. The number shown stays.
                m_ui->lblPosizione->setText(QString::number(archive.append(record)));
            }
        }
        // The inner braces end the archive object before this message, so the archive is not held
        // while the modal message waits.
        Messages::information(this, overwrite ? QStringLiteral("Le modifiche apportate alla "
                                                               "scheda corrente sono state "
                                                               "salvate in archivio.")
                                              : QStringLiteral("La scheda corrente è stata "
                                                               "inserita in archivio."));
    });
}

void TfrmRicevuta::cmdDuplicaClick()
{
    // Duplicating needs a receipt that has been saved, which is one with a position.
    if (posizione().isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: questa funzione serve a duplicare una "
                                               "ricevuta che è già stata salvata in archivio."
                                               "\n\r\n\rVisualizzare la ricevuta da duplicare e "
                                               "fare clic sul pulsante Duplica."));
        return;
    }
    // From here the screen holds a new receipt with the data of the loaded one.
    m_ui->lblPosizione->clear();
    const bool opened = Messages::withArchive(this, Kind::Error, [this] {
        // Opened as every action on the archive does, creating a missing one.
        ReceiptArchive archive(archivio());
        m_ui->txtNumRic->clear();
        m_ui->txtData->setText(Regional::formatDate(Clock::today()));
        m_ui->txtNumRic->setFocus();
    });
    // The message appears only when withArchive returns true for the archive action.
    if (opened) {
        Messages::information(this, QStringLiteral("E' ora possibile apportare le proprie "
                                                   "modifiche alla ricevuta corrente.\n\r\n\rAl "
                                                   "termine premere Salva per registrare i dati "
                                                   "in archivio."));
    }
}

// Enter goes on to the cents through the Enter ring; the box takes digits only.
bool TfrmRicevuta::txtImportoKeyDown(const QKeyEvent& key)
{
    return DigitKeys::swallowed(key);
}

void TfrmRicevuta::txtImportoKeyUp()
{
    // Redrawn from the whole text of the box on every key release, so deletions and pastes are
    // followed as well.
    m_ui->txtImpLettere->setText(ReceiptAmount::wordsForEuros(m_ui->txtImporto->text()));
}

// Enter goes on to the first payee line through the Enter ring; the box takes digits only.
bool TfrmRicevuta::txtCentsKeyDown(const QKeyEvent& key)
{
    return DigitKeys::swallowed(key);
}

void TfrmRicevuta::txtCentsKeyUp()
{
    const QString cents = m_ui->txtCents->text();
    // The cents in words mirror the typed cents; a blank box leaves them empty until txtCentsExit
    // tidies both.
    m_ui->txtCentLettere->setText(TextField::trimmed(cents).isEmpty() ? QString() : cents);
}

void TfrmRicevuta::txtCentsExit()
{
    QString cents = m_ui->txtCents->text();
    QString centLettere = m_ui->txtCentLettere->text();
    // tidyCents rewrites both texts together, and both are written back so that they stay in step.
    ReceiptAmount::tidyCents(cents, centLettere);
    m_ui->txtCents->setText(cents);
    m_ui->txtCentLettere->setText(centLettere);
}

void TfrmRicevuta::txtImpLettereClick()
{
    Messages::information(this, QStringLiteral("Digitare l'importo in cifre nella casella del "
                                               "Totale.\n\r\n\rL'importo in lettere apparirà in "
                                               "automatico."));
    // Sends the user to the one box that drives the words.
    m_ui->txtImporto->setFocus();
}

void TfrmRicevuta::cmdAnteprimaClick()
{
    // A modal preview on the stack, destroyed when exec returns.
    TfrmAnteprimaRic window(this);
    window.exec();
}

void TfrmRicevuta::cmdStampaClick()
{
    TfrmStampaRic window(this);
    window.exec();
}

void TfrmRicevuta::cmdNumerazioneClick()
{
    // Guarded: the window goes with its opener should the opener go first.
    QPointer<TfrmNumerazione> window = new TfrmNumerazione(this);
    window->setWindowTitle(QStringLiteral(" Impostazione inizio numerazione ricevute"));
    // Set before exec, because the dialog's FormShow runs inside exec and reads lblMemory to load
    // the receipt start.
    window->ui()->lblMemory->setText(QStringLiteral("ricevute"));
    window->exec();
    // When the window was already destroyed along with its opener, the QPointer is null and this
    // delete does nothing.
    delete window;
}

void TfrmRicevuta::cmdLogoClick()
{
    // Same guarded pattern as the numbering window.
    QPointer<TfrmLogo> window = new TfrmLogo(this);
    window->exec();
    delete window;
}

void TfrmRicevuta::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::EmissioneRicevute);
}

void TfrmRicevuta::cmdEsciClick()
{
    // close() runs closeEvent, which saves the payee lines and returns to the launcher.
    close();
}
