#pragma once

// A spreadsheet file as LibreOffice Calc reads it: the file is converted headless to a flat
// OpenDocument sheet, whose cells carry their type, value, shown text and formula.

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace CalcSheet {

struct Cell
{
    QString type;     // "string", "float", "date"... empty for an empty cell
    QString value;    // office:value or office:date-value
    QString text;     // as shown; paragraphs joined with "\n"
    QString formula;

    bool operator==(const Cell&) const = default;
};

struct Sheet
{
    QString name;
    QList<QList<Cell>> rows;  // without the empty cells and rows at the ends
    QString filterRange;      // the range of an autofilter, as "A1:D4"
};

inline QString soffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

namespace detail {

inline QString paragraphText(QXmlStreamReader& xml)
{
    QString text;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"p")
            break;
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"s")
            text += QString(qMax(1, xml.attributes().value(QLatin1String("text:c")).toInt()), u' ');
        else if (xml.isStartElement() && xml.name() == u"tab")
            text += u'\t';
        else if (xml.isStartElement() && xml.name() == u"line-break")
            text += u'\n';
    }
    return text;
}

inline Cell readCell(QXmlStreamReader& xml)
{
    const QXmlStreamAttributes a = xml.attributes();
    Cell cell{a.value(QLatin1String("office:value-type")).toString(),
              a.hasAttribute(QLatin1String("office:date-value")) ? a.value(QLatin1String("office:date-value")).toString()
                                                    : a.value(QLatin1String("office:value")).toString(),
              {}, a.value(QLatin1String("table:formula")).toString()};
    QStringList paragraphs;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"p")
            paragraphs << paragraphText(xml);
        else
            xml.skipCurrentElement();
    }
    cell.text = paragraphs.join(u'\n');
    return cell;
}

inline Sheet parse(const QByteArray& fods)
{
    Sheet sheet;
    QXmlStreamReader xml(fods);
    bool inTable = false;
    QList<Cell> row;
    int rowRepeated = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table" && sheet.name.isEmpty()) {
            sheet.name = xml.attributes().value(QLatin1String("table:name")).toString();
            inTable = true;
        } else if (xml.isEndElement() && xml.name() == u"table") {
            inTable = false;
        } else if (inTable && xml.isStartElement() && xml.name() == u"table-row") {
            row.clear();
            rowRepeated = qMax(1, xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
        } else if (inTable && xml.isStartElement() &&
                   (xml.name() == u"table-cell" || xml.name() == u"covered-table-cell")) {
            const int repeated = qMax(1, xml.attributes().value(QLatin1String("table:number-columns-repeated")).toInt());
            const Cell cell = readCell(xml);
            // The empty cells that fill the sheet to its last column are left out.
            if (cell != Cell{} || repeated < 1000)
                row.append(QList<Cell>(repeated, cell));
        } else if (inTable && xml.isEndElement() && xml.name() == u"table-row") {
            while (!row.isEmpty() && row.last() == Cell{})
                row.removeLast();
            // The empty rows that fill the sheet to its last row are left out.
            sheet.rows.append(QList<QList<Cell>>(row.isEmpty() && rowRepeated >= 1000 ? 1 : rowRepeated, row));
        } else if (xml.isStartElement() && xml.name() == u"database-range") {
            // 'Sheet'.A1:'Sheet'.D4
            const QString address = xml.attributes().value(QLatin1String("table:target-range-address")).toString();
            const QStringList ends = address.split(u':');
            for (const QString& end : ends)
                sheet.filterRange += (sheet.filterRange.isEmpty() ? u""_qs : u":"_qs) +
                                     end.section(u'.', -1);
        }
    }
    while (!sheet.rows.isEmpty() && sheet.rows.last().isEmpty())
        sheet.rows.removeLast();
    return sheet;
}

} // namespace detail

// Opens each file with LibreOffice Calc (Italian settings, a private profile) in one run and
// returns their first sheets; `error` tells what went wrong when the list comes back short.
inline QList<Sheet> read(const QStringList& files, QString* error)
{
    QTemporaryDir work;
    QProcess process;
    process.setProgram(soffice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_qs, u"it_IT.UTF-8"_qs);
    environment.insert(u"LANG"_qs, u"it_IT.UTF-8"_qs);
    process.setProcessEnvironment(environment);
    QStringList arguments{
        u"-env:UserInstallation="_qs + QUrl::fromLocalFile(work.filePath(u"profilo"_qs)).toString(),
        u"--headless"_qs, u"--norestore"_qs, u"--convert-to"_qs, u"fods"_qs, u"--outdir"_qs,
        work.path()};
    process.setArguments(arguments + files);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted(10000) || !process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished(5000);
        *error = u"LibreOffice did not finish the conversion"_qs;
        return {};
    }
    *error = QString::fromLocal8Bit(process.readAll());
    QList<Sheet> sheets;
    for (const QString& file : files) {
        QFile converted(work.filePath(QFileInfo(file).completeBaseName() + u".fods"_qs));
        if (!converted.open(QIODevice::ReadOnly))
            return sheets;
        sheets << detail::parse(converted.readAll());
    }
    return sheets;
}

} // namespace CalcSheet
