/*
 * Writes the .xls export as one byte string: a fixed HTML head that names the sheet, a bold header
 * row, one table row per record, and a fixed tail. Cells arrive by two paths. cell takes Unicode
 * text, trims it and encodes it character by character into Windows-1252 bytes or references.
 * cellCp1252 takes archive bytes already in Windows-1252 and copies them, escaping only what must
 * be escaped. A SpreadsheetDocument needs beginRow, the row's cells and endRow for each row, then
 * finish once; write hands the result to AtomicFile.
 */
#include "export/SpreadsheetWriter.h"

#include "export/ByteBuffer.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/TextField.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The sheet's name is written between kHead and kAfterName, so the two pieces are always used
// together.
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

const char kCellStart[] = "<td style=\"text-align: left;\">";
// The same cell kept as text: LibreOffice reads the sdnum format, other spreadsheet
// programs the mso-number-format style.
const char kTextCellStart[] =
    "<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1033;0;@\">";
const char kCellEnd[] = "</td>";

// Whether a spreadsheet program could take the text for a number, a date or a formula.
bool startsLikeFormula(QChar first)
{
    // A leading sign counts too, so "-12" or "+3906" is kept as text rather than read as a number.
    return first == u'=' || first == u'+' || first == u'-' || first == u'@';
}
bool needsTextFormat(QStringView text)
{
    // An empty cell never gets the text format; "Via Roma 5" gets it for its digit, while "Roma"
    // does not.
    return !text.isEmpty() &&
           (startsLikeFormula(text.front()) ||
            std::any_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }));
}

void appendCellStart(ByteBuffer& out, bool textFormat)
{
    if (textFormat)
        out.append(kTextCellStart);
    else
        out.append(kCellStart);
}

void appendReference(ByteBuffer& out, char32_t ch)
{
    // The reference is decimal: a line feed becomes "&#10;" and U+0100 becomes "&#256;".
    out.append("&#");
    out.append(QByteArray::number(quint32(ch)));
    out.append(';');
}

// Appends what a character becomes in a cell when it cannot be written as itself; false when
// it can. `afterBlank` tells whether the character before it was a blank.
bool appendSpecial(ByteBuffer& out, char32_t ch, bool afterBlank)
{
    switch (ch) {
    case U'&': out.append("&amp;"); return true;
    case U'<': out.append("&lt;"); return true;
    case U'>': out.append("&gt;"); return true;
    // Only the second and later blanks of a run are escaped: "a  b" becomes "a &#32;b", so a
    // reader keeps the run at its length.
    case U' ':
        if (!afterBlank)
            return false;
        out.append("&#32;");
        return true;
    default:
        // Control characters below 0x20 become references; every other character is left to the
        // caller to write.
        if (ch >= 0x20)
            return false;
        appendReference(out, ch);
        return true;
    }
}

// The kinds of byte of Windows-1252 text that a cell's writing looks for.
enum ByteClass : uchar { Plain = 0, Special = 1, Blank = 2, Digit = 4 };
// The classes are bit flags, so OR-ing the classes of a cell's bytes tells in one pass which kinds
// occur. Bytes from 0x80 up stay Plain and are copied as they are.
constexpr std::array<uchar, 256> byteClasses()
{
    std::array<uchar, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        if (b == ' ')
            classes[b] = Blank;
        else if (b < 0x20 || b == '&' || b == '<' || b == '>')
            classes[b] = Special;
        else if (b >= '0' && b <= '9')
            classes[b] = Digit;
    }
    return classes;
}
constexpr std::array<uchar, 256> kByteClass = byteClasses();

// The cell of Windows-1252 text: most cells hold nothing to escape and go in one copy.
void appendCp1252Cell(ByteBuffer& out, QByteArrayView text)
{
    uchar seen = Plain;
    for (char b : text)
        seen |= kByteClass[uchar(b)];
    // The format is chosen on the raw bytes, as cell does on trimmed text. The first byte is
    // compared as a Latin-1 character, which is enough for the four ASCII signs.
    appendCellStart(out, !text.isEmpty() &&
                             (startsLikeFormula(QLatin1Char(text.front())) || (seen & Digit)));
    // Fast path: with no special byte and no two blanks in a row, the bytes need no change. The
    // search for a double blank runs only when a blank was seen.
    if (!(seen & Special) && !((seen & Blank) && text.contains("  "))) {
        out.append(text);
    } else {
        // Slow path: plain bytes pile up from run and are flushed in one append just before each
        // byte that must be escaped. For "a<b" the loop appends "a", then "&lt;", and after the
        // loop the tail "b".
        qsizetype run = 0; // start of the bytes not yet appended
        for (qsizetype i = 0; i < text.size(); ++i) {
            const uchar b = uchar(text[i]);
            // afterBlank looks at the raw previous byte, so in "a   b" both the second and the
            // third blank are escaped, just as appendText does.
            const bool afterBlank = i > 0 && text[i - 1] == ' ';
            if (kByteClass[b] == Plain || kByteClass[b] == Digit || (b == ' ' && !afterBlank))
                continue;
            out.append(text.data() + run, i - run);
            appendSpecial(out, b, afterBlank);
            run = i + 1;
        }
        out.append(text.data() + run, text.size() - run);
    }
    out.append(kCellEnd);
}

void appendText(ByteBuffer& out, QStringView text)
{
    bool afterBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        // A surrogate pair becomes one code point and so one reference: U+1F600 gives "&#128512;",
        // not two references for its halves.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
        if (!appendSpecial(out, ch, afterBlank)) {
            // Characters the code page holds go in as their single byte; all others go in as
            // references.
            const int b = Cp1252::byteFor(ch);
            if (b >= 0)
                out.append(char(b));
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
    : m_out(std::max<qsizetype>(expectedSize, 2048))
{
    m_out.append(kHead);
    appendText(m_out, sheetName);
    m_out.append(kAfterName);

    m_out.append("<tr>");
    for (const SpreadsheetColumn& column : columns) {
        // Header cells are bold and carry the column's width attribute; their titles are escaped
        // like any cell but never get the text format.
        m_out.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        m_out.append(QByteArray::number(column.width));
        m_out.append('>');
        appendText(m_out, column.title);
        m_out.append(kCellEnd);
    }
    m_out.append("</tr>");
}

void SpreadsheetDocument::beginRow()
{
    m_out.append("<tr>");
}

void SpreadsheetDocument::cell(QStringView text)
{
    // The format is chosen on the trimmed text, so " 12 " is checked as "12".
    const QString trimmed = TextField::trimmed(text);
    appendCellStart(m_out, needsTextFormat(trimmed));
    appendText(m_out, trimmed);
    m_out.append(kCellEnd);
}

void SpreadsheetDocument::cellCp1252(QByteArrayView text)
{
    appendCp1252Cell(m_out, text);
}

void SpreadsheetDocument::endRow()
{
    m_out.append("</tr>");
}

QByteArray SpreadsheetDocument::finish()
{
    m_out.append(kTail);
    return m_out.take();
}

namespace SpreadsheetWriter {

QByteArray document(const QString& sheetName, const QList<SpreadsheetColumn>& columns,
                    const QList<QStringList>& rows)
{
    // About 48 bytes a cell are assumed: 1,000 rows of 8 columns ask for 384,000 bytes.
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
