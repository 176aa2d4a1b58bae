/*
 * Draws whichever of an SVG renderer or a raster image setSource or setImage last loaded, scaled
 * into the widget on each paint. The two sources exclude each other, since each setter deletes the
 * renderer and clears the image or the source. Clickable pictures emit pressed, released and
 * clicked on the left button, then hand the event on to QWidget.
 */
#include "app/widgets/Picture.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

Picture::Picture(QWidget* parent) : QWidget(parent) {}

Picture::~Picture() = default;

void Picture::setSource(const QString& source)
{
    m_source = source;
    // The old renderer is deleted before any check, so a missing or invalid new source leaves the
    // picture blank instead of still showing the previous one.
    delete m_svg;
    m_svg = nullptr;
    m_image = QImage();
    if (!QFile::exists(source)) {
        update();
        return;
    }
    // The extension alone selects SVG; an invalid SVG is dropped, leaving nothing to draw.
    if (source.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        m_svg = new QSvgRenderer(source, this);
        if (!m_svg->isValid()) {
            delete m_svg;
            m_svg = nullptr;
        }
    } else if (!source.isEmpty()) {
        m_image.load(source);
    }
    update();
}

void Picture::setImage(const QImage& image)
{
    delete m_svg;
    m_svg = nullptr;
    m_source.clear();
    m_image = image;
    update();
}

void Picture::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize Picture::sizeHint() const
{
    const QSize largest = maximumSize();
    // The maximum size is returned only when both dimensions are bounded; if either is unbounded,
    // QWidget's own hint is used.
    if (largest.width() < QWIDGETSIZE_MAX && largest.height() < QWIDGETSIZE_MAX)
        return largest;
    return QWidget::sizeHint();
}

void Picture::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

void Picture::paintEvent(QPaintEvent*)
{
    QSizeF natural = m_svg ? QSizeF(m_svg->defaultSize()) : QSizeF(m_image.size());
    // Nothing loaded, or an SVG with an empty default size, paints nothing.
    if (natural.isEmpty())
        return;
    QRectF target(rect());
    if (!m_stretch) {
        // Example: a 200×100 image in a 100×100 widget scales to 100×50 and is drawn at (0, 25).
        natural.scale(size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2),
                        natural);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_svg)
        m_svg->render(&painter, target);
    else
        painter.drawImage(target, m_image);
}

void Picture::mousePressEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton)
        emit pressed();
    QWidget::mousePressEvent(event);
}

void Picture::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_clickable && event->button() == Qt::LeftButton) {
        emit released();
        if (rect().contains(event->position().toPoint()))
            emit clicked();
    }
    // QWidget's handler ignores the event, so the release also reaches the parent widget.
    QWidget::mouseReleaseEvent(event);
}
