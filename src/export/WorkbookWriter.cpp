#include "export/WorkbookWriter.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/Regional.h"
#include "common/TextField.h"
#include "export/ByteBuffer.h"
#include "export/WorkbookParts.h"
#include "export/ZipWriter.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Style = WorkbookParts::Style;

// The longest text a cell of a workbook holds.
constexpr qsizetype kMaxCellText = 32767;
// The sheet's markup is compressed in pieces of about this size.
constexpr qsizetype kPiece = 512 * 1024;
constexpr qsizetype kPieceCapacity = kPiece + 64 * 1024;
// The most rows a sheet has.
constexpr int kMaxRows = 1048576;

// A date written exactly as dd/mm/yyyy that every reader of a workbook takes alike, as the
// workbook's day number: from 1 March 1900 on (before it, readers differ by a day over
// Excel's 29 February 1900).
std::optional<qint64> strictDate(QStringView text)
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
    const QDate date(parts[2], parts[1], parts[0]);
    if (!date.isValid() || date < QDate(1900, 3, 1))
        return std::nullopt;
    return date.toJulianDay() - QDate(1899, 12, 30).toJulianDay();
}

// How each byte of a cell's text is written inside the cell's markup; an empty entry is the
// byte itself. The characters XML gives a meaning are entities; control characters, which
// XML cannot hold (and a carriage return, which it would drop), are the workbook's "_xHHHH_".
using Escapes = std::array<std::string, 256>;

Escapes asciiEscapes()
{
    Escapes escapes;
    for (int b = 0; b < 0x20; ++b) {
        if (b != '\t' && b != '\n')
            escapes[b] = QString::asprintf("_x%04X_", b).toStdString();
    }
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['_'] = "_x005F_"; // only where the text itself could read as such a code
    return escapes;
}

// For UTF-8 text: bytes from 0x80 are parts of characters, written as they are.
const Escapes& utf8Escapes()
{
    static const Escapes escapes = asciiEscapes();
    return escapes;
}

// For Windows-1252 text: bytes from 0x80 become their characters in UTF-8.
const Escapes& cp1252Escapes()
{
    static const Escapes escapes = [] {
        Escapes e = asciiEscapes();
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = char(b);
            e[b] = Cp1252::decode(&byte, 1).toStdString();
        }
        return e;
    }();
    return escapes;
}

// Whether the "_" at `p` starts what a reader could take for such a code: readers decode
// "_x" followed by hex digits and "_" (not only the four digits the format names).
bool startsCode(const char* p, const char* end)
{
    return end - p > 1 && (p[1] == 'x' || p[1] == 'X');
}

void appendEscaped(ByteBuffer& out, QByteArrayView text, const Escapes& escapes)
{
    const char* run = text.data();
    const char* end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const std::string& escape = escapes[uchar(*p)];
        if (escape.empty() || (*p == '_' && !startsCode(p, end)))
            continue;
        out.append(run, p - run);
        out.append(escape.data(), qsizetype(escape.size()));
        run = p + 1;
    }
    out.append(run, end - run);
}

// "A", "B", ... "Z", "AA", ... as a workbook names its columns.
QByteArray columnName(int column)
{
    QByteArray name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(char('A' + (c - 1) % 26));
    return name;
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

struct WorkbookDocument::State
{
    explicit State(const QString& path) : file(path), zip(file, created) {}

    QDateTime created = QDateTime::currentDateTime();
    AtomicFile::Writer file;
    ZipWriter zip;
    QString sheetName;
    QList<CellKind> kinds;
    QList<QByteArray> cellStarts;  // per column: "<c r=\"" and the column's name
    int amountColumn = -1;
    double total = 0;
    int row = 0;                   // the row being written, from 1; 1 is the header
    qsizetype column = 0;
    QByteArray rowName;
    ByteBuffer xml{kPieceCapacity};

    // The start of a cell of the current row in `column`, up to its attributes' end.
    void beginCell(qsizetype c, Style style, const char* type = nullptr)
    {
        xml.append(cellStarts[c]);
        xml.append(rowName);
        xml.append('"');
        if (style != Style::Plain) {
            xml.append(" s=\"");
            xml.append(char('0' + style));
            xml.append('"');
        }
        if (type) {
            xml.append(" t=\"");
            xml.append(type, qstrlen(type));
            xml.append('"');
        }
        xml.append('>');
    }
    void text(qsizetype c, QByteArrayView bytes, const Escapes& escapes, Style style = Style::Plain)
    {
        beginCell(c, style, "inlineStr");
        // Readers drop blanks at the ends of a text unless told to keep them.
        const auto blank = [](char b) { return b == ' ' || b == '\t' || b == '\n' || b == '\r'; };
        if (!bytes.isEmpty() && (blank(bytes.front()) || blank(bytes.back())))
            xml.append("<is><t xml:space=\"preserve\">");
        else
            xml.append("<is><t>");
        appendEscaped(xml, bytes, escapes);
        xml.append("</t></is></c>");
    }
    void text(qsizetype c, QStringView text, Style style = Style::Plain)
    {
        this->text(c, text.left(kMaxCellText).toUtf8(), utf8Escapes(), style);
    }
    void value(qsizetype c, const QByteArray& value, Style style)
    {
        beginCell(c, style);
        xml.append("<v>");
        xml.append(value);
        xml.append("</v></c>");
    }
    void startRow()
    {
        ++row;
        column = 0;
        rowName = QByteArray::number(row);
        xml.append("<row r=\"");
        xml.append(rowName);
        xml.append("\">");
    }
    void finishRow()
    {
        xml.append("</row>");
        if (xml.size() >= kPiece)
            zip.write(std::exchange(xml, ByteBuffer(kPieceCapacity)).take());
    }
    QByteArray range(int lastRow) const
    {
        return "$A$1:$" + columnName(int(kinds.size()) - 1) + '$' + QByteArray::number(lastRow);
    }
};

WorkbookDocument::WorkbookDocument(const QString& path, const QString& sheetName,
                                   const QList<SpreadsheetColumn>& columns)
    : m_state(std::make_unique<State>(path))
{
    State& s = *m_state;
    s.sheetName = WorkbookParts::sheetName(sheetName);
    // The parts that do not depend on the rows come first, the sheet is written as it is made,
    // and the workbook, which names the rows the filter covers, follows it.
    s.zip.add("[Content_Types].xml", WorkbookParts::contentTypes());
    s.zip.add("_rels/.rels", WorkbookParts::packageRelations());
    s.zip.add("xl/_rels/workbook.xml.rels", WorkbookParts::workbookRelations());
    s.zip.add("xl/styles.xml", WorkbookParts::styles());
    s.zip.begin(WorkbookParts::kSheetPath);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        s.kinds << columns[c].kind;
        s.cellStarts << "<c r=\"" + columnName(int(c));
        if (columns[c].kind == CellKind::Amount && s.amountColumn < 0)
            s.amountColumn = int(c);
    }

    s.xml.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                 "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                 "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                 "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                 "<selection pane=\"bottomLeft\"/></sheetView></sheetViews>"
                 "<sheetFormatPr defaultRowHeight=\"15\"/>");
    if (!columns.isEmpty()) {
        s.xml.append("<cols>");
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // The .xls widths are pixels; a workbook stores characters of 7 pixels with 5 pixels
            // of margin, in 256ths.
            const double width = std::floor((std::max(columns[c].width, 0) + 5) / 7.0 * 256) / 256;
            const QByteArray n = QByteArray::number(c + 1);
            s.xml.append("<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + number(width) +
                         "\" customWidth=\"1\"/>");
        }
        s.xml.append("</cols>");
    }
    s.xml.append("<sheetData>");
    s.startRow();
    for (qsizetype c = 0; c < columns.size(); ++c)
        s.text(c, columns[c].title, Style::Bold);
    s.finishRow();
}

WorkbookDocument::~WorkbookDocument() = default;

void WorkbookDocument::beginRow()
{
    m_state->startRow();
}

void WorkbookDocument::endRow()
{
    m_state->finishRow();
}

void WorkbookDocument::cell(QStringView text)
{
    State& s = *m_state;
    const qsizetype column = s.column++;
    if (column >= s.kinds.size())
        return;
    const QString trimmed = TextField::trimmed(text);
    if (trimmed.isEmpty())
        return;
    switch (s.kinds[column]) {
    case CellKind::Date:
        if (const std::optional<qint64> day = strictDate(trimmed)) {
            s.value(column, QByteArray::number(*day), Style::Date);
            return;
        }
        break;
    case CellKind::Amount:
        if (const std::optional<double> amount = Regional::parseNumber(trimmed);
            amount && std::isfinite(*amount)) {
            s.total += *amount;
            s.value(column, number(*amount), Style::Amount);
            return;
        }
        break;
    case CellKind::Text:
        break;
    }
    s.text(column, trimmed);
}

void WorkbookDocument::cellCp1252(QByteArrayView text)
{
    State& s = *m_state;
    if (s.column >= s.kinds.size() || text.isEmpty()) {
        ++s.column;
        return;
    }
    if (s.kinds[s.column] != CellKind::Text) {
        // Dates and amounts are few and short: they take the path of any text.
        cell(Cp1252::decode(text.data(), text.size()));
        return;
    }
    s.text(s.column++, text.first(std::min(text.size(), kMaxCellText)), cp1252Escapes());
}

bool WorkbookDocument::save()
{
    State& s = *m_state;
    const int lastData = s.row;
    if (s.amountColumn >= 0) {
        // The total, as a formula over the amounts with its value already worked out.
        const qsizetype amounts = s.amountColumn;
        s.startRow();
        if (amounts > 0)
            s.text(0, u"Totale", Style::Bold);
        const QByteArray total = number(std::round(s.total * 100) / 100);
        if (lastData == 1) {
            s.value(amounts, total, Style::BoldAmount);
        } else {
            const QByteArray column = columnName(int(amounts));
            s.beginCell(amounts, Style::BoldAmount);
            s.xml.append("<f>SUM(" + column + "2:" + column + QByteArray::number(lastData) +
                         ")</f><v>" + total + "</v></c>");
        }
        s.finishRow();
    }
    s.xml.append("</sheetData>");
    if (!s.kinds.isEmpty())
        s.xml.append("<autoFilter ref=\"" + s.range(lastData).replace('$', "") + "\"/>");
    s.xml.append("<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                 "header=\"0.3\" footer=\"0.3\"/></worksheet>");
    s.zip.write(s.xml.take());
    s.zip.end();
    s.zip.add("xl/workbook.xml", WorkbookParts::workbook(s.sheetName, s.range(lastData)));
    s.zip.add("docProps/core.xml", WorkbookParts::coreProperties(s.created));
    // A sheet beyond the rows a workbook holds would not open: no file rather than a broken one.
    return s.row <= kMaxRows && s.zip.finish() && s.file.commit();
}

namespace WorkbookWriter {

bool write(const QString& path, const QString& sheetName,
           const QList<SpreadsheetColumn>& columns, const QList<QStringList>& rows)
{
    WorkbookDocument document(path, sheetName, columns);
    for (const QStringList& row : rows) {
        document.beginRow();
        for (qsizetype c = 0; c < columns.size(); ++c)
            document.cell(c < row.size() ? QStringView(row[c]) : QStringView());
        document.endRow();
    }
    return document.save();
}

} // namespace WorkbookWriter
