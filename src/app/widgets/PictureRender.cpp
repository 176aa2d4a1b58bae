/*
 * Renders an SVG file once into a white RGB32 image of the given size, fitted with its proportions
 * kept and centred, so the result can be handled like any loaded picture.
 */
#include "app/widgets/PictureRender.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QImage renderPicture(const QString& svgSource, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The image is filled before any check, so every early return still gives a white picture; a
    // zero size yields a null image, which is returned at once.
    picture.fill(Qt::white);
    if (picture.isNull() || !QFile::exists(svgSource))
        return picture;
    QSvgRenderer renderer(svgSource);
    if (!renderer.isValid())
        return picture;
    QSizeF drawn = renderer.defaultSize();
    QRectF target(QPointF(0, 0), QSizeF(size));
    // An SVG with no default size is stretched over the whole picture instead of fitted.
    if (!drawn.isEmpty()) {
        drawn.scale(size, Qt::KeepAspectRatio);
        target = QRectF(
            QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2),
            drawn);
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, target);
    return picture;
}
