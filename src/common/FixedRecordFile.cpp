#include "common/FixedRecordFile.h"

#include "common/FileSystem.h"
#include "common/RecordJournal.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kScanBlockBytes = 1 << 20;

// Holds an exclusive advisory lock on the whole file, the kind other processes and other
// machines on a network share see (open-file-description locks where the system has them).
class FileLock
{
public:
    explicit FileLock(int fd) : m_fd(fd) { m_locked = set(F_WRLCK); }
    ~FileLock()
    {
        if (m_locked)
            set(F_UNLCK);
    }
    bool locked() const { return m_locked; }

private:
    bool set(short type)
    {
        struct flock lock = {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLKW
        const int command = F_OFD_SETLKW;
#else
        const int command = F_SETLKW;
#endif
        int result;
        do {
            result = ::fcntl(m_fd, command, &lock);
        } while (result == -1 && errno == EINTR);
        return result == 0;
    }

    int m_fd;
    bool m_locked = false;
};

} // namespace

FixedRecordFile::FixedRecordFile(const QString& path, int recordSize)
    : m_path(path), m_recordSize(recordSize)
{
    open();
    if (RecordJournal::exists(m_path)) {
        FileLock lock(m_fd.get());
        if (!lock.locked())
            fail("lock", errno);
        recoverLocked();
    }
}

void FixedRecordFile::open()
{
    // Open, else create exclusively, else open again: an exclusive create never truncates,
    // and when another workstation creates the file in between, that file is opened.
    const int flags = O_RDWR;
    m_fd.reset(FileSystem::openRegular(m_path, flags));
    if (!m_fd.valid() && errno == ENOENT) {
        m_fd.reset(FileSystem::openRegular(m_path, flags | O_CREAT | O_EXCL));
        if (m_fd.valid()) {
            if (!FileSystem::syncFolder(QFileInfo(m_path).absolutePath()))
                fail("flush the folder of", errno);
        } else if (errno == EEXIST) {
            m_fd.reset(FileSystem::openRegular(m_path, flags));
        }
    }
    if (!m_fd.valid())
        fail("open", errno);
}

// Applies a complete journal left by an interrupted overwrite and removes the journal;
// an incomplete one is only removed. Called with the file locked.
void FixedRecordFile::recoverLocked()
{
    if (!RecordJournal::exists(m_path))
        return;
    const auto entry = RecordJournal::read(m_path);
    if (entry && entry->bytes.size() == m_recordSize && entry->offset % m_recordSize == 0 &&
        entry->offset + m_recordSize <= count() * m_recordSize)
        writeAt(entry->offset, entry->bytes);
    if (!RecordJournal::remove(m_path))
        fail("remove the journal of", errno);
}

void FixedRecordFile::fail(const char* what, int error) const
{
    throw ArchiveError(QStringLiteral("%1 %2: %3")
                           .arg(QLatin1String(what), m_path, QString::fromLocal8Bit(std::strerror(error)))
                           .toStdString());
}

qint64 FixedRecordFile::count() const
{
    struct stat info;
    if (::fstat(m_fd.get(), &info) != 0)
        fail("measure", errno);
    return info.st_size / m_recordSize;
}

void FixedRecordFile::readAt(qint64 offset, char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t got = ::pread(m_fd.get(), data, size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            fail("read", got < 0 ? errno : EIO);
        data += got;
        offset += got;
        size -= got;
    }
}

QByteArray FixedRecordFile::read(qint64 position)
{
    if (position < 1 || position > count())
        fail("read beyond the end of", EINVAL);
    QByteArray record(m_recordSize, Qt::Uninitialized);
    readAt((position - 1) * m_recordSize, record.data(), m_recordSize);
    return record;
}

void FixedRecordFile::write(qint64 position, const QByteArray& record)
{
    FileLock lock(m_fd.get());
    if (!lock.locked())
        fail("lock", errno);
    if (position < 1 || position > count() + 1)
        fail("write beyond the end of", EINVAL);
    writeLocked(position - 1, record);
}

qint64 FixedRecordFile::append(const QByteArray& record)
{
    FileLock lock(m_fd.get());
    if (!lock.locked())
        fail("lock", errno);
    const qint64 index = count();
    writeLocked(index, record);
    return index + 1;
}

// An append needs no journal: a record cut short at the end is no record. An overwrite is
// journalled first, after finishing any journal another workstation left behind.
void FixedRecordFile::writeLocked(qint64 index, const QByteArray& record)
{
    Q_ASSERT(record.size() == m_recordSize);
    recoverLocked();
    const qint64 offset = index * m_recordSize;
    if (index >= count()) {
        writeAt(offset, record);
        return;
    }
    if (!RecordJournal::write(m_path, offset, record))
        fail("journal", errno);
    writeAt(offset, record);
    if (!RecordJournal::remove(m_path))
        fail("remove the journal of", errno);
}

void FixedRecordFile::writeAt(qint64 offset, const QByteArray& bytes)
{
    if (!FileSystem::writeAll(m_fd.get(), bytes, offset) || ::fsync(m_fd.get()) != 0)
        fail("write", errno);
}

qint64 FixedRecordFile::readBlock(qint64 firstIndex, QByteArray& buffer)
{
    const qint64 perBlock = std::max<qint64>(1, kScanBlockBytes / m_recordSize);
    const qint64 records = std::min(perBlock, count() - firstIndex);
    if (records <= 0)
        return 0;
    buffer.resize(records * m_recordSize);
    readAt(firstIndex * m_recordSize, buffer.data(), buffer.size());
    return records;
}
