#include "students/TfrmZoom.h"

#include "app/FormCreate.h"
#include "ui_TfrmZoom.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent), m_ui(new Ui::TfrmZoom)
{
    m_ui->setupUi(this);
    FormCreate::prepare(this);
    setWindowState(Qt::WindowMaximized);

    connect(m_ui->imgFoto, &Picture::clicked, this, &TfrmZoom::imgFotoClick);
    // The panel is a plain frame: its clicks are watched here.
    m_ui->panContainer->installEventFilter(this);
}

TfrmZoom::~TfrmZoom() = default;

void TfrmZoom::showPicture(QWidget* opener, const QImage& picture)
{
    QPointer<TfrmZoom> window = new TfrmZoom(opener);
    window->m_ui->imgFoto->setImage(picture);
    window->exec();
    delete window;
}

void TfrmZoom::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TfrmZoom::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->panContainer && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        panContainerClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmZoom::FormShow()
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect area = shownOn->availableGeometry();
    const QSize frame(area.width() - 60, area.height() - 90);
    // The layout keeps the panel centred; the picture fills the panel and Picture scales
    // the photo into it with its proportions kept, centred.
    m_ui->panContainer->setFixedSize(frame);
    m_ui->imgFoto->setGeometry(QRect(QPoint(0, 0), frame));
}

void TfrmZoom::imgFotoClick()
{
    // A click on the picture also reaches the panel beneath it; closing once is enough.
    if (isVisible())
        close();
}

void TfrmZoom::panContainerClick()
{
    if (isVisible())
        close();
}
