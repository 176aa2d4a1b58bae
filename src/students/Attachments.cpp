/*
 * Keeps attachments in the single Documenti_Allegati folder. isPlainName checks each name before
 * it is joined into a path, and attach copies a source file in under its own file name.
 */
#include "students/Attachments.h"

#include "common/AtomicFile.h"
#include "common/DataFolder.h"
#include "common/FileSystem.h"
#include "common/FixedRecordFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kFolder = QStringLiteral("Documenti_Allegati");
}

namespace Attachments {

QString folder()
{
    return DataFolder::filePath(kFolder);
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\');
}

QString path(const QString& name)
{
    return folder() + u'/' + name;
}

bool exists(const QString& name)
{
    return isPlainName(name) && QFileInfo::exists(path(name));
}

bool attach(const QString& source)
{
    const QString name = QFileInfo(source).fileName();
    if (!isPlainName(name))
        return false;
    try {
        DataFolder::subfolder(kFolder);
    } catch (const ArchiveError&) {
        return false;
    }
    QFile file;
    if (!FileSystem::openRegular(file, source))
        return false;
    const qint64 size = file.size();
    const QByteArray content = file.readAll();
    // A read error, or content shorter than the size taken before reading, refuses the copy, so a
    // partial file is never attached.
    if (file.error() != QFileDevice::NoError || content.size() != size)
        return false;
    return AtomicFile::write(path(name), content);
}

} // namespace Attachments
