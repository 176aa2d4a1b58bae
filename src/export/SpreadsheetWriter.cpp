#include "export/SpreadsheetWriter.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/TextField.h"

namespace {

void appendEscaped(QByteArray& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]), ++i;
        switch (ch) {
        case U'&': out += "&amp;"; continue;
        case U'<': out += "&lt;"; continue;
        case U'>': out += "&gt;"; continue;
        default: break;
        }
        const int b = Cp1252::byteFor(ch);
        if (b >= 0)
            out += char(b);
        else
            out += "&#" + QByteArray::number(quint32(ch)) + ';';
    }
}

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

} // namespace

namespace SpreadsheetWriter {

QByteArray document(const QString& sheetName, const QList<SpreadsheetColumn>& columns,
                    const QList<QStringList>& rows)
{
    QByteArray out;
    out.reserve(2048 + rows.size() * columns.size() * 48);
    out += kHead;
    appendEscaped(out, sheetName);
    out += kAfterName;

    out += "<tr>";
    for (const SpreadsheetColumn& column : columns) {
        out += "<td style=\"text-align: left; font-weight: bold;\" width=" +
               QByteArray::number(column.width) + '>';
        appendEscaped(out, column.title);
        out += "</td>";
    }
    out += "</tr>";

    for (const QStringList& row : rows) {
        out += "<tr>";
        for (qsizetype c = 0; c < columns.size(); ++c) {
            out += "<td style=\"text-align: left;\">";
            if (c < row.size())
                appendEscaped(out, TextField::trimmed(row[c]));
            out += "</td>";
        }
        out += "</tr>";
    }
    out += kTail;
    return out;
}

bool write(const QString& path, const QString& sheetName, const QList<SpreadsheetColumn>& columns,
           const QList<QStringList>& rows)
{
    return AtomicFile::write(path, document(sheetName, columns, rows));
}

} // namespace SpreadsheetWriter
