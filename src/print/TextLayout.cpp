#include "print/TextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

constexpr double ReferenceDpi = 1200;

// A paint device whose only use is its resolution, for measuring text.
const QPaintDevice* referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double toMm(double referencePixels)
{
    return referencePixels * 25.4 / ReferenceDpi;
}

// `line` broken between words into lines no wider than `width` mm; a single word wider than
// that stays whole (the box clips it).
QStringList wrap(const QString& line, const QFont& font, double width)
{
    if (line.isEmpty())
        return {line};
    QTextLayout layout(line, font, referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList wrapped;
    layout.beginLayout();
    for (QTextLine textLine = layout.createLine(); textLine.isValid();
         textLine = layout.createLine()) {
        textLine.setLineWidth(width * ReferenceDpi / 25.4);
        wrapped << line.mid(textLine.textStart(), textLine.textLength());
    }
    layout.endLayout();
    // The blanks where a line was broken belong to no line: they would shift centred text.
    for (qsizetype i = 0; i + 1 < wrapped.size(); ++i) {
        while (wrapped[i].endsWith(u' '))
            wrapped[i].chop(1);
    }
    return wrapped;
}

} // namespace

namespace TextLayout {

QFont font(const TextFont& textFont)
{
    QFont font(textFont.family);
    font.setPointSizeF(textFont.size);
    font.setBold(textFont.bold);
    font.setItalic(textFont.italic);
    return font;
}

std::vector<PreparedTextLine> layOut(const QStringList& lines, const QRectF& box,
                                     const TextStyle& style)
{
    using namespace ReportUnits;
    const QRectF inner = box.adjusted(TextInsetX, TextInsetTop, -TextInsetX, 0);
    const QFont boxFont = font(style.font);

    QStringList printed;
    for (const QString& line : lines)
        printed << (style.wordWrap ? wrap(line, boxFont, inner.width()) : QStringList{line});

    const double lineHeight = style.lineHeight > 0
                                  ? style.lineHeight
                                  : toMm(QFontMetricsF(boxFont, referenceDevice()).lineSpacing());
    const double textHeight = lineHeight * printed.size();
    double top = inner.top();
    if (style.vAlign == VAlign::Centre)
        top += (inner.height() - textHeight) / 2;

    std::vector<PreparedTextLine> placed;
    for (const QString& line : printed) {
        placed.push_back({line, QRectF(inner.left(), top, inner.width(), lineHeight)});
        top += lineHeight;
    }
    return placed;
}

} // namespace TextLayout
