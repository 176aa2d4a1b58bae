/*
 * Lets the user pick a course and class from one archive scan, then prints or previews the card of
 * every matching student. Showing the dialog reads the choices into m_choices. The course box then
 * fills the class box, and a change in either refreshes the count label from the same m_choices
 * without reading the archive again. Pressing either output button shows the wait label. produce()
 * then rereads the students, builds a card document from the ID-card window's shown card with a
 * default photo, sends it to preview or printer, and closes the dialog.
 */
#include "cards/TfrmStampaClasse.h"

#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "app/widgets/PictureRender.h"
#include "cards/CardPrintSettings.h"
#include "print/CardDocumentWindow.h"
#include "print/ReportOutput.h"
#include "ui_TfrmStampaClasse.h"

#include <QShowEvent>

namespace {

const QString kNothing = QStringLiteral("Nessuno studente del corso e della classe scelti: "
                                        "non c'è nessun tesserino da stampare.");

// The default silhouette, drawn at the resolution the photos print at.
QImage silhouette()
{
    // QSize::scaled with KeepAspectRatio gives the largest size in the 136:174 proportion that
    // fits inside what photoPrintSize returns for a 10000 by 10000 box, so the silhouette keeps
    // its shape at print size.
    const QSize size = QSize(136, 174).scaled(ClassCards::photoPrintSize({10000, 10000}),
                                              Qt::KeepAspectRatio);
    return renderPicture(QStringLiteral(":/artwork/card-photo.svg"), size);
}

} // namespace

TfrmStampaClasse::TfrmStampaClasse(QWidget* parent)
    : QDialog(parent), m_ui(new Ui::TfrmStampaClasse)
{
    m_ui->setupUi(this);
    FormCreate::prepareFixed(this, parent);
    for (QPushButton* button : {m_ui->btnAnnulla, m_ui->btnAnteprima, m_ui->btnStampa})
        button->setCursor(Qt::PointingHandCursor);
    connect(m_ui->cboCorso, &QComboBox::currentIndexChanged, this,
            &TfrmStampaClasse::cboCorsoChange);
    connect(m_ui->cboClasse, &QComboBox::currentIndexChanged, this,
            &TfrmStampaClasse::mostraNumero);
    // The wait shows as soon as a button goes down.
    for (QPushButton* button : {m_ui->btnAnteprima, m_ui->btnStampa})
        connect(button, &QPushButton::pressed, m_ui->lblAttendere, &QWidget::show);
    // Both buttons share produce(); the flag alone picks preview over printing.
    connect(m_ui->btnAnteprima, &QPushButton::clicked, this, [this] { produce(true); });
    connect(m_ui->btnStampa, &QPushButton::clicked, this, [this] { produce(false); });
    connect(m_ui->btnAnnulla, &QPushButton::clicked, this, &QWidget::close);
}

TfrmStampaClasse::~TfrmStampaClasse() = default;

void TfrmStampaClasse::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show the program requests reloads the choices. A show from the window system, such as
    // restoring from minimised, keeps the current selection.
    if (!event->spontaneous())
        FormShow();
}

void TfrmStampaClasse::FormShow()
{
    // Courses and classes in one scan; an archive that cannot be read offers nothing.
    m_choices = {};
    // m_choices is reset just before this call, so if the read fails the boxes end up empty
    // instead of keeping an earlier scan.
    Messages::withArchive(this, Services::MessageKind::Error,
                          [this] { m_choices = ClassCards::readChoices(); });
    m_ui->cboCorso->clear();
    m_ui->cboCorso->addItems(m_choices.courses());
    // Filling the course box can already fire cboCorsoChange through the index signal. The
    // explicit call covers an empty list, where the index never changes.
    cboCorsoChange();
}

void TfrmStampaClasse::cboCorsoChange()
{
    const QString course = m_ui->cboCorso->currentText();
    // Blocking the class box's signals stops clear() and addItems() from each calling
    // mostraNumero, so it runs once at the end with the final selection.
    const QSignalBlocker quiet(m_ui->cboClasse);
    m_ui->cboClasse->clear();
    // An empty course, as when there are no courses at all, leaves the class box empty.
    if (!course.isEmpty())
        m_ui->cboClasse->addItems(m_choices.classesOf(course));
    mostraNumero();
}

void TfrmStampaClasse::mostraNumero()
{
    const int count =
        m_choices.count(m_ui->cboCorso->currentText(), m_ui->cboClasse->currentText());
    m_ui->lblNumero->setText(QStringLiteral("Tesserini da stampare: %1").arg(count));
}

ClassCards::Sheet TfrmStampaClasse::sheet() const
{
    if (m_ui->optFoglioA4->isChecked())
        return ClassCards::a4Sheet();
    // As the single print: the margins and orientation of Tesserini.ini, read, not written.
    const CardPrintSettings::Settings settings = CardPrintSettings::read();
    // An empty margin in the settings counts as 0 mm. Any other text that millimetres() cannot
    // read throws PrintError inside produce()'s try block.
    const auto orZero = [](const QString& margin) {
        return margin.isEmpty() ? QStringLiteral("0") : margin;
    };
    const auto top = CardPrintSettings::millimetres(orZero(settings.top));
    const auto left = CardPrintSettings::millimetres(orZero(settings.left));
    if (!top || !left)
        throw PrintError(QStringLiteral("Margine non valido."));
    // QPointF takes x first, hence left before top.
    return ClassCards::onePerPage(QPointF(*left, *top),
                                  settings.orientation == CardPrintSettings::landscape
                                      ? TemplatePage::Orientation::Landscape
                                      : TemplatePage::Orientation::Portrait);
}

void TfrmStampaClasse::produce(bool preview)
{
    std::vector<ClassCards::Student> students;
    // The result of withArchive tells whether the read ran to the end. On false only the wait
    // label is hidden, and the dialog stays open.
    const bool read = Messages::withArchive(this, Services::MessageKind::Error, [&] {
        students = ClassCards::students(m_ui->cboCorso->currentText(),
                                        m_ui->cboClasse->currentText());
    });
    if (!read) {
        m_ui->lblAttendere->hide();
        return;
    }
    // A course and class with no students get the information message, and the dialog stays open
    // for another choice.
    if (students.empty()) {
        m_ui->lblAttendere->hide();
        Messages::information(this, kNothing);
        return;
    }
    m_ui->lblAttendere->show();
    try {
        // The school texts and logo come from the card the ID-card window shows. Only the photo is
        // replaced by the silhouette before the document is built.
        CardDocument::Card school = CardDocumentWindow::shownCard();
        school.photo = silhouette();
        ClassCards::Document document(std::move(students), school, sheet(), Clock::today());
        // The page callback holds a reference to the local document, so the source is usable only
        // inside this block, where ShowReport and Print consume it.
        const PageSource source{QStringLiteral("Tesserini"), document.paperSize(),
                                document.pageCount(),
                                [&document](int index) { return document.page(index); }};
        if (preview)
            ShowReport(this, source);
        else
            Print(this, source);
    } catch (const std::exception&) {
        // Any std::exception from building, previewing or printing becomes the shared failure
        // warning, and the dialog still closes afterwards.
        Messages::warning(this, CardDocumentWindow::printFailure);
    }
    m_ui->lblAttendere->hide();
    close();
}
