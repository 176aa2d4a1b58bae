/*
 * Holds an archive's records as a table model for export. load scans the file once and keeps the
 * trimmed raw bytes of each exported column back to back in one array, with the end offset of
 * every cell. Cells are decoded from Windows-1252 only when a view or writer asks for them. User
 * edits live in a separate map keyed by row and column, and they take precedence over the stored
 * text. Columns that are not exported show the 1-based row number, and writeRows feeds the same
 * rows to both the spreadsheet and the workbook writers.
 */
#include "export/ExportTable.h"

#include "common/Cp1252.h"
#include "common/FixedRecordFile.h"
#include "common/TextField.h"
#include "export/ByteBuffer.h"
#include "export/SpreadsheetWriter.h"
#include "export/WorkbookWriter.h"

namespace {

// The text without blanks and control characters at its ends, as TextField reads it.
QByteArrayView trimmedBytes(QByteArrayView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && uchar(text[begin]) <= 0x20)
        ++begin;
    while (end > begin && uchar(text[end - 1]) <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

ExportTable::ExportTable(const QList<ExportColumn>& columns, int recordSize, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columns), m_recordSize(recordSize)
{
    for (int c = 0; c < m_columns.size(); ++c) {
        // m_slot maps a model column to its place among the stored columns, or -1 when the column
        // is not exported. For columns A, B and C with A not exported, the slots are -1, 0 and 1.
        m_slot << (m_columns[c].exported() ? int(m_storedColumns.size()) : -1);
        if (m_columns[c].exported())
            m_storedColumns << c;
    }
}

void ExportTable::load(const QString& path)
{
    beginResetModel();
    m_rows = 0;
    m_text.clear();
    m_ends.clear();
    // load drops any earlier edits along with the rows.
    m_edits.clear();
    ByteBuffer text;
    try {
        FixedRecordFile file(path, m_recordSize);
        // One end offset is kept per stored cell.
        m_ends.reserve(std::size_t(file.count()) * std::size_t(m_storedColumns.size()));
        file.scan([&](qint64, const char* record) {
            for (int c : std::as_const(m_storedColumns)) {
                const ExportColumn& column = m_columns[c];
                text.append(trimmedBytes(
                    TextField::rawText(record + column.offset, column.capacity)));
                m_ends.push_back(quint32(text.size()));
            }
            // A row is counted only after all its cells are stored, so m_rows and m_ends stay in
            // step.
            ++m_rows;
            return true;
        });
    } catch (const ArchiveError&) {
        // The rows read before the failure stay on show.
    }
    m_text = text.take();
    endResetModel();
}

QByteArrayView ExportTable::stored(int row, int column) const
{
    // Cells are stored row by row. With 2 stored columns, row 3 at slot 1 is cell 7, which spans
    // from m_ends[6] to m_ends[7].
    const std::size_t field = std::size_t(row) * m_storedColumns.size() + m_slot[column];
    const quint32 begin = field == 0 ? 0 : m_ends[field - 1];
    return QByteArrayView(m_text.constData() + begin, m_ends[field] - begin);
}

const QString* ExportTable::edit(int row, int column) const
{
    // Without edits, no lookup is made for any cell.
    if (m_edits.isEmpty())
        return nullptr;
    const auto found = m_edits.constFind(key(row, column));
    return found == m_edits.cend() ? nullptr : &*found;
}

QList<SpreadsheetColumn> ExportTable::exportedColumns() const
{
    QList<SpreadsheetColumn> columns;
    for (int c : m_storedColumns)
        columns << SpreadsheetColumn{m_columns[c].header, m_columns[c].width, m_columns[c].kind};
    return columns;
}

template <class Document>
void ExportTable::writeRows(Document& document) const
{
    for (int row = 0; row < m_rows; ++row) {
        document.beginRow();
        for (int c : m_storedColumns) {
            // An edit replaces the stored text in the output.
            if (const QString* edited = edit(row, c))
                document.cell(*edited);
            else
                document.cellCp1252(stored(row, c));
        }
        document.endRow();
    }
}

QByteArray ExportTable::document(const QString& sheetName) const
{
    const QList<SpreadsheetColumn> columns = exportedColumns();
    // The markup of a plain cell is 35 bytes; a cell kept as text takes 45 more.
    const qsizetype expected = m_text.size() + qsizetype(m_rows) * (9 + columns.size() * 60);
    SpreadsheetDocument document(sheetName, columns, expected);
    writeRows(document);
    return document.finish();
}

bool ExportTable::saveWorkbook(const QString& path, const QString& sheetName) const
{
    WorkbookDocument document(path, sheetName, exportedColumns());
    writeRows(document);
    return document.save();
}

qsizetype ExportTable::textSize() const
{
    qsizetype size = m_text.size();
    // Adds the digits of the row numbers shown in the number column: 12 rows add 9 + 3 × 2 = 15
    // bytes.
    for (int row = 1; row <= m_rows; ++row)
        size += QByteArray::number(row).size();
    return size;
}

int ExportTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ExportTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ExportTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const int row = index.row(), column = index.column();
    if (m_slot[column] < 0)
        return QString::number(row + 1);
    if (const QString* edited = edit(row, column))
        return *edited;
    const QByteArrayView text = stored(row, column);
    // Text is decoded on each request, so the model holds only bytes.
    return Cp1252::decode(text.data(), text.size());
}

QVariant ExportTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_columns.size())
        return m_columns[section].header;
    return {};
}

Qt::ItemFlags ExportTable::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && m_columns[index.column()].editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ExportTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_columns[index.column()].editable)
        return false;
    // A later edit of the same cell replaces the earlier one.
    m_edits.insert(key(index.row(), index.column()), value.toString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
