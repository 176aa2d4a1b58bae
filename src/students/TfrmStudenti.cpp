/*
 * Edits one student record at a time and moves through the archive. The constructor pairs each
 * layout field with a control by name: the first 26 with txt edits and the last six with lbl
 * labels. MostraScheda and schedaCorrente copy between record and controls through those pairs.
 * lblPosizione holds the shown record's archive position and is empty for a card not yet saved;
 * the save, duplicate, photo and trial actions read it. The photo lives in imgFoto and is written
 * to the archive only as part of Salva.
 */
#include "students/TfrmStudenti.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/TfrmGuida.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "app/widgets/PictureRender.h"
#include "checks/IdentifierCheckRouting.h"
#include "common/DataFolder.h"
#include "common/TextField.h"
#include "print/StudentSheetWindow.h"
#include "students/ArchiveArrows.h"
#include "students/PhotoFile.h"
#include "students/StudentArchive.h"
#include "students/TfrmAllegaCartella.h"
#include "students/TfrmProve_Sostenute.h"
#include "students/TfrmSlideshow_Studenti.h"
#include "students/TfrmTrovaStudenti.h"
#include "students/TfrmWebCam.h"
#include "students/TfrmZoom.h"
#include "ui_TfrmStudenti.h"

#include <QCloseEvent>

namespace {

// Layout fields 0 to 25, Studente to Note, are edit fields; fields 26 to 31, File01 to Desc03, are
// labels that the attachment window fills.
constexpr int kEditedFields = 26;
// Render size of the placeholder photo.
const QSize kPhotoSize(307, 394);

// Warnings for the mandatory fields, in the order they are checked.
struct Mandatory
{
    QString StudentRecord::*field;
    const char* warning;
};
// Checked in this order on save; the first blank one stops the save.
const Mandatory kMandatory[] = {
    {&StudentRecord::Studente, "Attenzione: per salvare la scheda è necessario indicare cognome "
                               "e nome dello studente."},
    {&StudentRecord::Sesso, "Attenzione: per salvare la scheda è necessario indicare il sesso "
                            "dello studente (M o F)."},
    {&StudentRecord::Corso, "Attenzione: per salvare la scheda è necessario indicare il corso "
                            "frequentato dallo studente."},
    {&StudentRecord::Classe, "Attenzione: per salvare la scheda è necessario indicare la classe "
                             "dello studente."},
    {&StudentRecord::Inizio, "Attenzione: per salvare la scheda è necessario indicare la data di "
                             "inizio corso."},
    {&StudentRecord::Fine, "Attenzione: per salvare la scheda è necessario indicare la data di "
                           "fine corso."},
};

} // namespace

TfrmStudenti::TfrmStudenti(QWidget* parent)
    : QWidget(parent), m_ui(new Ui::TfrmStudenti),
      m_placeholder(renderPicture(QStringLiteral(":/artwork/photo-placeholder.svg"), kPhotoSize))
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    FormCreate::maximise(this);

    const auto& layout = StudentRecord::layout;
    // Controls are found by the field's name: i = 9, CodFisc, gives txtCodFisc, and i = 26,
    // File01, gives lblFile01.
    for (std::size_t i = 0; i < layout.fieldCount(); ++i) {
        const QString name = QString::fromLatin1(layout.field(i).name);
        if (int(i) < kEditedFields)
            m_fields << findChild<QLineEdit*>(QStringLiteral("txt") + name);
        else
            m_slots << findChild<QLabel*>(QStringLiteral("lbl") + name);
    }
    // imgBianco holds the placeholder, so setPlaceholderPhoto can copy it back to imgFoto at any
    // time.
    m_ui->imgBianco->setImage(m_placeholder);
    m_ui->imgFoto->setImage(m_placeholder);

    // Field conventions: the five fields every card needs in beige, the others alice blue.
    const QList<QLineEdit*> beige{m_ui->txtStudente, m_ui->txtCorso, m_ui->txtClasse,
                                  m_ui->txtInizio, m_ui->txtFine};
    // Colour follows the list above, so Sesso, though mandatory, is alice blue.
    for (QLineEdit* field : m_fields) {
        FieldConventions::recolour(field, beige.contains(field) ? FieldConventions::beige
                                                                : FieldConventions::aliceBlue);
    }
    FieldConventions::enterRing({m_fields.begin(), m_fields.end()});
    // Sex and fiscal code are trimmed and upper-cased; e-mail is only trimmed.
    FieldConventions::normalise(m_ui->txtSesso, FieldConventions::Typing::TrimUpper);
    FieldConventions::normalise(m_ui->txtCodFisc, FieldConventions::Typing::TrimUpper);
    FieldConventions::normalise(m_ui->txtEmail, FieldConventions::Typing::Trim);

    auto* hints = new StatusHints(m_ui->panInfo);
    const std::pair<QWidget*, const char*> hintTable[] = {
        {m_ui->cmdNuovo, "Prepara la schermata per l'inserimento di una nuova scheda."},
        {m_ui->cmdDuplica, "Prepara la schermata per l'inserimento di una nuova scheda "
                           "duplicando i dati correnti."},
        {m_ui->cmdSalva, "Salva la scheda in archivio."},
        {m_ui->cmdFile, "Allega file alla scheda."},
        {m_ui->cmdStampa, "Stampa la scheda."},
        {m_ui->cmdAnteprima, "Visualizza l'anteprima di stampa della scheda."},
        {m_ui->cmdTrova, "Trova una scheda in archivio."},
        {m_ui->cmdPrimo, "Visualizza la prima scheda in archivio."},
        {m_ui->cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {m_ui->cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {m_ui->cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {m_ui->cmdSlideshow, "Esegui lo slide show."},
        {m_ui->cmdGuida, "Visualizza la guida in linea."},
        {m_ui->cmdEsci, "Esci da questa schermata di lavoro."},
        {m_ui->btnCaricaFoto, "Carica una foto esistente."},
        {m_ui->btnSalvaFoto, "Salva la foto su disco."},
        {m_ui->btnCancFoto, "Cancella la foto."},
        {m_ui->btnZoomFoto, "Visualizza la foto nelle sue dimensioni reali."},
        {m_ui->btnWebcam, "Cattura la foto con una webcam."},
        {m_ui->btnCodFisc, "Controlla il codice fiscale."},
        {m_ui->btnEmail, "Invia una e-mail all'indirizzo indicato."},
        {m_ui->btnProve, "Registra le prove sostenute dallo studente."},
    };
    for (const auto& [control, hint] : hintTable)
        hints->hint(control, QString::fromUtf8(hint));
    hints->background({this, m_ui->panBody, m_ui->panContainer, m_ui->panToolbar});

    // Only Picture controls go through this helper; the three push buttons below are connected
    // directly.
    const auto onClick = [this](Picture* picture, void (TfrmStudenti::*handler)()) {
        connect(picture, &Picture::clicked, this, handler);
    };
    onClick(m_ui->cmdNuovo, &TfrmStudenti::cmdNuovoClick);
    onClick(m_ui->cmdDuplica, &TfrmStudenti::cmdDuplicaClick);
    onClick(m_ui->cmdSalva, &TfrmStudenti::cmdSalvaClick);
    onClick(m_ui->cmdPrimo, &TfrmStudenti::cmdPrimoClick);
    onClick(m_ui->cmdIndietro, &TfrmStudenti::cmdIndietroClick);
    onClick(m_ui->cmdAvanti, &TfrmStudenti::cmdAvantiClick);
    onClick(m_ui->cmdUltimo, &TfrmStudenti::cmdUltimoClick);
    onClick(m_ui->cmdGuida, &TfrmStudenti::cmdGuidaClick);
    // The attachment and slide-show windows get this card as their parent, and the attachment
    // window reads and writes the card's lbl controls through it.
    connect(m_ui->cmdFile, &Picture::clicked, this, [this] { TfrmAllegaCartella::apri(this); });
    connect(m_ui->cmdSlideshow, &Picture::clicked, this, [this] { TfrmSlideshow_Studenti::apri(this); });
    // The search window opens with the memory text "studenti".
    connect(m_ui->cmdTrova, &Picture::clicked, this, [this] { SearchWindow::apri<TfrmTrovaStudenti>(this, QStringLiteral("studenti")); });
    // Closing runs closeEvent, which hands control back to the launcher.
    connect(m_ui->cmdEsci, &Picture::clicked, this, &QWidget::close);
    onClick(m_ui->btnCaricaFoto, &TfrmStudenti::btnCaricaFotoClick);
    onClick(m_ui->btnSalvaFoto, &TfrmStudenti::btnSalvaFotoClick);
    onClick(m_ui->btnCancFoto, &TfrmStudenti::btnCancFotoClick);
    onClick(m_ui->btnZoomFoto, &TfrmStudenti::btnZoomFotoClick);
    onClick(m_ui->btnWebcam, &TfrmStudenti::btnWebcamClick);
    onClick(m_ui->btnCodFisc, &TfrmStudenti::btnCodFiscClick);
    onClick(m_ui->btnEmail, &TfrmStudenti::btnEmailClick);
    connect(m_ui->btnProve, &QPushButton::clicked, this, &TfrmStudenti::btnProveClick);
    connect(m_ui->cmdAnteprima, &QPushButton::clicked, this, &TfrmStudenti::cmdAnteprimaClick);
    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &TfrmStudenti::cmdStampaClick);
}

TfrmStudenti::~TfrmStudenti() = default;

void TfrmStudenti::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        SvuotaScheda();
}

void TfrmStudenti::closeEvent(QCloseEvent* event)
{
    // The close is always accepted, and then the launcher flow takes over.
    event->accept();
    WindowFlow::returnToLauncher(this);
}

QString TfrmStudenti::posizione() const
{
    // Empty means the card has not been saved yet.
    return TextField::trimmed(m_ui->lblPosizione->text());
}

void TfrmStudenti::MostraScheda(const StudentRecord& record)
{
    const auto& layout = StudentRecord::layout;
    // Layout field i matches m_fields[i], and layout field 26 + i matches m_slots[i].
    for (int i = 0; i < kEditedFields; ++i)
        m_fields[i]->setText(record.*layout.field(i).member);
    for (int i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setText(record.*layout.field(kEditedFields + i).member);
}

StudentRecord TfrmStudenti::schedaCorrente() const
{
    StudentRecord record;
    const auto& layout = StudentRecord::layout;
    // Texts are taken as typed; only the mandatory check trims them, so stored values keep their
    // spaces.
    for (int i = 0; i < kEditedFields; ++i)
        record.*layout.field(i).member = m_fields[i]->text();
    for (int i = 0; i < m_slots.size(); ++i)
        record.*layout.field(kEditedFields + i).member = m_slots[i]->text();
    return record;
}

void TfrmStudenti::setPlaceholderPhoto()
{
    m_ui->imgFoto->setImage(m_ui->imgBianco->image());
}

void TfrmStudenti::CaricaFotoScheda()
{
    // An empty position converts to 0, and a null photo shows the placeholder.
    const QImage photo = StudentArchive::loadPhoto(posizione().toLongLong());
    if (photo.isNull())
        setPlaceholderPhoto();
    else
        m_ui->imgFoto->setImage(photo);
}

void TfrmStudenti::SalvaFotoScheda()
{
    bool saved = false;
    try {
        // The Anagrafica folder is ensured before the photo is written.
        DataFolder::subfolder(QStringLiteral("Anagrafica"));
        // Saves whatever imgFoto shows, the placeholder included, under the current position.
        saved = PhotoFile::saveJpeg(m_ui->imgFoto->image(),
                                    StudentArchive::photoPath(posizione().toLongLong()));
    } catch (const ArchiveError&) {
    }
    // A failed write or an archive error replaces the shown photo with the placeholder.
    if (!saved)
        setPlaceholderPhoto();
}

void TfrmStudenti::SvuotaScheda()
{
    for (QLineEdit* field : m_fields)
        field->clear();
    for (QLabel* slot : m_slots)
        slot->clear();
    setPlaceholderPhoto();
    // Clearing the position makes the next Salva append a new record.
    m_ui->lblPosizione->clear();
    m_ui->txtStudente->setFocus();
}

void TfrmStudenti::withArchive(const std::function<void()>& action)
{
    Messages::withArchive(this, Services::MessageKind::Error, action);
}

void TfrmStudenti::freccia(ArchiveArrows::Arrow arrow)
{
    // After a move the fields are filled first, then CaricaFotoScheda loads the photo for whatever
    // position lblPosizione holds at that moment.
    ArchiveArrows::click(this, m_ui->lblPosizione, arrow, [this](const StudentRecord& record) {
        MostraScheda(record);
        CaricaFotoScheda();
    });
}

void TfrmStudenti::cmdPrimoClick()
{
    freccia(ArchiveArrows::Arrow::First);
}

void TfrmStudenti::cmdUltimoClick()
{
    freccia(ArchiveArrows::Arrow::Last);
}

void TfrmStudenti::cmdAvantiClick()
{
    freccia(ArchiveArrows::Arrow::Next);
}

void TfrmStudenti::cmdIndietroClick()
{
    freccia(ArchiveArrows::Arrow::Previous);
}

void TfrmStudenti::cmdNuovoClick()
{
    SvuotaScheda();
}

void TfrmStudenti::cmdSalvaClick()
{
    const StudentRecord record = schedaCorrente();
    for (const Mandatory& mandatory : kMandatory) {
        if (TextField::trimmed(record.*mandatory.field).isEmpty()) {
            Messages::warning(this, QString::fromUtf8(mandatory.warning));
            // Every mandatory member lies among the first 26 fields, so its layout index is also
            // its m_fields index: Corso is 17, which gives txtCorso.
            m_fields[int(StudentRecord::layout.indexOf(mandatory.field))]->setFocus();
            return;
        }
    }
    withArchive([&] {
        // A position on the card means overwrite; no position means append.
        const bool overwrite = !posizione().isEmpty();
        {
            // The inner block ends the archive object's life before the photo is saved and the
            // message shown.
            StudentArchive archive;
            if (overwrite)
                archive.write(posizione().toLongLong(), record);
            else
                m_ui->lblPosizione->setText(QString::number(archive.append(record)));
        }
        SalvaFotoScheda();
        Messages::information(this, overwrite ? QStringLiteral("Le modifiche apportate alla scheda "
                                                               "corrente sono state salvate in "
                                                               "archivio.")
                                              : QStringLiteral("La scheda corrente è stata "
                                                               "inserita in archivio."));
    });
}

void TfrmStudenti::cmdDuplicaClick()
{
    // A card not yet saved can't be duplicated.
    if (posizione().isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: la duplicazione di una scheda può "
                                               "avvenire soltanto dopo che questa è stata "
                                               "inserita in archivio."));
        return;
    }
    // The 26 edit fields keep their text while attachments, position and photo are cleared, so the
    // next Salva appends a copy without them.
    for (QLabel* slot : m_slots)
        slot->clear();
    m_ui->lblPosizione->clear();
    setPlaceholderPhoto();
    m_ui->txtStudente->setFocus();
    Messages::information(this, QStringLiteral("E' ora possibile apportare le proprie modifiche "
                                               "alla scheda corrente.\n\r\n\rAl termine premere "
                                               "Salva per inserire la scheda in archivio."));
}

void TfrmStudenti::cmdAnteprimaClick()
{
    TfrmAnteprimaStudenti window(this);
    // The preview and print windows take this card as their parent and run modally.
    window.exec();
}

void TfrmStudenti::cmdStampaClick()
{
    TfrmStampaStudenti window(this);
    window.exec();
}

void TfrmStudenti::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::ArchivioStudenti);
}

void TfrmStudenti::btnCaricaFotoClick()
{
    const QString chosen = Services::current().openFileName(
        this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    if (chosen.isEmpty())
        return;
    // The loaded photo is only shown; it reaches the archive on the next Salva.
    const QImage photo = PhotoFile::load(chosen);
    if (photo.isNull())
        setPlaceholderPhoto();
    else
        m_ui->imgFoto->setImage(photo);
}

void TfrmStudenti::btnSalvaFotoClick()
{
    const QString chosen = Services::current().saveFileName(
        this, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"));
    if (chosen.isEmpty())
        return;
    // The name passes through withJpegSuffix before saving, and a failed save puts the placeholder
    // in view.
    if (!PhotoFile::saveJpeg(m_ui->imgFoto->image(), PhotoFile::withJpegSuffix(chosen)))
        setPlaceholderPhoto();
}

void TfrmStudenti::btnCancFotoClick()
{
    // Only the display changes; the next Salva writes the placeholder as the student's photo.
    setPlaceholderPhoto();
}

void TfrmStudenti::btnZoomFotoClick()
{
    TfrmZoom::showPicture(this, m_ui->imgFoto->image());
}

void TfrmStudenti::btnWebcamClick()
{
    TfrmWebCam::capture(this);
}

void TfrmStudenti::btnCodFiscClick()
{
    // The fiscal code is passed exactly as it stands in the edit.
    openIdentifierCheck(this, m_ui->txtCodFisc->text());
}

void TfrmStudenti::btnEmailClick()
{
    TMisc::OpenMail(TextField::trimmed(m_ui->txtEmail->text()));
}

void TfrmStudenti::btnProveClick()
{
    // The trial window derives the trial file from this position, so an unsaved card is refused.
    if (posizione().isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: la registrazione delle prove sostenute "
                                               "può avvenire soltanto dopo aver salvato la scheda "
                                               "dello studente."));
        return;
    }
    // The trial window builds its title from this name.
    if (TextField::trimmed(m_ui->txtStudente->text()).isEmpty()) {
        Messages::warning(this, QStringLiteral("Attenzione: per registrare le prove sostenute è "
                                               "necessario indicare il nome dello studente."));
        m_ui->txtStudente->setFocus();
        return;
    }
    // Opened with this card as its parent, from which it reads txtStudente and lblPosizione.
    TfrmProve_Sostenute::apri(this);
}
