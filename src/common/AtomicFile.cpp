/*
 * Writes a file's new content beside it and moves it into place only on commit. Writer's
 * constructor follows a symbolic link to its target, refuses a target that is not a regular file,
 * sweeps stale temporaries from the target's folder, opens a TemporaryFile there and copies the
 * old file's permission bits onto it. write and overwrite fill it with pwrite at explicit offsets;
 * commit flushes it, has TemporaryFile name it and rename it over the target, then flushes the
 * folder. Once State.ok turns false, write, overwrite and commit return false, and the
 * TemporaryFile's destructor removes any named leftover.
 */
#include "common/AtomicFile.h"

#include "common/FileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTemporaryMark = QStringLiteral(".orvanta-");
const QString kTemporarySuffix = QStringLiteral(".tmp");

// Six characters drawn from the 62 letters and digits, e.g. "a.ini" becomes
// "a.ini.orvanta-Xy3k9Q.tmp", exactly the form that removeStaleTemporaries matches.
QString temporaryName(const QString& target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString random;
    for (int i = 0; i < 6; ++i)
        random += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
    return target + kTemporaryMark + random + kTemporarySuffix;
}

// Our named temporary files in `folder` that a crash left behind; a younger one may still be
// written by another workstation.
void removeStaleTemporaries(const QString& folder)
{
    // The wildcard filter only narrows the listing; this pattern then demands exactly six letters
    // or digits, so a file such as "x.orvanta-notes.tmp" is left alone.
    static const QRegularExpression pattern(QStringLiteral("^.+\\.orvanta-[A-Za-z0-9]{6}\\.tmp$"));
    // For example, at 12:10 UTC the limit is 12:05, so a leftover last modified at 12:07 is kept
    // as possibly still in use.
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-AtomicFile::staleSeconds);
    const QFileInfoList leftovers = QDir(folder).entryInfoList(
        {u'*' + kTemporaryMark + u'*' + kTemporarySuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& leftover : leftovers) {
        if (pattern.match(leftover.fileName()).hasMatch() &&
            leftover.lastModified().toUTC() < limit)
            QFile::remove(leftover.absoluteFilePath());
    }
}

// A file being written in a folder, unnamed where the file system allows it; it gets its
// temporary name only once complete.
class TemporaryFile
{
public:
    TemporaryFile(const QString& folder, const QString& target) : m_target(target)
    {
        // O_TMPFILE creates a file with no name in the folder; where the file system lacks it the
        // call fails and the loop below falls back to named files.
        m_fd.reset(::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        m_unnamed = m_fd.valid();
        // Only a name collision (EEXIST) tries another name, up to 100 times; any other error
        // leaves the descriptor invalid, which Writer sees as fd() < 0.
        for (int attempt = 0; !m_fd.valid() && attempt < 100; ++attempt) {
            m_name = temporaryName(target);
            m_fd.reset(FileSystem::openRegular(m_name, O_WRONLY | O_CREAT | O_EXCL));
            if (!m_fd.valid()) {
                // Cleared so that the destructor never removes a file this object did not create.
                m_name.clear();
                if (errno != EEXIST)
                    break;
            }
        }
    }
    ~TemporaryFile()
    {
        // After a successful rename m_name is empty, so the destructor cannot delete the new
        // target.
        if (!m_name.isEmpty())
            QFile::remove(m_name);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd.get(); }

    // Gives the complete file a name (when it has none) and renames it over the target.
    bool replaceTarget()
    {
        // rename needs a path, so an unnamed file is first linked to a temporary name.
        if (m_unnamed && !link())
            return false;
        if (::rename(QFile::encodeName(m_name).constData(), QFile::encodeName(m_target).constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    bool link()
    {
        // Linking the /proc entry of the descriptor with AT_SYMLINK_FOLLOW gives the unnamed file
        // itself a name, not a link to the /proc entry.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = temporaryName(m_target);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                         AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    QString m_target;
    QString m_name;
    FileSystem::Descriptor m_fd;
    bool m_unnamed = false;
};

} // namespace

namespace AtomicFile {

struct Writer::State
{
    QString folder;
    std::unique_ptr<TemporaryFile> file;
    qint64 size = 0;
    bool ok = false;
};

Writer::Writer(const QString& path) : m_state(std::make_unique<State>())
{
    // A link is followed, so the file it points to is replaced and the link kept.
    const QFileInfo link(path);
    const QFileInfo target(link.isSymLink() ? link.symLinkTarget() : link.absoluteFilePath());
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    struct stat existing;
    // A missing target is allowed: the new file is created with the default mode instead of copied
    // bits.
    const bool exists = ::stat(targetName.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return; // never replaces a folder, a pipe or a device
    m_state->folder = target.absolutePath();
    removeStaleTemporaries(m_state->folder);

    m_state->file = std::make_unique<TemporaryFile>(m_state->folder, target.absoluteFilePath());
    if (m_state->file->fd() < 0)
        return;
    // The mask keeps the permission, setuid, setgid and sticky bits but not the file type.
    if (exists)
        ::fchmod(m_state->file->fd(), existing.st_mode & 07777);
    m_state->ok = true;
}

Writer::~Writer() = default;

bool Writer::write(QByteArrayView bytes)
{
    State& s = *m_state;
    // Appends at s.size, the offset tracked here, rather than at a file position.
    s.ok = s.ok && FileSystem::writeAll(s.file->fd(), bytes, s.size);
    if (s.ok)
        s.size += bytes.size();
    return s.ok;
}

bool Writer::overwrite(qint64 offset, QByteArrayView bytes)
{
    State& s = *m_state;
    // Only bytes already written may be replaced, and size stays the same: with size 100, four
    // bytes at offset 96 succeed, five bytes fail and make every later call fail.
    s.ok = s.ok && offset >= 0 && offset + bytes.size() <= s.size &&
           FileSystem::writeAll(s.file->fd(), bytes, offset);
    return s.ok;
}

qint64 Writer::size() const
{
    return m_state->size;
}

bool Writer::commit()
{
    State& s = *m_state;
    // The data is flushed before the rename so the target name never points at content still in
    // memory; the folder flush then makes the rename itself survive a power cut.
    s.ok = s.ok && ::fsync(s.file->fd()) == 0 && s.file->replaceTarget() &&
           FileSystem::syncFolder(s.folder);
    return s.ok;
}

bool write(const QString& path, const QByteArray& content)
{
    // On any failure the Writer's destructor removes the temporary file and the old file stays.
    Writer file(path);
    return file.write(content) && file.commit();
}

} // namespace AtomicFile
