#pragma once

#include "support/UserActions.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <functional>

// What a user does in a search window (student search, student import, receipt search).
namespace SearchWindowUser {

using UserActions::control;

inline QListView* list(QWidget* window)
{
    return control<QListView>(window, QStringLiteral("lstRecords"));
}

// The lines of the result list, in list order.
inline QStringList lines(QWidget* window)
{
    QStringList all;
    const QAbstractItemModel* model = list(window)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        all << model->index(row, 0).data().toString();
    return all;
}

// The selected line's row; -1 when none.
inline int selectedRow(QWidget* window)
{
    const QModelIndexList selected = list(window)->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

inline QString text(QWidget* window, const QString& name)
{
    if (auto* label = window->findChild<QLabel*>(name))
        return label->text();
    return control<QLineEdit>(window, name)->text();
}

inline void click(QWidget* window, const QString& name)
{
    QTest::mouseClick(control(window, name), Qt::LeftButton, {}, QPoint(5, 5));
}

// Types each (filter, text) into its filter and presses "Cerca".
inline void cerca(QWidget* window, const QList<std::pair<QString, QString>>& filters = {})
{
    for (const auto& [name, typed] : filters)
        UserActions::fill(control<QLineEdit>(window, name), typed);
    click(window, QStringLiteral("btnCerca"));
}

// Types `typed` into txtTrova and presses "Trova".
inline void trova(QWidget* window, const QString& typed)
{
    auto* field = control<QLineEdit>(window, QStringLiteral("txtTrova"));
    if (field->text() != typed)
        UserActions::fill(field, typed);
    click(window, QStringLiteral("btnTrova"));
}

// Double-clicks the line at `row` of the list, or an empty part of the list for -1: the
// first click selects, the second one is the double click.
inline void doubleClick(QWidget* window, int row)
{
    QListView* view = list(window);
    QPoint at(view->viewport()->width() - 5, view->viewport()->height() - 5);
    if (row >= 0) {
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        at = view->visualRect(index).topLeft() + QPoint(20, 3);
    }
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// The first of `names` that is not wholly inside `window` once it is resized to `size`;
// empty when all are.
inline QString outside(QWidget* window, const QSize& size, const QStringList& names)
{
    window->resize(size);
    QApplication::processEvents();
    for (const QString& name : names) {
        QWidget* c = control(window, name);
        if (!window->rect().contains(QRect(c->mapTo(window, QPoint()), c->size())))
            return name;
    }
    return {};
}

// Runs `act` on the search window that clicking `button` of `opener` opens, and closes it
// if `act` left it open. Returns the window's objectName, empty when no window showed.
inline QString whileOpen(QWidget* opener, const QString& button,
                         const std::function<void(QDialog*)>& act)
{
    QString shown;
    UserActions::whenModal([&](QWidget* modal) {
        shown = modal->objectName();
        // An activation still on its way to the opener must not take the keyboard away.
        QTest::qWait(20);
        modal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(modal));
        act(qobject_cast<QDialog*>(modal));
        if (modal->isVisible())
            modal->close();
    });
    click(opener, button);
    return shown;
}

} // namespace SearchWindowUser
