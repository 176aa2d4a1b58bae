#include "checks/TfrmPartitaIva.h"

#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "checks/IdentifierChecks.h"
#include "ui_TfrmPartitaIva.h"

#include <QKeyEvent>

namespace {

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmPartitaIva)
{
    m_ui->setupUi(this);
    FormCreate();

    m_ui->txtPartitaIva->installEventFilter(this);
    m_ui->btnControlla->installEventFilter(this);
    m_ui->btnChiudi->installEventFilter(this);
    connect(m_ui->btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmPartitaIva::btnChiudiClick);
}

TfrmPartitaIva::~TfrmPartitaIva() = default;

void TfrmPartitaIva::FormCreate()
{
    FormCreate::prepareFixed(this);
    m_ui->txtPartitaIva->setMaxLength(11);
    // No button is the dialog's default: Enter in the field must not press one.
    for (QPushButton* button : {m_ui->btnControlla, m_ui->btnChiudi}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void TfrmPartitaIva::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmPartitaIva::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (watched == m_ui->txtPartitaIva)
        return txtPartitaIvaKeyDown(key);
    if (isEnter(key) && (watched == m_ui->btnControlla || watched == m_ui->btnChiudi)) {
        // Without a default button, Enter on a focused button presses it, like Space.
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmPartitaIva::FormShow()
{
    m_ui->txtPartitaIva->setFocus();
}

bool TfrmPartitaIva::txtPartitaIvaKeyDown(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_ui->btnControlla->setFocus();
        return false;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return false;
    default: {
        // Judged by the character typed, so that any key producing a digit gets through
        // (the number row, the keypad) and every other one, Tab included, is lost.
        const QString typed = key.text();
        return !(typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9');
    }
    }
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString number = m_ui->txtPartitaIva->text();
    if (number.size() != 11) {
        Messages::warning(this, QStringLiteral("Attenzione: la partita IVA deve essere composta "
                                               "da 11 caratteri numerici."));
        m_ui->txtPartitaIva->setFocus();
        return;
    }
    if (checkPartitaIva(number) == CheckResult::Valid) {
        Messages::information(this, QStringLiteral("Il numero di partita IVA digitato risulta "
                                                   "VALIDO.\r\n\r\nE' stato rilasciato "
                                                   "dall'Ufficio IVA del Comune di ") +
                                        ufficioIvaOf(number) + u'.');
    } else {
        Messages::warning(this, QStringLiteral("Attenzione: il numero di partita IVA digitato "
                                               "risulta ERRATO!\r\n\r\nNon è quindi possibile "
                                               "fornire informazioni relative all'Ufficio IVA "
                                               "che lo ha rilasciato."));
    }
    close();
}

void TfrmPartitaIva::btnChiudiClick()
{
    close();
}
