#pragma once

#include <QString>

// The folder that holds the program's data: the executable's own folder, so that copying
// it is a complete backup. Tests point it elsewhere.
namespace DataFolder {

QString path();
QString filePath(const QString& name);
// The path of a subfolder, created with any missing parents; ArchiveError when it cannot be.
QString subfolder(const QString& name);

void setPath(const QString& folder);

} // namespace DataFolder
