#pragma once

#include "common/ListLines.h"

#include <QObject>
#include <QPointer>

class QFont;
class QListView;
class QWidget;

// A list control of fixed-width lines, as the search and list windows show them: the font
// "Courier New" size 12, black, rows of one size at least 1600 pixels wide so long lines
// scroll sideways, both scroll bars shown, one line selectable; and "Trova", the find-next
// in the list.
class LinesList : public QObject
{
    Q_OBJECT
public:
    // Takes over `view`, which keeps its place in the window.
    explicit LinesList(QListView* view);

    const ListLines& lines() const;
    void setLines(ListLines lines);
    void clear() { setLines({}); }

    // The selected line; -1 when none is.
    qsizetype selectedRow() const;
    void select(qsizetype row);

    // "Trova" with the text `typed`: a plain message box on an empty list; otherwise selects
    // the first line when none is selected and then the next line holding the text, if any.
    void trova(QWidget* window, const QString& typed);
    // Forgets the last search text, so the next find starts from the first line.
    void resetFind() { m_finder.reset(); }

    // The monospace font of the lists: "Courier New", or a font of the same metrics.
    static QFont font();

private:
    class Model;

    QPointer<QListView> m_view;
    Model* m_model;
    ListFinder m_finder;
};
