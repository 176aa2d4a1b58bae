/*
 * Lists and edits the trials of the student shown on the opening card. FormShow reads the card's
 * saved position, derives that student's trial file, keeps its path in lblFile and loads the list.
 * Modifica finds the chosen line's record in that file and fills the entry fields. Salva writes
 * the fields to the position kept in lblPosizione, or appends a new trial when there is none. The
 * entry fields, the trial layout's fields and the mandatory warnings are matched by index, so
 * their orders must agree.
 */
#include "students/TfrmProve_Sostenute.h"

#include "app/ControlText.h"
#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/LinesList.h"
#include "app/services/Services.h"
#include "app/widgets/Picture.h"
#include "common/TextField.h"
#include "print/ListPrint.h"
#include "students/StudentArchive.h"
#include "students/TrialList.h"
#include "ui_TfrmProve_Sostenute.h"

#include <QShowEvent>

namespace {

// The entry fields' warnings when left empty, in the order they are checked.
const char* const kMandatory[] = {
    "Attenzione: per salvare la scheda è necessario indicare la data di somministrazione "
    "della prova.",
    "Attenzione: per salvare la scheda è necessario indicare la tipologia di prova "
    "somministrata.",
    "Attenzione: per salvare la scheda è necessario indicare il nome del docente che ha "
    "somministrato la prova.",
    "Attenzione: per salvare la scheda è necessario indicare l'aula in cui è stata "
    "somministrata la prova.",
    "Attenzione: per salvare la scheda è necessario indicare l'esito conseguito dallo "
    "studente nella prova.",
};

} // namespace

TfrmProve_Sostenute::TfrmProve_Sostenute(QWidget* parent)
    : QDialog(parent), m_ui(new Ui::TfrmProve_Sostenute), m_card(parent)
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    // The list wrapper over lstRecords holds the loaded lines and serves finding, selection and
    // printing.
    m_list = new LinesList(m_ui->lstRecords);

    // The entry fields follow the record's fields, whose capacities are their limits.
    const QList<QLineEdit*> entry = fields();
    for (int i = 0; i < entry.size(); ++i) {
        // Field i takes the capacity of trial field i; for example, txtData is limited by the
        // first field's capacity.
        entry[i]->setMaxLength(TrialRecord::layout.field(std::size_t(i)).capacity);
        FieldConventions::recolour(entry[i], FieldConventions::aliceBlue);
    }
    FieldConventions::recolour(m_ui->txtTrova, FieldConventions::aliceBlue);
    FieldConventions::enterRing({entry.begin(), entry.end()});
    // Enter in the find box presses Trova instead of joining the entry ring.
    FieldConventions::enterMovesTo(m_ui->txtTrova, m_ui->btnTrova);
    FieldConventions::buttonsPressedByEnter({m_ui->btnTrova, m_ui->btnAggiungi, m_ui->btnModifica,
                                             m_ui->btnStampa, m_ui->btnChiudi, m_ui->btnSalva,
                                             m_ui->cmdClose});

    connect(m_ui->btnTrova, &QPushButton::clicked, this, &TfrmProve_Sostenute::btnTrovaClick);
    connect(m_ui->btnAggiungi, &QPushButton::clicked, this, &TfrmProve_Sostenute::btnAggiungiClick);
    connect(m_ui->btnModifica, &QPushButton::clicked, this, &TfrmProve_Sostenute::btnModificaClick);
    connect(m_ui->btnSalva, &QPushButton::clicked, this, &TfrmProve_Sostenute::btnSalvaClick);
    connect(m_ui->btnStampa, &QPushButton::clicked, this, &TfrmProve_Sostenute::btnStampaClick);
    connect(m_ui->impOggi, &Picture::clicked, this, &TfrmProve_Sostenute::impOggiClick);
    connect(m_ui->btnChiudi, &QPushButton::clicked, this, &QDialog::close);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

TfrmProve_Sostenute::~TfrmProve_Sostenute() = default;

void TfrmProve_Sostenute::apri(QWidget* card)
{
    TfrmProve_Sostenute window(card);
    window.exec();
}

QList<QLineEdit*> TfrmProve_Sostenute::fields() const
{
    return {m_ui->txtData, m_ui->txtProva, m_ui->txtDocente, m_ui->txtAula, m_ui->txtEsito};
}

QString TfrmProve_Sostenute::cardText(const QString& name) const
{
    if (!m_card)
        return {};
    // Reads a control of the card's top-level window by name and trims it; the result is empty
    // once the card is gone.
    return TextField::trimmed(ControlText::of(ControlText::own(m_card->window(), name)));
}

QString TfrmProve_Sostenute::titolo() const
{
    return QStringLiteral("Prove sostenute da ") + cardText(QStringLiteral("txtStudente"));
}

void TfrmProve_Sostenute::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only an application-driven show reloads the list; a show sent by the window system leaves it
    // as it is.
    if (!event->spontaneous())
        FormShow();
}

void TfrmProve_Sostenute::done(int result)
{
    // Both close buttons reach here through close(), so the list is emptied whenever the window
    // finishes.
    FormClose();
    QDialog::done(result);
}

void TfrmProve_Sostenute::FormShow()
{
    m_list->resetFind();
    m_ui->txtTrova->clear();
    m_ui->lblTotale->setText(QStringLiteral("0"));
    m_ui->lblTitolo->setText(titolo());
    m_ui->txtTrova->setFocus();

    // Only a saved student has a trial file (the start-up instance has none).
    bool saved = false;
    // An empty or non-numeric position sets saved to false; for example, an unsaved card gives ""
    // and the list stays empty.
    const qint64 position = cardText(QStringLiteral("lblPosizione")).toLongLong(&saved);
    if (!saved || position < 1)
        return;
    ListLines lines;
    try {
        const QString path = StudentArchive::trialFilePath(position);
        StudentArchive::createTrialFolder();
        // lblFile keeps the path for Modifica and Salva, which read it rather than asking the card
        // again.
        m_ui->lblFile->setText(path);
        TrialList::load(path, lines);
    } catch (const ArchiveError&) {
        // Loading ends silently with what was listed so far.
    }
    // The total counts the lines actually loaded, which after an error can be fewer than the file
    // holds.
    m_ui->lblTotale->setNum(int(lines.size()));
    m_list->setLines(std::move(lines));
}

void TfrmProve_Sostenute::FormClose()
{
    m_list->clear();
}

void TfrmProve_Sostenute::btnTrovaClick()
{
    m_list->trova(this, m_ui->txtTrova->text());
}

void TfrmProve_Sostenute::showEntryPanel()
{
    // The panels swap: the list is hidden while a trial is being entered.
    m_ui->panCosti->show();
    m_ui->panContainer->hide();
    m_ui->txtData->setFocus();
}

void TfrmProve_Sostenute::btnAggiungiClick()
{
    for (QLineEdit* field : fields())
        field->clear();
    // An empty position makes Salva append a new trial.
    m_ui->lblPosizione->clear();
    showEntryPanel();
}

void TfrmProve_Sostenute::btnModificaClick()
{
    if (m_list->lines().isEmpty()) {
        Messages::information(this, QStringLiteral("Modifica non applicabile: la lista non "
                                                   "contiene nessuna voce."));
        return;
    }
    const qsizetype row = m_list->selectedRow();
    if (row < 0) {
        Messages::warning(this, QStringLiteral("Attenzione: selezionare una voce dall'elenco prima "
                                               "di premere il pulsante di modifica."));
        return;
    }
    try {
        const QString path = m_ui->lblFile->text();
        // Looks the selected line up in the trial file; a result of 0 or less means no match, and
        // the fields are left unfilled.
        const qint64 position = TrialList::find(path, m_list->lines().at(row));
        if (position > 0) {
            const TrialRecord trial = TrialArchive(path).read(position);
            const QList<QLineEdit*> entry = fields();
            for (int i = 0; i < entry.size(); ++i)
                entry[i]->setText(trial.*TrialRecord::layout.field(std::size_t(i)).member);
            m_ui->lblPosizione->setText(QString::number(position));
        }
    } catch (const ArchiveError&) {
        // A read failure closes the whole window instead of opening the entry panel.
        close();
        return;
    }
    showEntryPanel();
}

void TfrmProve_Sostenute::btnSalvaClick()
{
    const QList<QLineEdit*> entry = fields();
    TrialRecord trial;
    // Checks the fields in order and stops at the first blank one: with Data filled and Prova
    // blank, the second warning shows and txtProva takes focus.
    for (int i = 0; i < entry.size(); ++i) {
        const QString text = TextField::trimmed(entry[i]->text());
        if (text.isEmpty()) {
            Messages::warning(this, QString::fromUtf8(kMandatory[i]));
            entry[i]->setFocus();
            return;
        }
        trial.*TrialRecord::layout.field(std::size_t(i)).member = text;
    }

    // Empty or non-numeric text gives 0, which selects the append branch below.
    const qint64 position = m_ui->lblPosizione->text().trimmed().toLongLong();
    qint64 saved = 0;
    // A new trial is appended under the file lock, so a trial saved meanwhile from another
    // workstation keeps its place.
    if (!Messages::withArchive(this, Services::MessageKind::Warning, [&] {
            TrialArchive archive(m_ui->lblFile->text());
            if (position > 0)
                archive.write(position, trial);
            else
                saved = archive.append(trial);
        }))
        return;
    if (position > 0) {
        Messages::information(this, QStringLiteral("Le modifiche apportate alla scheda corrente "
                                                   "sono state salvate in archivio."));
    } else {
        // The new position is kept, so pressing Salva again overwrites this trial instead of
        // adding a second one.
        m_ui->lblPosizione->setText(QString::number(saved));
        Messages::information(this, QStringLiteral("La scheda corrente è stata inserita in "
                                                   "archivio."));
    }
}

void TfrmProve_Sostenute::impOggiClick()
{
    // Fills in today's date as a two-digit day and month and a four-digit year, separated by
    // slashes.
    m_ui->txtData->setText(Clock::today().toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmProve_Sostenute::btnStampaClick()
{
    // Prints the lines currently listed, under the window's own title, together with the displayed
    // total.
    printList(this, titolo(), m_list->lines().texts(), m_ui->lblTotale->text());
}
