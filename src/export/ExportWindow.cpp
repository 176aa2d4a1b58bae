/*
 * Builds the export dialog that every export window shares, driven wholly by one ExportSettings
 * value. The constructor sets up the form, its status hints and its buttons, and binds the grid to
 * an ExportTable that the dialog owns as a child. The table stays empty until the program first
 * shows the window; then the settings' archive function names the archive and the table loads it.
 * Both export buttons go through exportTo, which asks first, writes the grid (edits included) to a
 * file in the data folder, and then offers to open it.
 */
#include "export/ExportWindow.h"

#include "app/FieldConventions.h"
#include "app/FormCreate.h"
#include "app/TfrmGuida.h"
#include "app/services/Services.h"
#include "common/DataFolder.h"
#include "export/SpreadsheetWriter.h"
#include "ui_ExportWindow.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QShowEvent>

namespace {

// Asked before either export; answering no writes nothing.
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral(
    "Le schede in archivio sono state esportate con successo.\r\n\r\n"
    "Si vuole aprire il file di Excel?");
// Shown whenever the chosen writer returns false, for either format.
const QString kExportFailed =
    QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                   "Accertarsi che il file di Excel non sia già aperto.");

// Grid pixels for a width in the file's units.
int gridWidth(int fileWidth)
{
    // A width of 200 in the file gives a 120-pixel grid column, and 350 gives 210; integer
    // division drops any remainder.
    return fileWidth * 3 / 5;
}

} // namespace

ExportWindow::ExportWindow(const ExportSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_ui(new Ui::ExportWindow),
      m_table(new ExportTable(settings.columns, settings.recordSize, this))
{
    m_ui->setupUi(this);
    setObjectName(m_settings.name);
    // FormCreate runs after setupUi because it works on the widgets the form creates.
    FormCreate();

    auto* hints = new StatusHints(m_ui->panInfo);
    hints->hint(m_ui->cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    hints->hint(m_ui->cmdEsportaXlsx,
                QStringLiteral("Esporta l'archivio in una cartella di lavoro Excel (.xlsx) con "
                               "filtri e totali."));
    hints->hint(m_ui->cmdGuida,
                QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    hints->hint(m_ui->cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    hints->background({this, m_ui->panToolbar, m_ui->titTitolo});

    connect(m_ui->cmdEsporta, &Picture::clicked, this, &ExportWindow::cmdEsportaClick);
    connect(m_ui->cmdEsportaXlsx, &Picture::clicked, this, &ExportWindow::cmdEsportaXlsxClick);
    connect(m_ui->cmdGuida, &Picture::clicked, this, &ExportWindow::cmdGuidaClick);
    connect(m_ui->cmdEsci, &Picture::clicked, this, &ExportWindow::cmdEsciClick);
}

ExportWindow::~ExportWindow() = default;

void ExportWindow::FormCreate()
{
    FormCreate::prepare(this);
    setWindowTitle(m_settings.caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_ui->titTitolo->setText(m_settings.caption.trimmed());
    m_ui->panInfo->setText(m_settings.info);

    QTableView* grid = m_ui->grdRecords;
    // The model is set before the widths, because setColumnWidth only acts on columns the header
    // already has from the model.
    grid->setModel(m_table);
    // Every row has the same height and every column a set width, so showing 50,000 rows
    // measures no text; the row-number column stands in for the row headers.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < m_settings.columns.size(); ++c) {
        const ExportColumn& column = m_settings.columns[c];
        // Exported columns get their width from the file, scaled; the row-number column, which has
        // no field, gets a fixed 56 pixels.
        grid->setColumnWidth(c, column.exported() ? gridWidth(column.width) : 56);
    }

    FormCreate::maximise(this);
}

void ExportWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program fills the table; a spontaneous show from the window system,
    // such as a restore, does not read the archive again.
    if (!event->spontaneous())
        FormShow();
}

void ExportWindow::FormShow()
{
    // The path is kept because cmdEsportaXlsxClick later builds the workbook's name from it.
    m_archive = m_settings.archive(this);
    m_table->load(m_archive);
}

void ExportWindow::cmdEsportaClick()
{
    exportTo(DataFolder::filePath(m_settings.fileName), [this](const QString& path) {
        return SpreadsheetWriter::write(path, m_table->document(m_settings.sheetName));
    });
}

void ExportWindow::cmdEsportaXlsxClick()
{
    // The setting is copied, so it stays unchanged. With an archive at .../R24.arc the receipt
    // workbook becomes Ricevute_R24.xlsx, because completeBaseName drops only the last suffix. A
    // name without "%1" stays as set.
    const QString name = QString(m_settings.workbookName)
                             .replace(QStringLiteral("%1"), QFileInfo(m_archive).completeBaseName());
    exportTo(DataFolder::filePath(name), [this](const QString& path) {
        return m_table->saveWorkbook(path, m_settings.sheetName);
    });
}

void ExportWindow::exportTo(const QString& path, const std::function<bool(const QString&)>& write)
{
    if (!Messages::question(this, kAskExport))
        return;
    // A cell still being edited counts as typed.
    m_ui->grdRecords->setFocus();
    // write gets the full path and returns whether the file was written.
    if (!write(path)) {
        Messages::plain(this, kExportFailed);
        return;
    }
    // Opening is offered only after a successful write.
    if (Messages::question(this, kAskOpen))
        TMisc::OpenPath(path);
}

void ExportWindow::cmdGuidaClick()
{
    TfrmGuida::showTopic(this, m_settings.help);
}

void ExportWindow::cmdEsciClick()
{
    close();
}
