#include "common/FixedRecordFile.h"

#include <QFileInfo>

#include <fcntl.h>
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
    : m_file(path), m_recordSize(recordSize)
{
    // Never truncates: an existing file is only opened; a missing one is only created (and
    // when another workstation creates it in between, that file is opened).
    const auto mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (m_file.open(mode | QIODevice::ExistingOnly))
        return;
    if (QFileInfo::exists(path) ||
        (!m_file.open(mode | QIODevice::NewOnly) && !m_file.open(mode | QIODevice::ExistingOnly)))
        fail("open");
}

FixedRecordFile::~FixedRecordFile() = default;

void FixedRecordFile::fail(const char* what) const
{
    throw ArchiveError(QStringLiteral("%1 %2: %3")
                           .arg(QLatin1String(what), m_file.fileName(), m_file.errorString())
                           .toStdString());
}

qint64 FixedRecordFile::count() const
{
    return m_file.size() / m_recordSize;
}

QByteArray FixedRecordFile::read(qint64 position)
{
    if (position < 1 || position > count())
        fail("read beyond the end of");
    if (!m_file.seek((position - 1) * m_recordSize))
        fail("seek");
    QByteArray record = m_file.read(m_recordSize);
    if (record.size() != m_recordSize)
        fail("read");
    return record;
}

void FixedRecordFile::write(qint64 position, const QByteArray& record)
{
    if (position < 1 || position > count() + 1)
        fail("write beyond the end of");
    writeAt(position - 1, record);
}

qint64 FixedRecordFile::append(const QByteArray& record)
{
    FileLock lock(m_file.handle());
    if (!lock.locked())
        fail("lock");
    const qint64 index = count();
    writeAt(index, record);
    return index + 1;
}

void FixedRecordFile::writeAt(qint64 index, const QByteArray& record)
{
    Q_ASSERT(record.size() == m_recordSize);
    if (!m_file.seek(index * m_recordSize))
        fail("seek");
    if (m_file.write(record) != m_recordSize || !m_file.flush() || ::fsync(m_file.handle()) != 0)
        fail("write");
}

qint64 FixedRecordFile::readBlock(qint64 firstIndex, QByteArray& buffer)
{
    const qint64 perBlock = std::max<qint64>(1, kScanBlockBytes / m_recordSize);
    const qint64 records = std::min(perBlock, count() - firstIndex);
    if (records <= 0)
        return 0;
    buffer.resize(records * m_recordSize);
    if (!m_file.seek(firstIndex * m_recordSize))
        fail("seek");
    if (m_file.read(buffer.data(), buffer.size()) != buffer.size())
        fail("read");
    return records;
}
