/*
 * Shows a ListLines collection in a QListView through a private list model, and adds selection and
 * find-next on top. setLines measures the longest line in the list font and hands the lines, with
 * one row size for all, to the model, from which the view lays out every row. trova reads the
 * model's lines and the view's selection, while the ListFinder keeps its state between calls until
 * resetFind.
 */
#include "app/LinesList.h"

#include "app/services/Services.h"

#include <QAbstractListModel>
#include <QFontDatabase>
#include <QListView>

namespace {

// Lines wider than this still scroll sideways in full.
constexpr int kItemWidth = 1600;

} // namespace

// The lines as one block of text, shown through a view that lays out rows of one size, so
// that a list of the whole archive fills and scrolls at once.
class LinesList::Model : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const ListLines& lines() const { return m_lines; }
    void setLines(ListLines lines, QSize itemSize)
    {
        // A full reset, since the whole list and the row size change together; the view's
        // selection goes with it.
        beginResetModel();
        m_lines = std::move(lines);
        m_itemSize = itemSize;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(m_lines.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_lines.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_lines.text(index.row());
        // Every row reports the same size, which the uniform item sizes set on the view rely on.
        case Qt::SizeHintRole:
            return m_itemSize;
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
        }
    }

private:
    ListLines m_lines;
    QSize m_itemSize;
};

// The object is a child of the view and the model a child of the object, so both go when the view
// is destroyed.
LinesList::LinesList(QListView* view) : QObject(view), m_view(view), m_model(new Model(this))
{
    view->setModel(m_model);
    view->setUniformItemSizes(true);
    view->setFont(font());
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

const ListLines& LinesList::lines() const
{
    return m_model->lines();
}

void LinesList::setLines(ListLines lines)
{
    const QFontMetrics metrics(m_view ? m_view->font() : font());
    // Example: a longest line of 100 characters with an M 10 pixels wide gives 1012, below
    // kItemWidth, so rows stay 1600 pixels wide; only lines of about 160 such characters widen
    // them.
    const int width = int(lines.longest()) * metrics.horizontalAdvance(u'M') + 12;
    m_model->setLines(std::move(lines), QSize(std::max(kItemWidth, width), metrics.height() + 2));
}

qsizetype LinesList::selectedRow() const
{
    if (!m_view)
        return -1;
    // Single selection means at most one index here.
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void LinesList::select(qsizetype row)
{
    if (!m_view)
        return;
    const QModelIndex index = m_model->index(int(row));
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

void LinesList::trova(QWidget* window, const QString& typed)
{
    const ListLines& all = lines();
    if (all.isEmpty()) {
        Messages::plain(window, QStringLiteral("Ricerca non applicabile: la lista non contiene "
                                               "nessuna voce."));
        return;
    }
    qsizetype selected = selectedRow();
    // With nothing selected the search starts from the first line, and that line is selected first
    // so the view shows where the search begins.
    if (selected < 0) {
        selected = 0;
        select(selected);
    }
    if (const std::optional<qsizetype> found = m_finder.next(all, selected, typed))
        select(*found);
}

QFont LinesList::font()
{
    // The family is chosen once per run; later calls reuse it.
    static const QString family = [] {
        for (const QString& candidate : {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}) {
            if (QFontDatabase::hasFamily(candidate))
                return candidate;
        }
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    QFont font(family, 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
