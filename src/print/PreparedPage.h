#pragma once

#include "print/ReportStyle.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// One line of a prepared text: its text and its slot (inner width of the box × line height).
struct PreparedTextLine
{
    QString text;
    QRectF rect;
};

// One thing to draw, positioned in page mm. Which fields count depends on the kind:
// Text: rect is the text box, fill, font, hAlign, lines (already broken, expressions done);
// Picture: rect is where the scaled bitmap lands, image; Shape: rect, fill, outline;
// Line: from rect's top-left to its bottom-right (width or height may be 0).
// Nothing of an item prints outside its clip, when it has one.
struct DrawItem
{
    enum class Kind { Text, Picture, Shape, Line };

    Kind kind;
    QString name;
    QRectF rect;
    std::optional<QRectF> clip;
    std::optional<QColor> fill;
    QColor outline;
    TextFont font;
    HAlign hAlign = HAlign::Left;
    std::vector<PreparedTextLine> lines;
    QImage image;
};

// Where a band, or the part of it printed on this page, landed.
struct PlacedBand
{
    QString name;
    QRectF area;
};

struct PreparedPage
{
    QSizeF paperSize; // mm
    std::vector<DrawItem> items;
    std::vector<PlacedBand> bands;
};
