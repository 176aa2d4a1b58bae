#include "checks/TfrmCodFisc.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "checks/IdentifierChecks.h"
#include "common/AsciiCase.h"
#include "ui_TfrmCodFisc.h"

#include <QKeyEvent>

namespace {

bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TfrmCodFisc::TfrmCodFisc(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmCodFisc)
{
    m_ui->setupUi(this);
    FormCreate();

    m_ui->txtCodFisc->installEventFilter(this);
    m_ui->btnControlla->installEventFilter(this);
    m_ui->btnChiudi->installEventFilter(this);
    connect(m_ui->btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &TfrmCodFisc::btnChiudiClick);
}

TfrmCodFisc::~TfrmCodFisc() = default;

void TfrmCodFisc::FormCreate()
{
    FormCreate::prepareFixed(this);
    m_ui->txtCodFisc->setMaxLength(16);
    // txtCodFiscTyping: every typed change leaves the code trimmed and in capitals.
    FieldConventions::normalise(m_ui->txtCodFisc, FieldConventions::Typing::TrimUpper);
    // No button is the dialog's default: Enter in the field must not press one.
    for (QPushButton* button : {m_ui->btnControlla, m_ui->btnChiudi}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

void TfrmCodFisc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmCodFisc::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (watched == m_ui->txtCodFisc) {
        txtCodFiscKeyDown(key);
    } else if (isEnter(key) && (watched == m_ui->btnControlla || watched == m_ui->btnChiudi)) {
        // Without a default button, Enter on a focused button presses it, like Space.
        static_cast<QPushButton*>(watched)->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmCodFisc::FormShow()
{
    m_ui->txtCodFisc->setFocus();
}

void TfrmCodFisc::txtCodFiscKeyDown(const QKeyEvent& key)
{
    if (isEnter(key))
        m_ui->btnControlla->setFocus();
}

void TfrmCodFisc::btnControllaClick()
{
    switch (checkCodiceFiscale(AsciiCase::upper(m_ui->txtCodFisc->text()))) {
    case CheckResult::WrongLength:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale deve essere "
                                               "composto da 16 caratteri alfanumerici."));
        m_ui->txtCodFisc->setFocus();
        return;
    case CheckResult::Valid:
        Messages::information(this, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        break;
    case CheckResult::Invalid:
        Messages::warning(this, QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        break;
    }
    close();
}

void TfrmCodFisc::btnChiudiClick()
{
    close();
}
