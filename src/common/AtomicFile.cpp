#include "common/AtomicFile.h"

#include <QSaveFile>

#include <unistd.h>

namespace AtomicFile {

bool write(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace AtomicFile
