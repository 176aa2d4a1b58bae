#pragma once

#include "print/PreparedPage.h"
#include "print/ReportRenderer.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <climits>
#include <cmath>

// Measuring where prepared pages land: painted into an image at a known resolution, or into
// a PDF read back with `pdftotext -bbox`. Every result is in page millimetres.
namespace PageMeasure {

// 10 pixels per millimetre.
inline constexpr double Dpi = 254;
inline constexpr double PxPerMm = Dpi / 25.4;

inline QImage render(const PreparedPage& page)
{
    QImage image(qRound(page.paperSize.width() * PxPerMm),
                 qRound(page.paperSize.height() * PxPerMm), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer::paint(painter, page);
    return image;
}

// The bounding box of the pixels that `matches`, inside `within` (mm) when given; an empty
// rectangle when there are none.
template <class Match> QRectF box(const QImage& image, Match matches, const QRectF& within = {})
{
    QRect area = image.rect();
    if (!within.isNull())
        area &= QRectF(within.topLeft() * PxPerMm, within.size() * PxPerMm).toAlignedRect();
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (matches(QColor(row[x]))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return QRectF(left / PxPerMm, top / PxPerMm, (right + 1 - left) / PxPerMm,
                  (bottom + 1 - top) / PxPerMm);
}

// Pixels close to `colour` (antialiased edges excluded).
inline QRectF colourBox(const QImage& image, const QColor& colour, const QRectF& within = {})
{
    return box(
        image,
        [&](const QColor& pixel) {
            return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                       std::abs(pixel.blue() - colour.blue()) <
                   60;
        },
        within);
}

// Pixels that are not white: anything painted.
inline QRectF paintBox(const QImage& image, const QRectF& within = {})
{
    return box(
        image, [](const QColor& pixel) { return pixel != Qt::white; }, within);
}

// Pixels of dark ink: text and lines.
inline QRectF inkBox(const QImage& image, const QRectF& within = {})
{
    return box(
        image, [](const QColor& pixel) { return pixel.lightness() < 128; }, within);
}

// Whether `actual` has the edges of `expected` within `tolerance` mm.
inline bool near(const QRectF& actual, const QRectF& expected, double tolerance)
{
    return std::abs(actual.left() - expected.left()) <= tolerance &&
           std::abs(actual.top() - expected.top()) <= tolerance &&
           std::abs(actual.right() - expected.right()) <= tolerance &&
           std::abs(actual.bottom() - expected.bottom()) <= tolerance;
}

inline QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2) - (%3, %4) mm")
        .arg(r.left(), 0, 'f', 2)
        .arg(r.top(), 0, 'f', 2)
        .arg(r.right(), 0, 'f', 2)
        .arg(r.bottom(), 0, 'f', 2);
}

// The pages into a PDF of the pages' paper size, with no margins.
inline bool writePdf(const std::vector<PreparedPage>& pages, const QString& path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(pages.front().paperSize, QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        ReportRenderer::paint(painter, pages[i]);
    }
    return painter.end();
}

inline QString unescaped(QString text)
{
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

struct Word
{
    QString text;
    QRectF rect; // mm; top is the line's top (baseline minus the font's ascent)
};

struct PdfPage
{
    QSizeF size; // mm
    QList<Word> words;

    QList<Word> find(const QString& text) const
    {
        QList<Word> found;
        for (const Word& word : words) {
            if (word.text == text)
                found << word;
        }
        return found;
    }
};

// The words of every page of the PDF at `path`, as `pdftotext -bbox` places them.
inline QList<PdfPage> readPdf(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    constexpr double MmPerPt = 25.4 / 72;
    static const QRegularExpression pageTag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression wordTag(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
    QList<PdfPage> pages;
    const QStringList chunks = html.split(QStringLiteral("</page>"));
    for (const QString& chunk : chunks) {
        const auto page = pageTag.match(chunk);
        if (!page.hasMatch())
            continue;
        PdfPage read{{page.captured(1).toDouble() * MmPerPt, page.captured(2).toDouble() * MmPerPt},
                     {}};
        for (auto it = wordTag.globalMatch(chunk); it.hasNext();) {
            const auto word = it.next();
            const double left = word.captured(1).toDouble() * MmPerPt;
            const double top = word.captured(2).toDouble() * MmPerPt;
            const double right = word.captured(3).toDouble() * MmPerPt;
            const double bottom = word.captured(4).toDouble() * MmPerPt;
            read.words << Word{unescaped(word.captured(5)),
                               QRectF(QPointF(left, top), QPointF(right, bottom))};
        }
        pages << read;
    }
    return pages;
}

} // namespace PageMeasure
