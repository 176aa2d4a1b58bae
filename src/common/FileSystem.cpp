/*
 * Wraps the POSIX calls that the storage needs, retrying calls interrupted by a signal and
 * reporting failures through the return value with errno set.
 */
#include "common/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSystem {

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

int openRegular(const QString& path, int flags, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // O_NONBLOCK stops the open from waiting for a writer when the path is a named pipe; once
        // the file is known to be regular, blocking mode is restored below.
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, so the caller sees EINVAL rather than whatever close left.
        errno = EINVAL;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool openRegular(QFile& file, const QString& path)
{
    const int fd = openRegular(path, O_RDONLY);
    if (fd < 0)
        return false;
    // AutoCloseHandle gives the descriptor to QFile; it is closed here only when QFile did not
    // take it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool writeAll(int fd, QByteArrayView bytes, qint64 offset)
{
    const char* data = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, size_t(left), off_t(offset));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (written <= 0)
            return false;
        data += written;
        offset += written;
        left -= written;
    }
    return true;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A file system that cannot flush folders reports EINVAL or ENOTSUP, which count as success.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return synced;
}

} // namespace FileSystem
