/*
 * Resolves the data folder from a process-wide override set by setPath, falling back to the
 * executable's folder while the override is empty, and builds file and subfolder paths under it.
 */
#include "common/DataFolder.h"

#include "common/FixedRecordFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

namespace DataFolder {

QString path()
{
    return overridePath().isEmpty() ? QCoreApplication::applicationDirPath() : overridePath();
}

QString filePath(const QString& name)
{
    return QDir(path()).filePath(name);
}

QString subfolder(const QString& name)
{
    const QString folder = filePath(name);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw ArchiveError(QStringLiteral("cannot create %1").arg(folder).toStdString());
    return folder;
}

void setPath(const QString& folder)
{
    overridePath() = folder;
}

} // namespace DataFolder
