/*
 * Paints a prepared page on a QPainter, turning its millimetre coordinates into device units at a
 * given resolution. paint saves the painter, sets the render hints and hands each item in order to
 * Painting, then restores the painter. Painting saves and restores the painter around every item,
 * so one item's clip, pen or brush never reaches the next. Millimetre (0, 0) maps to the device
 * origin.
 */
#include "print/ReportRenderer.h"

#include "print/TextLayout.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

class Painting
{
public:
    // Device units per mm are dpi / 25.4, so 1 mm is about 23.6 units at 600 dpi. Fonts are scaled
    // by dpiY over the device's dpi, so at 192 dpi on a 96 dpi device they are doubled. The line
    // width uses the mean of both scales.
    Painting(QPainter& painter, double dpiX, double dpiY)
        : m_painter(painter), m_scaleX(dpiX / 25.4), m_scaleY(dpiY / 25.4),
          // Point sizes resolve at the device's resolution: scale them to the given one.
          m_fontScale(dpiY / painter.device()->logicalDpiY()),
          m_lineWidth(ReportUnits::LineWidth * (m_scaleX + m_scaleY) / 2)
    {
    }

    void draw(const DrawItem& item)
    {
        m_painter.save();
        // The clip is intersected with any clip the caller already set, so a part of a split band
        // never paints outside its slice.
        if (item.clip)
            m_painter.setClipRect(map(*item.clip), Qt::IntersectClip);
        switch (item.kind) {
        case DrawItem::Kind::Text:
            drawText(item);
            break;
        case DrawItem::Kind::Picture:
            // The image is stretched to the mapped rectangle.
            m_painter.drawImage(map(item.rect), item.image);
            break;
        case DrawItem::Kind::Shape:
            m_painter.setPen(pen(item.outline));
            // Without a fill only the outline is drawn.
            m_painter.setBrush(item.fill ? QBrush(*item.fill) : QBrush(Qt::NoBrush));
            m_painter.drawRect(map(item.rect));
            break;
        case DrawItem::Kind::Line:
            m_painter.setPen(pen(WebColour::Black));
            // A rectangle of zero height gives a horizontal line, and one of zero width a vertical
            // line.
            m_painter.drawLine(map(item.rect.topLeft()), map(item.rect.bottomRight()));
            break;
        }
        m_painter.restore();
    }

private:
    QPointF map(const QPointF& mm) const { return {mm.x() * m_scaleX, mm.y() * m_scaleY}; }
    QRectF map(const QRectF& mm) const { return {map(mm.topLeft()), map(mm.bottomRight())}; }

    // Square caps close the corners where a frame's lines meet.
    QPen pen(const QColor& colour) const
    {
        return QPen(colour, m_lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    }

    // Each prepared line on one line in its slot, nothing outside the box.
    void drawText(const DrawItem& item)
    {
        const QRectF box = map(item.rect);
        // Text is clipped to its own box as well as to the item's clip.
        m_painter.setClipRect(box, Qt::IntersectClip);
        if (item.fill)
            m_painter.fillRect(box, *item.fill);
        QFont font = TextLayout::font(item.font);
        font.setPointSizeF(item.font.size * m_fontScale);
        m_painter.setFont(font);
        m_painter.setPen(item.font.colour);
        // Any alignment other than centre or right is drawn left-aligned.
        const int align = item.hAlign == HAlign::Centre  ? Qt::AlignHCenter
                          : item.hAlign == HAlign::Right ? Qt::AlignRight
                                                         : Qt::AlignLeft;
        // TextDontClip lets glyphs reach past their line's slot; the box clip above still bounds
        // them.
        const int flags = align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        for (const PreparedTextLine& line : item.lines)
            m_painter.drawText(map(line.rect), flags, line.text);
    }

    QPainter& m_painter;
    double m_scaleX;
    double m_scaleY;
    double m_fontScale;
    double m_lineWidth;
};

} // namespace

namespace ReportRenderer {

void paint(QPainter& painter, const PreparedPage& page)
{
    // An inactive painter draws nothing and reports nothing.
    if (!painter.isActive())
        return;
    const QPaintDevice* device = painter.device();
    // Draws at the device's own resolution, so the font scale is 1.
    paint(painter, page, device->logicalDpiX(), device->logicalDpiY());
}

void paint(QPainter& painter, const PreparedPage& page, double dpiX, double dpiY)
{
    if (!painter.isActive())
        return;
    // Saved so that the render hints set below do not remain on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painting painting(painter, dpiX, dpiY);
    for (const DrawItem& item : page.items)
        painting.draw(item);
    painter.restore();
}

} // namespace ReportRenderer
