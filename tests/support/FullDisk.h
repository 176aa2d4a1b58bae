#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Full disks for tests of saving.

// A full disk for this process: while it lives, no file can grow beyond `bytes` (writes past
// it fail as they do when the disk is full), whoever the process runs as.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

// A real small disk: a memory file system of `bytes` and at most `files` files mounted on a
// temporary folder, where the process may mount one (the superuser, as on CI machines).
// fill() leaves only `room` bytes free and fillNames() leaves no file to create, so that a
// save meets the disk's own "no space left".
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes, int files = 64)
    {
        const QByteArray options =
            "size=" + QByteArray::number(bytes) + ",nr_inodes=" + QByteArray::number(files);
        m_mounted = m_dir.isValid() && ::geteuid() == 0 &&
                    ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Grows a filler file until at most `room` bytes are free.
    void fill(qint64 room)
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::Append))
            return;
        const QByteArray page(4096, 'f');
        while (free() > room && filler.write(page) == page.size() && filler.flush()) {
        }
    }

    // Creates empty files until no more can be created; removeFiller() removes them too.
    void fillNames()
    {
        for (int i = 0; QFile(filePath(QStringLiteral("name-%1").arg(i))).open(QIODevice::WriteOnly); ++i) {
        }
    }

    void removeFiller()
    {
        QFile::remove(filePath(QStringLiteral("filler")));
        for (int i = 0; QFile::remove(filePath(QStringLiteral("name-%1").arg(i))); ++i) {
        }
    }

    qint64 free() const
    {
        struct statvfs info;
        if (::statvfs(QFile::encodeName(m_dir.path()).constData(), &info) != 0)
            return 0;
        return qint64(info.f_bavail) * qint64(info.f_frsize);
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
