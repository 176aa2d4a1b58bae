/*
 * Shows one ID card on screen and saves the school part and the logo when the window closes. The
 * card is filled with the school part, restored at each showing, and with one archive student
 * picked with the arrow pictures. Three reference pictures hold the default photo, the default
 * logo and a white image. mostraFoto and mostraLogo fall back to the first two when given a null
 * image, while the cancel buttons copy the white one. Before the preview, print or class-print
 * window opens, SalvaLogoTessera stores the shown logo in the card logo file and reloads it.
 * Clicking any school text opens TfrmDatiEnte to edit them.
 */
#include "cards/TfrmTessera.h"

#include "app/ControlText.h"
#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/HelpTopics.h"
#include "app/TfrmGuida.h"
#include "app/WindowFlow.h"
#include "app/services/Services.h"
#include "app/widgets/PictureRender.h"
#include "cards/CardFiles.h"
#include "cards/TfrmDatiEnte.h"
#include "cards/TfrmStampaClasse.h"
#include "common/TextField.h"
#include "print/CardDocumentWindow.h"
#include "students/PhotoFile.h"
#include "students/StudentArchive.h"
#include "students/TfrmImportaStudenti.h"
#include "ui_TfrmTessera.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QSize kPhotoSize(136, 174);

// The placeholders of the student part, control by control.
const std::pair<const char*, const char*> kStudentPlaceholders[] = {
    {"txtTesserato", "Cognome e nome"}, {"txtCarica", "Corso frequentato"},
    {"txtNumTessera", "Classe"},        {"txtDataRil", "GG/MM/AAAA"},
    {"txtDataScade", "GG/MM/AAAA"},
};

// These follow the order of the school labels in FormShow, which picks one by index for each empty
// stored text.
const char* const kSchoolPlaceholders[] = {"Denominazione Scuola", "Indirizzo", "Recapiti", "Note"};

} // namespace

TfrmTessera::TfrmTessera(QWidget* parent) : QWidget(parent), m_ui(new Ui::TfrmTessera)
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    FormCreate::maximise(this);

    // The default photo and logo are rendered once into imgBianco and imgBlank. Later resets copy
    // from these instead of rendering again.
    m_ui->imgBianco->setImage(
        renderPicture(QStringLiteral(":/artwork/card-photo.svg"), kPhotoSize));
    m_ui->imgBlank->setImage(
        renderPicture(QStringLiteral(":/artwork/card-logo.svg"), CardFiles::logoSize));
    // imgPuntino holds a plain white image the size of the logo box, which both cancel buttons
    // copy.
    QImage white(CardFiles::logoSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    m_ui->imgPuntino->setImage(white);
    // The card starts with the defaults; FormShow then replaces the logo with the stored one.
    m_ui->imgFoto->setImage(m_ui->imgBianco->image());
    m_ui->imgLogo->setImage(m_ui->imgBlank->image());

    auto* hints = new StatusHints(m_ui->panInfo);
    const std::pair<QWidget*, const char*> hintTable[] = {
        {m_ui->cmdNuovo, "Cancella i dati del tesserino."},
        {m_ui->cmdTrova, "Importa i dati e la foto di uno studente dall'archivio anagrafico."},
        {m_ui->cmdAnteprima, "Visualizza l'anteprima di stampa del tesserino."},
        {m_ui->cmdStampa, "Stampa il tesserino."},
        {m_ui->cmdStampaClasse,
         "Stampa i tesserini di tutti gli studenti di un corso e di una classe."},
        {m_ui->cmdPrimo, "Visualizza la prima scheda in archivio."},
        {m_ui->cmdIndietro, "Visualizza la scheda precedente in archivio."},
        {m_ui->cmdAvanti, "Visualizza la scheda successiva in archivio."},
        {m_ui->cmdUltimo, "Visualizza l'ultima scheda in archivio."},
        {m_ui->imgGuida, "Visualizza la guida in linea."},
        {m_ui->imgEsci, "Esci da questa schermata di lavoro."},
        {m_ui->imgLogo, "Premi qui per caricare il logo della Scuola."},
        {m_ui->titAssociazione, "Premi qui per inserire i dati della Scuola."},
        {m_ui->titSottotitolo01, "Premi qui per inserire i dati della Scuola."},
        {m_ui->titSottotitolo02, "Premi qui per inserire i dati della Scuola."},
        {m_ui->titAnnotazioni, "Premi qui per inserire i dati della Scuola."},
        {m_ui->btnCancFoto, "Cancella foto."},
        {m_ui->btnCancLogo, "Cancella logo."},
    };
    // Each control gets its status text. The hint strings are UTF-8 literals, hence fromUtf8.
    for (const auto& [control, hint] : hintTable)
        hints->hint(control, QString::fromUtf8(hint));
    // FormMouseMove: the window, its panels and the card's decorative shapes.
    hints->background({this, m_ui->panToolbar, m_ui->panBody, m_ui->panContainer, m_ui->shpTessera,
                       m_ui->shpHeader, m_ui->shpFooter, m_ui->shpCornice, m_ui->shpLogo});

    // Helper that connects a Picture's clicked signal to a member handler taking no arguments.
    const auto onClick = [this](Picture* picture, void (TfrmTessera::*handler)()) {
        connect(picture, &Picture::clicked, this, handler);
    };
    onClick(m_ui->cmdNuovo, &TfrmTessera::cmdNuovoClick);
    connect(m_ui->cmdTrova, &Picture::clicked, this,
            [this] { SearchWindow::apri<TfrmImportaStudenti>(this, QStringLiteral("tessera")); });
    onClick(m_ui->imgGuida, &TfrmTessera::imgGuidaClick);
    connect(m_ui->imgEsci, &Picture::clicked, this, &QWidget::close);
    onClick(m_ui->btnCancFoto, &TfrmTessera::btnCancFotoClick);
    onClick(m_ui->btnCancLogo, &TfrmTessera::btnCancLogoClick);
    onClick(m_ui->imgLogo, &TfrmTessera::imgLogoClick);
    connect(m_ui->cmdPrimo, &Picture::clicked, this,
            [this] { freccia(ArchiveArrows::Arrow::First); });
    connect(m_ui->cmdIndietro, &Picture::clicked, this,
            [this] { freccia(ArchiveArrows::Arrow::Previous); });
    connect(m_ui->cmdAvanti, &Picture::clicked, this,
            [this] { freccia(ArchiveArrows::Arrow::Next); });
    connect(m_ui->cmdUltimo, &Picture::clicked, this,
            [this] { freccia(ArchiveArrows::Arrow::Last); });
    connect(m_ui->cmdAnteprima, &QPushButton::clicked, this, &TfrmTessera::cmdAnteprimaClick);
    connect(m_ui->cmdStampa, &QPushButton::clicked, this, &TfrmTessera::cmdStampaClick);
    connect(m_ui->cmdStampaClasse, &QPushButton::clicked, this,
            &TfrmTessera::cmdStampaClasseClick);
    // All four school labels open the same editor.
    for (CardText* school : {m_ui->titAssociazione, m_ui->titSottotitolo01, m_ui->titSottotitolo02,
                             m_ui->titAnnotazioni})
        connect(school, &CardText::clicked, this, &TfrmTessera::titAssociazioneClick);
}

TfrmTessera::~TfrmTessera() = default;

void TfrmTessera::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a show the program requests resets the card and reloads the school part. A
    // window-system show keeps what is on screen.
    if (!event->spontaneous())
        FormShow();
}

void TfrmTessera::closeEvent(QCloseEvent* event)
{
    // The close is always accepted. FormClose then saves and hands control back to the launcher.
    event->accept();
    FormClose();
}

void TfrmTessera::mostraFoto(const QImage& photo)
{
    // A null image falls back to the default photo. The white image from btnCancFoto is not null,
    // so it is shown as is.
    m_ui->imgFoto->setImage(photo.isNull() ? m_ui->imgBianco->image() : photo);
}

void TfrmTessera::mostraLogo(const QImage& logo)
{
    m_ui->imgLogo->setImage(logo.isNull() ? m_ui->imgBlank->image() : logo);
}

void TfrmTessera::SvuotaTessera()
{
    for (const auto& [name, placeholder] : kStudentPlaceholders)
        findChild<QLabel*>(QString::fromLatin1(name))->setText(QString::fromLatin1(placeholder));
    mostraFoto({});
    // Clearing the position detaches the card from any archive record, so CaricaFotoTessera then
    // finds no number and shows the default photo.
    m_ui->lblPosizione->clear();
}

void TfrmTessera::CaricaFotoTessera()
{
    // No photo or an unsound file: the default photo, without a message.
    const QString position = TextField::trimmed(m_ui->lblPosizione->text());
    bool number = false;
    // The position label is read as an integer. Empty or non-numeric text sets the flag false: ""
    // gives the default photo, while "12" asks loadPhoto for 12.
    const qint64 n = position.toLongLong(&number);
    mostraFoto(number ? StudentArchive::loadPhoto(n) : QImage());
}

void TfrmTessera::SalvaLogoTessera()
{
    // RidimensionaImmagine to the logo box, written over the card logo file and read back,
    // so the card shows what was stored; any failure shows the default logo.
    const QImage logo = CardFiles::stretched(m_ui->imgLogo->image(), CardFiles::logoSize);
    // The result of saveLogo chooses between showing the reread file and showing the default logo.
    // A white logo from btnCancLogo is saved as white, not as the default.
    mostraLogo(CardFiles::saveLogo(logo) ? CardFiles::loadLogo() : QImage());
}

void TfrmTessera::FormShow()
{
    SvuotaTessera();
    const CardFiles::SchoolTexts texts = CardFiles::readSchool();
    const QList<CardText*> labels{m_ui->titAssociazione, m_ui->titSottotitolo01,
                                  m_ui->titSottotitolo02, m_ui->titAnnotazioni};
    for (int i = 0; i < labels.size(); ++i) {
        // texts is indexed in the same order as the labels: title, two subtitles, notes.
        const QString text = texts[size_t(i)];
        // An empty stored text shows its placeholder, and FormClose later writes that placeholder
        // back as shown.
        labels[i]->setText(text.isEmpty() ? QString::fromLatin1(kSchoolPlaceholders[i]) : text);
    }
    // When loadLogo returns a null image, the default logo is shown.
    mostraLogo(CardFiles::loadLogo());
}

void TfrmTessera::FormClose()
{
    // The school part is saved as shown, placeholders included; a failed write leaves the
    // earlier file whole.
    CardFiles::writeSchool({m_ui->titAssociazione->text(), m_ui->titSottotitolo01->text(),
                            m_ui->titSottotitolo02->text(), m_ui->titAnnotazioni->text()});
    // The logo is saved after the texts, and returnToLauncher comes last, so both writes happen
    // before the window hands over.
    SalvaLogoTessera();
    WindowFlow::returnToLauncher(this);
}

void TfrmTessera::freccia(ArchiveArrows::Arrow arrow)
{
    // The callback fills the student fields from the record the arrow reaches. CaricaFotoTessera
    // then takes the record number from lblPosizione, the label passed to click().
    ArchiveArrows::click(this, m_ui->lblPosizione, arrow, [this](const StudentRecord& record) {
        m_ui->txtTesserato->setText(record.Studente);
        m_ui->txtCarica->setText(record.Corso);
        m_ui->txtNumTessera->setText(record.Classe);
        m_ui->txtDataRil->setText(record.Inizio);
        m_ui->txtDataScade->setText(record.Fine);
        CaricaFotoTessera();
    });
}

void TfrmTessera::cmdNuovoClick()
{
    // Clears only the student part; the school texts and logo stay.
    SvuotaTessera();
}

void TfrmTessera::cmdAnteprimaClick()
{
    // Saving first makes the stored logo file match the one on screen when the preview opens.
    SalvaLogoTessera();
    // The dialog lives on the stack and runs with exec(), so it is destroyed when this handler
    // returns.
    TfrmAnteprimaTessera window(this);
    window.exec();
}

void TfrmTessera::cmdStampaClick()
{
    // Same order as the preview: the logo is stored before the print window opens.
    SalvaLogoTessera();
    TfrmStampaTessera window(this);
    window.exec();
}

void TfrmTessera::cmdStampaClasseClick()
{
    // The class print builds its cards from the ID-card window's shown card, so the logo is stored
    // first here too.
    SalvaLogoTessera();
    TfrmStampaClasse window(this);
    window.exec();
}

void TfrmTessera::btnCancFotoClick()
{
    // The photo becomes the white image, which mostraFoto would not replace because it is not
    // null.
    m_ui->imgFoto->setImage(m_ui->imgPuntino->image());
}

void TfrmTessera::btnCancLogoClick()
{
    // The logo becomes white, and the next SalvaLogoTessera stores it as white.
    m_ui->imgLogo->setImage(m_ui->imgPuntino->image());
}

void TfrmTessera::imgLogoClick()
{
    const QString chosen = Services::current().openFileName(
        this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    // A cancelled dialog returns an empty name and leaves the logo alone. If PhotoFile::load
    // returns a null image, mostraLogo shows the default logo.
    if (!chosen.isEmpty())
        mostraLogo(PhotoFile::load(chosen));
}

void TfrmTessera::titAssociazioneClick()
{
    TfrmDatiEnte window(this);
    ControlText::set(window.findChild<QLabel*>(QStringLiteral("lblMemory")),
                     QStringLiteral("tessera"));
    const std::pair<const char*, QLabel*> texts[] = {
        {"txtAssociazione", m_ui->titAssociazione},
        {"txtSottotitolo01", m_ui->titSottotitolo01},
        {"txtSottotitolo02", m_ui->titSottotitolo02},
        {"txtAnnotazioni", m_ui->titAnnotazioni},
    };
    // Each editor field gets the matching label's text trimmed, including placeholders when no
    // school text was stored.
    for (const auto& [edit, label] : texts) {
        ControlText::set(window.findChild<QLineEdit*>(QString::fromLatin1(edit)),
                         TextField::trimmed(label->text()));
    }
    window.exec();
}

void TfrmTessera::imgGuidaClick()
{
    TfrmGuida::showTopic(this, HelpTopic::StampaTesserini);
}
