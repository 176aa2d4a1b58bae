#pragma once

#include "app/HelpTopics.h"
#include "export/ExportTable.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class ExportWindow;
}

// What tells one export window from another: its table, its file and its texts.
struct ExportSettings
{
    QString name;       // the window's objectName
    QString caption;
    QString info;       // the first text of the information line
    QString fileName;   // in the data folder
    // The workbook's file in the data folder; "%1" stands for the archive's name without
    // its extension (the year of a receipt archive).
    QString workbookName;
    QString sheetName;
    HelpTopic help;
    QList<ExportColumn> columns;
    int recordSize;
    // The source archive's path; `window` is the export window, whose opener may hold it.
    std::function<QString(const QWidget* window)> archive;
};

// An export window: every record of an archive in the grid grdRecords, filled when the
// window is shown, and the spreadsheet file written from the grid, edits included, with
// cmdEsporta, or as an Excel workbook with cmdEsportaXlsx. Opened modally and maximised by
// its opener, which destroys it when it closes.
class ExportWindow : public QDialog
{
    Q_OBJECT
public:
    ~ExportWindow() override;

    Ui::ExportWindow* ui() const { return m_ui.get(); }
    ExportTable* table() const { return m_table; }

protected:
    ExportWindow(const ExportSettings& settings, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void cmdEsportaClick();
    void cmdEsportaXlsxClick();
    // Asks, writes the grid to `path` with `write` and offers to open the file.
    void exportTo(const QString& path, const std::function<bool(const QString&)>& write);
    void cmdGuidaClick();
    void cmdEsciClick();

    ExportSettings m_settings;
    std::unique_ptr<Ui::ExportWindow> m_ui;
    ExportTable* m_table;
    QString m_archive;  // the archive shown
};
