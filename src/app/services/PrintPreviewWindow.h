#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;

// The print preview: the pages as they will print, at 100 % and maximised, with only
// print, zoom in, zoom out, full screen and close. Nothing of the document (paper,
// orientation, page setup) can be changed from it. Print hands over to `print`, which
// shows the print dialog and prints; the preview closes once it reports that it printed.
class PrintPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    PrintPreviewWindow(QWidget* parent, QPrinter& printer,
                       const std::function<void(QPrinter*)>& paint,
                       const std::function<bool(QWidget*)>& print);

    QPrintPreviewWidget* view() const { return m_view; }

private:
    static QAction* addTool(QToolBar* tools, const QString& name, const QString& text,
                            const QString& icon, const QKeySequence& shortcut);
    void cmdStampaClick();
    void cmdSchermoInteroToggled(bool on);

    QPrintPreviewWidget* m_view;
    std::function<bool(QWidget*)> m_print;
};
