#pragma once

#include "print/PreparedPage.h"

class QPainter;

// Paints prepared pages on any painter: an image, a PDF, a printer, a preview. Page
// millimetres map to the painter's coordinates at the given resolution, with the page's
// top-left corner at the origin. An inactive painter paints nothing.
namespace ReportRenderer {

// At the resolution of the painter's device.
void paint(QPainter& painter, const PreparedPage& page);
// At `dpiX` × `dpiY` painter units per inch (for a painter already scaled by its user).
void paint(QPainter& painter, const PreparedPage& page, double dpiX, double dpiY);

} // namespace ReportRenderer
