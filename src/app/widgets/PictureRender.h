#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The SVG drawing `svgSource` (usually from the resources) painted on a white picture of
// `size` pixels, keeping its proportions and centred: the windows' placeholder pictures,
// which are then handled like any photo. A drawing that cannot be loaded leaves it white.
QImage renderPicture(const QString& svgSource, const QSize& size);
