#pragma once

#include "common/RecordLayout.h"
#include "export/SpreadsheetWriter.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// One column of an export grid: its header, which is also its title in the file, and the
// record field it shows. The row-number column has no field and is not exported.
struct ExportColumn
{
    QString header;
    int width = 0;     // in the file, in the units of the HTML width attribute
    int offset = -1;   // the field's offset in the record; -1 for the row number
    int capacity = 0;  // the field's capacity
    bool editable = false;
    CellKind kind = CellKind::Text;

    bool exported() const { return offset >= 0; }
    // The same column holding dates or amounts.
    ExportColumn as(CellKind cellKind) const
    {
        ExportColumn column = *this;
        column.kind = cellKind;
        return column;
    }

    static ExportColumn rowNumber() { return {QStringLiteral("N.")}; }
    template <class Record>
    static ExportColumn field(const QString& header, QString Record::*member, int width,
                              bool editable = false)
    {
        const std::size_t i = Record::layout.indexOf(member);
        return {header, width, Record::layout.offset(i), Record::layout.field(i).capacity, editable};
    }
};

// The grid of an export: every record of an archive, one row each in file order, with the
// fields' texts trimmed. The texts are kept as the archive holds them (Windows-1252, one
// byte a character, all in one block) and decoded only for the rows on screen; the edits
// made in the grid are kept beside them, reach the exported file and never the archive.
class ExportTable : public QAbstractTableModel
{
    Q_OBJECT
public:
    ExportTable(const QList<ExportColumn>& columns, int recordSize, QObject* parent = nullptr);

    // Fills the table from the archive at `path`, opened by the archive opening protocol
    // (created empty when missing). A failure ends the filling silently: the rows read so
    // far stay.
    void load(const QString& path);

    // The spreadsheet file of the table: the exported columns of every row, edits included.
    QByteArray document(const QString& sheetName) const;
    // The same columns and rows as an Excel workbook replacing the file at `path`; false when
    // it cannot be written.
    bool saveWorkbook(const QString& path, const QString& sheetName) const;

    // The bytes of the cell texts, one a character (row numbers included).
    qsizetype textSize() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QList<SpreadsheetColumn> exportedColumns() const;
    // Hands every row, edits included, to a SpreadsheetDocument or a WorkbookDocument.
    template <class Document>
    void writeRows(Document& document) const;
    QByteArrayView stored(int row, int column) const;
    const QString* edit(int row, int column) const;
    qint64 key(int row, int column) const { return qint64(row) * m_columns.size() + column; }

    QList<ExportColumn> m_columns;
    int m_recordSize;
    QList<int> m_slot;            // per column: the index of its field among the stored ones, or -1
    QList<int> m_storedColumns;   // the columns whose fields are stored, in order
    int m_rows = 0;
    QByteArray m_text;            // every stored field of every row, back to back
    std::vector<quint32> m_ends;  // where each stored field ends in m_text, row by row
    QHash<qint64, QString> m_edits;
};
