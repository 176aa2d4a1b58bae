#include "print/ReportPreparer.h"

#include "common/Regional.h"
#include "print/TextLayout.h"

#include <algorithm>
#include <utility>

namespace {

// Tolerance for comparing positions in mm.
constexpr double Epsilon = 1e-6;

QString evaluated(QString text, const QDate& today)
{
    return text.replace(QStringLiteral("[DATE]"), Regional::formatDate(today), Qt::CaseInsensitive);
}

// Text lines wholly outside the item's clip never show: leave them out of the page (a PDF
// would otherwise carry them as invisible text).
void dropHiddenLines(DrawItem& item)
{
    if (!item.clip)
        return;
    const QRectF clip = *item.clip;
    std::erase_if(item.lines, [&](const PreparedTextLine& line) {
        return line.rect.bottom() <= clip.top() + Epsilon ||
               line.rect.top() >= clip.bottom() - Epsilon;
    });
}

DrawItem textItem(const MemoObject& memo, const QDate& today)
{
    QStringList lines = memo.lines();
    if (memo.style().expressions) {
        for (QString& line : lines)
            line = evaluated(line, today);
    }
    DrawItem item{.kind = DrawItem::Kind::Text, .name = memo.name(), .rect = memo.geometry()};
    item.clip = memo.geometry();
    item.fill = memo.style().fill;
    item.font = memo.style().font;
    item.hAlign = memo.style().hAlign;
    item.lines = TextLayout::layOut(lines, memo.geometry(), memo.style());
    dropHiddenLines(item);
    return item;
}

// The largest rectangle of the bitmap's proportions inside the box, centred or top-left.
DrawItem pictureItem(const PictureObject& picture)
{
    const QImage& image = picture.picture();
    const QRectF box = picture.geometry();
    const double scale = std::min(box.width() / image.width(), box.height() / image.height());
    const QSizeF size(image.width() * scale, image.height() * scale);
    QPointF at = box.topLeft();
    if (picture.centre())
        at += QPointF(box.width() - size.width(), box.height() - size.height()) / 2;
    DrawItem item{
        .kind = DrawItem::Kind::Picture, .name = picture.name(), .rect = QRectF(at, size)};
    item.image = image;
    return item;
}

std::vector<DrawItem> itemsOf(const ObjectList& list, const QDate& today)
{
    std::vector<DrawItem> items;
    for (const auto& object : list.objects()) {
        if (const auto* memo = dynamic_cast<const MemoObject*>(object.get())) {
            items.push_back(textItem(*memo, today));
        } else if (const auto* picture = dynamic_cast<const PictureObject*>(object.get())) {
            if (!picture->picture().isNull())
                items.push_back(pictureItem(*picture));
        } else if (const auto* shape = dynamic_cast<const ShapeObject*>(object.get())) {
            DrawItem item{
                .kind = DrawItem::Kind::Shape, .name = shape->name(), .rect = shape->geometry()};
            item.fill = shape->fill();
            item.outline = shape->outline();
            items.push_back(item);
        } else if (dynamic_cast<const LineObject*>(object.get())) {
            items.push_back(
                {.kind = DrawItem::Kind::Line, .name = object->name(), .rect = object->geometry()});
        }
    }
    return items;
}

void translate(DrawItem& item, const QPointF& offset)
{
    item.rect.translate(offset);
    if (item.clip)
        item.clip->translate(offset);
    for (PreparedTextLine& line : item.lines)
        line.rect.translate(offset);
}

// The visible part of a text line: its slot inside the item's clip.
double visibleTop(const DrawItem& item, const PreparedTextLine& line)
{
    return std::max(line.rect.top(), item.clip->top());
}

double visibleBottom(const DrawItem& item, const PreparedTextLine& line)
{
    return std::min(line.rect.bottom(), item.clip->bottom());
}

// The first line of `item` whose visible part ends below `y`. The lines of an item stand one
// under the other, so this is a binary search.
std::vector<PreparedTextLine>::const_iterator firstEndingBelow(const DrawItem& item, double y)
{
    return std::partition_point(item.lines.begin(), item.lines.end(),
                                [&](const PreparedTextLine& line) {
                                    return visibleBottom(item, line) <= y + Epsilon;
                                });
}

// Where a band may be cut at or above `limit` (band coordinates) without cutting a visible
// text line: the top of the first line the cut would pass through. Lines starting at or
// above `from` are ignored when `throughTallLines` is set, for a line taller than a page.
// Only the few lines around the cut are looked at, so a long list costs the same per page.
double safeCut(const std::vector<DrawItem>& items, double from, double limit, bool throughTallLines)
{
    double cut = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const DrawItem& item : items) {
            for (auto line = firstEndingBelow(item, cut);
                 line != item.lines.end() && visibleTop(item, *line) + Epsilon < cut; ++line) {
                const double top = visibleTop(item, *line);
                const double bottom = visibleBottom(item, *line);
                if (bottom - top <= Epsilon || (throughTallLines && top <= from + Epsilon))
                    continue;
                cut = top;
                moved = true;
                break;
            }
        }
    }
    return cut;
}

// A copy of `item` holding only its lines that show between band rows `from` and `to`; the
// other lines are never copied.
DrawItem partOf(DrawItem& item, double from, double to)
{
    const auto first = firstEndingBelow(item, from);
    const auto last = std::partition_point(first, item.lines.cend(),
                                           [&](const PreparedTextLine& line) {
                                               return visibleTop(item, line) < to - Epsilon;
                                           });
    std::vector<PreparedTextLine> all = std::exchange(item.lines, {});
    DrawItem part = item;
    part.lines.assign(first, last);
    item.lines = std::move(all);
    return part;
}

class Preparation
{
public:
    Preparation(const TemplatePage& page, const QDate& today)
        : m_page(page), m_today(today), m_pageItems(itemsOf(page, today))
    {
        const QPointF marginOrigin(page.margins().left(), page.margins().top());
        for (DrawItem& item : m_pageItems)
            translate(item, marginOrigin);
    }

    std::vector<PreparedPage> run()
    {
        startPage();
        std::vector<const Band*> bands;
        for (const auto& band : m_page.bands())
            bands.push_back(band.get());
        std::stable_sort(bands.begin(), bands.end(),
                         [](const Band* a, const Band* b) { return a->kind() < b->kind(); });
        for (const Band* band : bands) {
            std::vector<DrawItem> items = itemsOf(*band, m_today);
            if (band->maySplit())
                placeSplitting(*band, items);
            else
                placeWhole(*band, items);
        }
        return std::move(m_pages);
    }

private:
    double top() const { return m_page.margins().top(); }
    double bottom() const { return m_page.paperHeight() - m_page.margins().bottom(); }
    bool atPageTop() const { return m_y <= top() + Epsilon; }

    void startPage()
    {
        m_pages.push_back({m_page.paperSize(), m_pageItems, {}});
        m_y = top();
    }

    void placeWhole(const Band& band, std::vector<DrawItem>& items)
    {
        if (m_y + band.height() > bottom() + Epsilon && !atPageTop())
            startPage();
        placePart(band, items, 0, band.height(), false);
    }

    void placeSplitting(const Band& band, std::vector<DrawItem>& items)
    {
        double from = 0;
        const double height = band.height();
        for (;;) {
            const double room = bottom() - m_y;
            if (height - from <= room + Epsilon) {
                placePart(band, items, from, height, from > 0);
                return;
            }
            double cut = safeCut(items, from, from + room, false);
            if (cut <= from + Epsilon) {
                if (!atPageTop()) {
                    startPage();
                    continue;
                }
                cut = safeCut(items, from, from + room, true);
                if (cut <= from + Epsilon) { // no room at all between the margins
                    placePart(band, items, from, height, true);
                    return;
                }
            }
            placePart(band, items, from, cut, true);
            startPage();
            from = cut;
        }
    }

    // Band rows `from` to `to` at the current position; a part of a split band shows only
    // what lies between its cuts.
    void placePart(const Band& band, std::vector<DrawItem>& items, double from, double to,
                   bool clipped)
    {
        PreparedPage& page = m_pages.back();
        const double left = m_page.margins().left();
        const QRectF area(0, m_y, m_page.paperWidth(), to - from);
        for (DrawItem& source : items) {
            DrawItem item = clipped && source.clip ? partOf(source, from, to) : source;
            translate(item, QPointF(left, m_y - from));
            if (clipped) {
                item.clip = item.clip ? item.clip->intersected(area) : area;
                if (item.clip->isEmpty())
                    continue;
                dropHiddenLines(item);
            }
            page.items.push_back(std::move(item));
        }
        const double width = m_page.paperWidth() - left - m_page.margins().right();
        page.bands.push_back({band.name(), QRectF(left, m_y, width, to - from)});
        m_y += to - from;
    }

    const TemplatePage& m_page;
    QDate m_today;
    std::vector<DrawItem> m_pageItems;
    std::vector<PreparedPage> m_pages;
    double m_y = 0;
};

} // namespace

std::vector<PreparedPage> prepareReport(const TemplatePage& page, const QDate& today)
{
    return Preparation(page, today).run();
}
