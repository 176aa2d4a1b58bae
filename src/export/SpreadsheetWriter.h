#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The spreadsheet file of the exports: an HTML table with the Office spreadsheet namespaces,
// saved under a .xls name, in Windows-1252 and all on one line. Texts are escaped so that a
// spreadsheet program shows exactly the field's text: "&", "<" and ">" as entities, and a
// character outside Windows-1252 as a numeric character reference.
struct SpreadsheetColumn
{
    QString title;
    int width;
};

namespace SpreadsheetWriter {

QByteArray document(const QString& sheetName, const QList<SpreadsheetColumn>& columns,
                    const QList<QStringList>& rows);

// Writes the document to `path`, replacing the file whole; false when it cannot be written.
bool write(const QString& path, const QString& sheetName, const QList<SpreadsheetColumn>& columns,
           const QList<QStringList>& rows);

} // namespace SpreadsheetWriter
