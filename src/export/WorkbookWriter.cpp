#include "export/WorkbookWriter.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/Regional.h"
#include "common/TextField.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

// The longest text a cell of a workbook holds.
constexpr qsizetype kMaxCellText = 32767;

// A date written exactly as dd/mm/yyyy that every reader of a workbook takes alike: from
// 1 March 1900 on (before it, readers differ by a day over Excel's 29 February 1900).
std::optional<lxw_datetime> strictDate(QStringView text)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    int parts[3] = {};
    const int starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
    for (int p = 0; p < 3; ++p) {
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i].unicode() - u'0');
        }
    }
    const int day = parts[0], month = parts[1], year = parts[2];
    if (!QDate::isValid(year, month, day) || QDate(year, month, day) < QDate(1900, 3, 1))
        return std::nullopt;
    return lxw_datetime{year, month, day, 0, 0, 0.0};
}

// The UTF-8 bytes of each Windows-1252 byte.
const std::array<std::string, 256>& utf8Table()
{
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            t[b] = Cp1252::decode(&byte, 1).toStdString();
        }
        return t;
    }();
    return table;
}

void appendUtf8(std::string& out, QByteArrayView cp1252)
{
    const auto& table = utf8Table();
    for (char b : cp1252) {
        if (uchar(b) < 0x80)
            out.push_back(b);
        else
            out += table[uchar(b)];
    }
}

} // namespace

struct WorkbookDocument::State
{
    QTemporaryDir folder;
    QString file;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* header = nullptr;
    lxw_format* date = nullptr;
    lxw_format* amount = nullptr;
    lxw_format* totalAmount = nullptr;
    QList<CellKind> kinds;
    int amountColumn = -1;
    double total = 0;
    lxw_row_t row = 0;   // the row being written; 0 is the header
    lxw_col_t column = 0;
    bool failed = false;
    std::string utf8;

    void check(lxw_error error)
    {
        if (error != LXW_NO_ERROR)
            failed = true;
    }
};

WorkbookDocument::WorkbookDocument(const QString& sheetName, const QList<SpreadsheetColumn>& columns)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    if (!s.folder.isValid()) {
        s.failed = true;
        return;
    }
    s.file = s.folder.filePath(QStringLiteral("cartella.xlsx"));
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    s.workbook = workbook_new_opt(QFile::encodeName(s.file).constData(), &options);
    if (!s.workbook) {
        s.failed = true;
        return;
    }
    s.sheet = workbook_add_worksheet(s.workbook, sheetName.toUtf8().constData());
    if (!s.sheet) // a name a workbook does not accept: the sheet keeps its default name
        s.sheet = workbook_add_worksheet(s.workbook, nullptr);

    s.header = workbook_add_format(s.workbook);
    format_set_bold(s.header);
    s.date = workbook_add_format(s.workbook);
    format_set_num_format(s.date, "dd/mm/yyyy");
    s.amount = workbook_add_format(s.workbook);
    format_set_num_format(s.amount, "#,##0.00");
    s.totalAmount = workbook_add_format(s.workbook);
    format_set_num_format(s.totalAmount, "#,##0.00");
    format_set_bold(s.totalAmount);

    for (lxw_col_t c = 0; c < lxw_col_t(columns.size()); ++c) {
        const SpreadsheetColumn& column = columns[c];
        s.kinds << column.kind;
        if (column.kind == CellKind::Amount && s.amountColumn < 0)
            s.amountColumn = int(c);
        // The .xls widths are pixels; a workbook counts characters of about 7 pixels.
        s.check(worksheet_set_column(s.sheet, c, c, column.width / 7.0, nullptr));
        s.check(worksheet_write_string(s.sheet, 0, c, column.title.toUtf8().constData(), s.header));
    }
    worksheet_freeze_panes(s.sheet, 1, 0);
}

WorkbookDocument::~WorkbookDocument()
{
    // A workbook not saved is still closed, which frees it (its file goes with the folder).
    if (m_state->workbook)
        workbook_close(m_state->workbook);
}

void WorkbookDocument::beginRow()
{
    ++m_state->row;
    m_state->column = 0;
}

void WorkbookDocument::endRow() {}

void WorkbookDocument::write(quint16 column, const std::string& utf8)
{
    State& s = *m_state;
    s.check(worksheet_write_string(s.sheet, s.row, column, utf8.c_str(), nullptr));
}

void WorkbookDocument::cell(QStringView text)
{
    State& s = *m_state;
    const lxw_col_t column = s.column++;
    if (!s.sheet || column >= lxw_col_t(s.kinds.size()))
        return;
    const QString trimmed = TextField::trimmed(text);
    if (trimmed.isEmpty())
        return;
    switch (s.kinds[column]) {
    case CellKind::Date:
        if (std::optional<lxw_datetime> date = strictDate(trimmed)) {
            s.check(worksheet_write_datetime(s.sheet, s.row, column, &*date, s.date));
            return;
        }
        break;
    case CellKind::Amount:
        if (const std::optional<double> amount = Regional::parseNumber(trimmed);
            amount && std::isfinite(*amount)) {
            s.total += *amount;
            s.check(worksheet_write_number(s.sheet, s.row, column, *amount, s.amount));
            return;
        }
        break;
    case CellKind::Text:
        break;
    }
    s.utf8 = trimmed.left(kMaxCellText).toStdString();
    write(column, s.utf8);
}

void WorkbookDocument::cellCp1252(QByteArrayView text)
{
    State& s = *m_state;
    if (!s.sheet || s.column >= lxw_col_t(s.kinds.size()) || text.isEmpty()) {
        ++s.column;
        return;
    }
    if (s.kinds[s.column] != CellKind::Text) {
        // Dates and amounts are few and short: they take the path of any text.
        cell(Cp1252::decode(text.data(), text.size()));
        return;
    }
    s.utf8.clear();
    appendUtf8(s.utf8, text.first(std::min(text.size(), kMaxCellText)));
    write(s.column++, s.utf8);
}

bool WorkbookDocument::save(const QString& path)
{
    State& s = *m_state;
    if (!s.workbook)
        return false;
    const lxw_row_t lastData = s.row;
    if (s.sheet && !s.kinds.isEmpty()) {
        s.check(worksheet_autofilter(s.sheet, 0, 0, lastData, lxw_col_t(s.kinds.size() - 1)));
        if (s.amountColumn >= 0) {
            // The total, as a formula over the amounts with its value already worked out.
            const lxw_row_t totalRow = lastData + 1;
            const lxw_col_t amountColumn = lxw_col_t(s.amountColumn);
            s.check(worksheet_write_string(s.sheet, totalRow, 0, "Totale", s.header));
            const double total = std::round(s.total * 100) / 100;
            if (lastData == 0) {
                s.check(worksheet_write_number(s.sheet, totalRow, amountColumn, 0, s.totalAmount));
            } else {
                char first[16], last[16];
                lxw_rowcol_to_cell(first, 1, amountColumn);
                lxw_rowcol_to_cell(last, lastData, amountColumn);
                const std::string formula = std::string("=SUM(") + first + ':' + last + ')';
                s.check(worksheet_write_formula_num(s.sheet, totalRow, amountColumn,
                                                    formula.c_str(), s.totalAmount, total));
            }
        }
    }
    const lxw_error closed = workbook_close(s.workbook);
    s.workbook = nullptr;
    if (closed != LXW_NO_ERROR || s.failed)
        return false;
    // The finished file reaches the atomic save mapped, not copied onto the heap.
    QFile file(s.file);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    if (!mapped)
        return false;
    return AtomicFile::write(path, QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size));
}

namespace WorkbookWriter {

bool write(const QString& path, const QString& sheetName,
           const QList<SpreadsheetColumn>& columns, const QList<QStringList>& rows)
{
    WorkbookDocument document(sheetName, columns);
    for (const QStringList& row : rows) {
        document.beginRow();
        for (qsizetype c = 0; c < columns.size(); ++c)
            document.cell(c < row.size() ? QStringView(row[c]) : QStringView());
        document.endRow();
    }
    return document.save(path);
}

} // namespace WorkbookWriter
