#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <sys/types.h>
#include <utility>

// The few file-system calls that the storage needs beyond QFile: opening only regular files
// (a named pipe or a device in place of a data file must not hang or feed the program),
// writing all of a buffer, and flushing a folder so a new or renamed entry survives a power
// cut.
namespace FileSystem {

// Owns a file descriptor and closes it when it goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        reset(std::exchange(other.m_fd, -1));
        return *this;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1);

private:
    int m_fd;
};

// Opens `path` with the open(2) `flags` (O_CREAT and O_EXCL allowed) without blocking on a
// pipe, and keeps the descriptor only when it is a regular file. -1 with errno set otherwise
// (ENOENT for a missing file, EINVAL for something that is not a regular file).
int openRegular(const QString& path, int flags, mode_t mode = 0666);

// Opens a regular file for reading into `file`; false for a missing file or anything else.
bool openRegular(QFile& file, const QString& path);

// Writes all of `bytes` at `offset`, resuming after short writes and interruptions.
bool writeAll(int fd, QByteArrayView bytes, qint64 offset);

// Flushes a folder's entries to disk. A file system that cannot flush folders counts as done.
bool syncFolder(const QString& folder);

} // namespace FileSystem
