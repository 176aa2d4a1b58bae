/*
 * Writes, reads and removes the journal that guards one in-place record write. write builds the
 * whole file in memory and puts it out with one call, then flushes the file and its folder before
 * returning. read hands back an entry only when the size, magic, length field and checksum all
 * agree, so a journal cut short reads as none. remove counts a journal already gone as removed.
 */
#include "common/RecordJournal.h"

#include "common/FileSystem.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView kMagic("ORVJRNL1");
// Magic, offset and length make 20 bytes, with the offset at byte 8 and the length at byte 16.
constexpr qsizetype kHeaderSize = 8 + 8 + 4;
constexpr qsizetype kChecksumSize = 32;
// Larger than any record of the program; a longer journal is not one of ours.
constexpr qsizetype kMaxBytes = 1 << 24;

QByteArray checksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

namespace RecordJournal {

QString pathFor(const QString& archive)
{
    return archive + QStringLiteral(".journal");
}

bool exists(const QString& archive)
{
    return QFileInfo::exists(pathFor(archive));
}

bool write(const QString& archive, qint64 offset, const QByteArray& bytes)
{
    QByteArray journal = kMagic.toByteArray();
    journal.resize(kHeaderSize);
    qToLittleEndian<quint64>(quint64(offset), journal.data() + 8);
    qToLittleEndian<quint32>(quint32(bytes.size()), journal.data() + 16);
    journal += bytes;
    // The checksum covers the header and the bytes, so a 100-byte record makes a journal of 20 +
    // 100 + 32 = 152 bytes.
    journal += checksum(journal);

    const FileSystem::Descriptor file(FileSystem::openRegular(pathFor(archive), O_WRONLY | O_CREAT | O_TRUNC));
    return file.valid() && FileSystem::writeAll(file.get(), journal, 0) && ::fsync(file.get()) == 0 &&
           FileSystem::syncFolder(QFileInfo(archive).absolutePath());
}

std::optional<Entry> read(const QString& archive)
{
    QFile file;
    if (!FileSystem::openRegular(file, pathFor(archive)))
        return std::nullopt;
    const qint64 size = file.size();
    // The size is checked before readAll, so a file too short or too large is never loaded.
    if (size < kHeaderSize + kChecksumSize || size > kHeaderSize + kMaxBytes + kChecksumSize)
        return std::nullopt;
    const QByteArray journal = file.readAll();
    if (journal.size() != size || !journal.startsWith(kMagic))
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(journal.constData() + 16);
    // The length must account for the whole file: a 152-byte journal needs a length of 100.
    if (qint64(length) != size - kHeaderSize - kChecksumSize)
        return std::nullopt;
    const QByteArrayView body(journal.constData(), kHeaderSize + length);
    if (checksum(body) != journal.sliced(body.size()))
        return std::nullopt;
    const quint64 offset = qFromLittleEndian<quint64>(journal.constData() + 8);
    // Rejecting offsets above half of qint64 keeps the offset plus any byte count inside qint64.
    if (offset > quint64(std::numeric_limits<qint64>::max() / 2))
        return std::nullopt;
    return Entry{qint64(offset), journal.sliced(kHeaderSize, length)};
}

bool remove(const QString& archive)
{
    // A journal that was already missing (ENOENT) also counts as removed.
    return ::unlink(QFile::encodeName(pathFor(archive)).constData()) == 0 || errno == ENOENT;
}

} // namespace RecordJournal
