/*
 * Produces the fixed XML parts of a one-sheet .xlsx package as UTF-8 byte arrays: the content-type
 * list, the package and workbook relationships, the workbook with its filter range, the style
 * sheet and the core properties. Each part is a complete document that opens with the same XML
 * declaration. The workbook's sheet points at relationship rId1, which workbookRelations aims at
 * the worksheet part. styles fixes the order of the cell formats that cells refer to by index, and
 * text from outside, such as the sheet name, goes through escaped.
 */
#include "export/WorkbookParts.h"

#include <algorithm>

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr char kPackageNs[] = "http://schemas.openxmlformats.org/package/2006/";
constexpr char kDocumentNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/";
constexpr char kSheetNs[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

QByteArray relation(int id, const QByteArray& type, const char* target)
{
    // Id 2 gives Id="rId2"; the two relationship parts below number their entries from 1.
    return "<Relationship Id=\"rId" + QByteArray::number(id) + "\" Type=\"" + type +
           "\" Target=\"" + target + "\"/>";
}

QByteArray relations(const QByteArray& list)
{
    return kDeclaration + QByteArray("<Relationships xmlns=\"") + kPackageNs + "relationships\">" +
           list + "</Relationships>";
}

} // namespace

namespace WorkbookParts {

QString sheetName(const QString& wanted)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // An accepted name has 1 to 31 characters, no apostrophe at either end and none of the seven
    // forbidden characters. Anything else is replaced: "A/B" or an empty name gives "Foglio1",
    // while "Riepilogo Ricevute" stays.
    const bool valid = !wanted.isEmpty() && wanted.size() <= 31 && !wanted.startsWith(u'\'') &&
                       !wanted.endsWith(u'\'') &&
                       std::none_of(wanted.begin(), wanted.end(),
                                    [](QChar c) { return forbidden.contains(c); });
    return valid ? wanted : QStringLiteral("Foglio1");
}

QByteArray contentTypes()
{
    const QByteArray office = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    const auto part = [](const char* name, const QByteArray& type) {
        return "<Override PartName=\"/" + QByteArray(name) + "\" ContentType=\"" + type + "\"/>";
    };
    // Files with the rels or xml extension get a default type, and each of the four package parts
    // gets its own Override, the worksheet under kSheetPath.
    return kDeclaration + QByteArray("<Types xmlns=\"") + kPackageNs + "content-types\">" +
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>" +
           part("xl/workbook.xml", office + "sheet.main+xml") +
           part(kSheetPath, office + "worksheet+xml") +
           part("xl/styles.xml", office + "styles+xml") +
           part("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml") +
           "</Types>";
}

QByteArray packageRelations()
{
    // Package-level links: rId1 leads to the workbook and rId2 to the core properties.
    return relations(relation(1, kDocumentNs + QByteArray("relationships/officeDocument"), "xl/workbook.xml") +
                     relation(2, kPackageNs + QByteArray("relationships/metadata/core-properties"),
                              "docProps/core.xml"));
}

QByteArray workbookRelations()
{
    // Targets are relative to the folder holding workbook.xml. rId1 must stay the worksheet,
    // because the workbook's sheet element names rId1.
    return relations(relation(1, kDocumentNs + QByteArray("relationships/worksheet"), "worksheets/sheet1.xml") +
                     relation(2, kDocumentNs + QByteArray("relationships/styles"), "styles.xml"));
}

QByteArray workbook(const QString& sheetName, const QByteArray& filterRange)
{
    // A sheet's name in a reference is quoted, a quote inside it doubled.
    const QString quoted = u'\'' + QString(sheetName).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
    // For the name "Prova d'anno" the reference reads 'Prova d''anno'! followed by filterRange.
    // The hidden defined name ties that range to sheet 0, and fullCalcOnLoad asks the reader to
    // recompute formulas on opening.
    return kDeclaration + QByteArray("<workbook xmlns=\"") + kSheetNs + "\" xmlns:r=\"" +
           kDocumentNs + "relationships\"><bookViews><workbookView/></bookViews><sheets>"
           "<sheet name=\"" + escaped(sheetName) + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
           "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" "
           "hidden=\"1\">" + escaped(quoted) + '!' + filterRange + "</definedName></definedNames>"
           "<calcPr fullCalcOnLoad=\"1\"/></workbook>";
}

QByteArray styles()
{
    // Both fonts share size and face, and the second adds bold. The five formats are: index 0
    // plain, 1 bold, 2 a dd/mm/yyyy date, 3 an amount with thousands separators and two decimals,
    // 4 the bold amount. The ids 164 and 165 are the custom formats declared here.
    const QByteArray font = "<sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/>";
    // applyNumberFormat and applyFont are written only when the number format or the font differs
    // from the default 0.
    const auto format = [](int number, int font) {
        return "<xf numFmtId=\"" + QByteArray::number(number) + "\" fontId=\"" +
               QByteArray::number(font) + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"" +
               (number ? " applyNumberFormat=\"1\"" : "") + (font ? " applyFont=\"1\"" : "") + "/>";
    };
    // The order of the formats is the order of Style.
    return kDeclaration + QByteArray("<styleSheet xmlns=\"") + kSheetNs + "\">"
           "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/>"
           "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00\"/></numFmts>"
           "<fonts count=\"2\"><font>" + font + "</font><font><b/>" + font + "</font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
           "</cellStyleXfs><cellXfs count=\"5\">" +
           format(0, 0) + format(0, 1) + format(164, 0) + format(165, 0) + format(165, 1) +
           "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
           "</cellStyles></styleSheet>";
}

QByteArray coreProperties(const QDateTime& created)
{
    // The time is converted to UTC before formatting, so the ISO text ends in Z whatever the local
    // zone; created and modified get the same value.
    const QByteArray when = created.toUTC().toString(Qt::ISODate).toLatin1();
    const QByteArray date = "xsi:type=\"dcterms:W3CDTF\">" + when;
    return kDeclaration + QByteArray("<cp:coreProperties xmlns:cp=\"") + kPackageNs +
           "metadata/core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<dcterms:created " + date + "</dcterms:created><dcterms:modified " + date +
           "</dcterms:modified></cp:coreProperties>";
}

QByteArray escaped(const QString& text)
{
    // toHtmlEscaped turns &, <, > and the double quote into entities, so the result fits both
    // element text and attribute values. UTF-8 matches the declaration every part carries.
    return text.toHtmlEscaped().toUtf8();
}

} // namespace WorkbookParts
