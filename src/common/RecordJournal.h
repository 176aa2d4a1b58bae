#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The journal of one record write, "<archive>.journal" beside the archive. An overwrite in
// place first puts the new bytes, their offset and a checksum into the journal and flushes
// it; then writes the archive; then removes the journal. Whoever opens the archive next
// finds a complete journal and writes it again (the same bytes at the same place), or finds
// an incomplete one, which means the archive was not yet touched, and removes it. The
// archive itself keeps its plain format.
//
// Journal layout: "ORVJRNL1", the offset (8 bytes, little-endian), the length (4 bytes),
// the bytes, and the SHA-256 of everything before it.
namespace RecordJournal {

QString pathFor(const QString& archive);
bool exists(const QString& archive);

struct Entry
{
    qint64 offset = 0;
    QByteArray bytes;
};

// Writes and flushes the journal of `bytes` at `offset`, with its folder entry.
bool write(const QString& archive, qint64 offset, const QByteArray& bytes);
// The complete, undamaged entry of the journal; nothing when there is none.
std::optional<Entry> read(const QString& archive);
// True when no journal remains.
bool remove(const QString& archive);

} // namespace RecordJournal
