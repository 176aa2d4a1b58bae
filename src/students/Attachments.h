#pragma once

#include <QString>

// The attachment folder Documenti_Allegati, one flat folder for the whole archive: a file
// attached to a student is copied there under its own name, and the record keeps the name.
namespace Attachments {

QString folder();

// Whether `name` can name a file of the folder: not empty, no folder separators, not "."
// or "..". A damaged record's name such as "../x" must not reach outside the folder.
bool isPlainName(const QString& name);

// The folder's file `name`.
QString path(const QString& name);
bool exists(const QString& name);

// Copies the file at `source` into the folder under its own name, creating the folder when
// missing. The copy is written beside the target and renamed over it only when complete, so
// a failed copy leaves a file already attached under that name as it was. False when the
// file is not in the folder.
bool attach(const QString& source);

} // namespace Attachments
