/*
 * Cycles through every student's photo on a maximised dialog, one step per timer tick. Each tick
 * presses cmdAvanti, whose handler recounts the archive, moves the position in lblPosizione
 * forward by one and loads that photo. The timer runs only while the dialog is shown.
 */
#include "students/TfrmSlideshow_Studenti.h"

#include "app/FormCreate.h"
#include "app/services/Services.h"
#include "app/widgets/PictureRender.h"
#include "app/widgets/ScreenPicture.h"
#include "students/StudentArchive.h"
#include "ui_TfrmSlideshow_Studenti.h"

#include <QShowEvent>
#include <QTimer>

namespace {

constexpr int kStepMs = 6000;
const QSize kStartPicture(689, 529);

} // namespace

TfrmSlideshow_Studenti::TfrmSlideshow_Studenti(QWidget* parent)
    : QDialog(parent), m_ui(new Ui::TfrmSlideshow_Studenti), m_timer(new QTimer(this))
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    FormCreate::maximise(this);
    // imgBianco keeps the start picture, so it can be shown again whenever no photo loads.
    m_ui->imgBianco->setImage(renderPicture(QStringLiteral(":/artwork/slideshow-avvio.svg"), kStartPicture));
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(kStepMs);

    ScreenPicture::closeOnClick(this, m_ui->panContainer, m_ui->imgFoto);
    // A tick follows the same path as pressing the button.
    connect(m_timer, &QTimer::timeout, m_ui->cmdAvanti, &QPushButton::click);
    connect(m_ui->cmdAvanti, &QPushButton::clicked, this, &TfrmSlideshow_Studenti::cmdAvantiClick);
}

TfrmSlideshow_Studenti::~TfrmSlideshow_Studenti() = default;

void TfrmSlideshow_Studenti::apri(QWidget* opener)
{
    TfrmSlideshow_Studenti window(opener);
    window.exec();
}

void TfrmSlideshow_Studenti::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmSlideshow_Studenti::hideEvent(QHideEvent* event)
{
    // Closing the window ends the show.
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TfrmSlideshow_Studenti::FormShow()
{
    ScreenPicture::fit(this, m_ui->panContainer, m_ui->imgFoto);
    // An empty position makes the first tick show photo 1.
    m_ui->lblPosizione->clear();
    showStartPicture();
    // The start picture stays up until the first tick, six seconds later.
    m_timer->start();
}

void TfrmSlideshow_Studenti::showStartPicture()
{
    m_ui->imgFoto->setImage(m_ui->imgBianco->image());
}

void TfrmSlideshow_Studenti::cmdAvantiClick()
{
    qint64 count = 0;
    // No further step while a message box is up, so boxes never pile up.
    m_timer->stop();
    const bool read = Messages::withArchive(this, Services::MessageKind::Error,
                                            [&] { count = StudentArchive().count(); });
    // Only a successful read of zero records ends the show; a failed read leaves it running.
    if (read && count == 0) {
        m_ui->lblPosizione->clear();
        Messages::information(this, QStringLiteral("L'archivio non contiene nessuna scheda."));
        close();
        return;
    }
    if (!isVisible())
        return;
    // The timer restarts before the read result is used, so a failed read is retried on the next
    // tick.
    m_timer->start();
    if (!read)
        return;

    const qint64 shown = std::max<qint64>(0, m_ui->lblPosizione->text().trimmed().toLongLong());
    // With 3 records the label goes 1, 2, 3, then 0 while the third photo stays, then 1 again; a
    // negative label counts as 0.
    if (shown < count) {
        m_ui->lblPosizione->setText(QString::number(shown + 1));
        CaricaFoto();
    } else {
        // The last photo stays for one more step; the next one starts again from the first.
        m_ui->lblPosizione->setText(QStringLiteral("0"));
    }
}

void TfrmSlideshow_Studenti::CaricaFoto()
{
    const qint64 position = m_ui->lblPosizione->text().toLongLong();
    QSize shownAt = m_ui->imgFoto->size();
    // Before the layout gives imgFoto a size, the photo is scaled for the screen area instead.
    if (shownAt.isEmpty())
        shownAt = ScreenPicture::area(this);
    const QImage photo = StudentArchive::loadPhoto(position, shownAt);
    // When no photo loads, the start picture is shown.
    if (photo.isNull())
        showStartPicture();
    else
        m_ui->imgFoto->setImage(photo);
}
