#include "export/SpreadsheetWriter.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/TextField.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

const char kHead[] =
    "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
    "xmlns=\"http://www.w3.org/TR/REC-html40\">"
    "<head>"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<!--[if gte mso 9]><xml>"
    "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
    "<x:Name>";

const char kAfterName[] =
    "</x:Name>"
    "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
    "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow>"
    "</x:Pane></x:Panes>"
    "<x:ProtectContents>False</x:ProtectContents>"
    "<x:ProtectObjects>False</x:ProtectObjects>"
    "<x:ProtectScenarios>False</x:ProtectScenarios>"
    "</x:WorksheetOptions>"
    "</x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
    "</xml><![endif]-->"
    "</head><body><table x:str>";

const char kTail[] = "</table></body></html>";

const QByteArrayView kCellStart = "<td style=\"text-align: left;\">";
// The same cell kept as text: LibreOffice reads the sdnum format, other spreadsheet
// programs the mso-number-format style.
const QByteArrayView kTextCellStart =
    "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">";
const QByteArrayView kCellEnd = "</td>";

// Whether a spreadsheet program could take the text for a number, a date or a formula.
template <class Text>
bool needsTextFormat(const Text& text)
{
    if (text.isEmpty())
        return false;
    const auto first = text.front();
    if (first == '=' || first == '+' || first == '-' || first == '@')
        return true;
    return std::any_of(text.begin(), text.end(), [](auto ch) { return ch >= '0' && ch <= '9'; });
}

void appendReference(QByteArray& out, char32_t ch)
{
    out += "&#";
    out += QByteArray::number(quint32(ch));
    out += ';';
}

// Appends what a character becomes in a cell when it cannot be written as itself; false when
// it can. `afterBlank` tells whether the character before it was a blank.
bool appendSpecial(QByteArray& out, char32_t ch, bool afterBlank)
{
    switch (ch) {
    case U'&': out += "&amp;"; return true;
    case U'<': out += "&lt;"; return true;
    case U'>': out += "&gt;"; return true;
    case U' ':
        if (!afterBlank)
            return false;
        out += "&#32;";
        return true;
    default:
        if (ch >= 0x20)
            return false;
        appendReference(out, ch);
        return true;
    }
}

// Bytes of Windows-1252 text that go into a cell unchanged, whatever precedes them.
constexpr std::array<bool, 256> plainBytes()
{
    std::array<bool, 256> plain{};
    for (int b = 0; b < 256; ++b)
        plain[b] = b > 0x20 && b != '&' && b != '<' && b != '>';
    return plain;
}
constexpr std::array<bool, 256> kPlain = plainBytes();

void appendCp1252(QByteArray& out, QByteArrayView text)
{
    qsizetype run = 0; // start of the bytes not yet appended
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uchar b = uchar(text[i]);
        if (kPlain[b])
            continue;
        const bool afterBlank = i > 0 && text[i - 1] == ' ';
        if (b == ' ' && !afterBlank)
            continue;
        out.append(text.data() + run, i - run);
        appendSpecial(out, b, afterBlank);
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void appendText(QByteArray& out, QStringView text)
{
    bool afterBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
        if (!appendSpecial(out, ch, afterBlank)) {
            const int b = Cp1252::byteFor(ch);
            if (b >= 0)
                out += char(b);
            else
                appendReference(out, ch);
        }
        afterBlank = ch == U' ';
    }
}

} // namespace

SpreadsheetDocument::SpreadsheetDocument(const QString& sheetName,
                                         const QList<SpreadsheetColumn>& columns,
                                         qsizetype expectedSize)
{
    m_out.reserve(std::max<qsizetype>(expectedSize, 2048));
    m_out += kHead;
    appendText(m_out, sheetName);
    m_out += kAfterName;

    m_out += "<tr>";
    for (const SpreadsheetColumn& column : columns) {
        m_out += "<td style=\"text-align: left; font-weight: bold;\" width=";
        m_out += QByteArray::number(column.width);
        m_out += '>';
        appendText(m_out, column.title);
        m_out += kCellEnd;
    }
    m_out += "</tr>";
}

void SpreadsheetDocument::beginRow()
{
    m_out += "<tr>";
}

void SpreadsheetDocument::cell(QStringView text)
{
    const QString trimmed = TextField::trimmed(text);
    m_out += needsTextFormat(trimmed) ? kTextCellStart : kCellStart;
    appendText(m_out, trimmed);
    m_out += kCellEnd;
}

void SpreadsheetDocument::cellCp1252(QByteArrayView text)
{
    m_out += needsTextFormat(text) ? kTextCellStart : kCellStart;
    appendCp1252(m_out, text);
    m_out += kCellEnd;
}

void SpreadsheetDocument::endRow()
{
    m_out += "</tr>";
}

QByteArray SpreadsheetDocument::finish()
{
    m_out += kTail;
    return std::exchange(m_out, {});
}

namespace SpreadsheetWriter {

QByteArray document(const QString& sheetName, const QList<SpreadsheetColumn>& columns,
                    const QList<QStringList>& rows)
{
    SpreadsheetDocument document(sheetName, columns, rows.size() * columns.size() * 48);
    for (const QStringList& row : rows) {
        document.beginRow();
        for (qsizetype c = 0; c < columns.size(); ++c)
            document.cell(c < row.size() ? QStringView(row[c]) : QStringView());
        document.endRow();
    }
    return document.finish();
}

bool write(const QString& path, const QByteArray& document)
{
    return AtomicFile::write(path, document);
}

} // namespace SpreadsheetWriter
