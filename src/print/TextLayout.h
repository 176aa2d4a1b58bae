#pragma once

#include "print/PreparedPage.h"

#include <QFont>
#include <QStringList>

// Fonts and line breaking of text boxes. Lines are measured once, at a fixed reference
// resolution, so that page breaks do not depend on the device the pages are painted on.
namespace TextLayout {

// The font of `textFont`; families missing on the system (Arial, Courier New, Verdana) are
// matched by fontconfig's substitutes.
QFont font(const TextFont& textFont);

// The line slots of a text box at `box` (any coordinates in mm): inside the box's insets,
// one slot per text line, or more when word wrap breaks a line between words; stacked
// from the top or centred vertically as the style says.
std::vector<PreparedTextLine> layOut(const QStringList& lines, const QRectF& box,
                                     const TextStyle& style);

} // namespace TextLayout
