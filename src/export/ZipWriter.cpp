/*
 * Writes a ZIP archive entry by entry into the atomic file. begin() writes a local header with
 * zero CRC and sizes and records its offset. write() feeds the DeflateStream, which writes
 * compressed bytes straight to the file. end() patches the stream's CRC and sizes into that
 * header. Entries go one at a time, since end() patches the last one; finish() appends the
 * directory and reports every failure gathered in m_ok.
 */
#include "export/ZipWriter.h"

#include <QtEndian>

#include <limits>

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDirectoryHeader = 0x02014b50;
constexpr quint32 kDirectoryEnd = 0x06054b50;
constexpr quint16 kVersion = 20;   // 2.0: deflate
constexpr quint16 kDeflated = 8;
// The largest offset or size a plain ZIP field holds; past it the quint32 casts would wrap, so
// each stage checks against it.
constexpr qint64 kLimit = std::numeric_limits<quint32>::max();
// Where a local header holds the CRC and the sizes, filled in once the entry is complete.
constexpr qint64 kSizesAt = 14;

// Appends `value` in little-endian byte order, as every ZIP field is stored.
template <class T>
void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

} // namespace

ZipWriter::ZipWriter(AtomicFile::Writer& file, const QDateTime& modified)
    : m_file(file), m_deflate([this](QByteArrayView bytes) { m_file.write(bytes); })
{
    // MS-DOS time and date, as ZIP stores them (two-second steps, years from 1980).
    const QDate date = modified.date();
    const QTime time = modified.time();
    // Years before 1980 are stored as 1980.
    m_date = quint16(((std::max(date.year(), 1980) - 1980) << 9) | (date.month() << 5) | date.day());
    // Seconds are halved to fit five bits; 13:45:59, for example, becomes (13 << 11) | (45 << 5) |
    // 29.
    m_time = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
}

// The local header sits before each entry's data; the directory header adds the maker's version,
// the attributes and the local header's offset.
QByteArray ZipWriter::header(bool local, const Entry& entry) const
{
    QByteArray out;
    put<quint32>(out, local ? kLocalHeader : kDirectoryHeader);
    if (!local)
        put<quint16>(out, kVersion); // made by
    put<quint16>(out, kVersion);     // needed to extract
    put<quint16>(out, 0);            // flags
    put<quint16>(out, kDeflated);
    put<quint16>(out, m_time);
    put<quint16>(out, m_date);
    put<quint32>(out, entry.crc);
    put<quint32>(out, quint32(entry.compressedSize));
    put<quint32>(out, quint32(entry.size));
    put<quint16>(out, quint16(entry.name.size()));
    put<quint16>(out, 0); // extra field
    if (!local) {
        put<quint16>(out, 0); // comment
        put<quint16>(out, 0); // disk
        put<quint16>(out, 0); // internal attributes
        put<quint32>(out, 0); // external attributes
        put<quint32>(out, quint32(entry.offset));
    }
    out += entry.name;
    return out;
}

void ZipWriter::add(const QByteArray& name, const QByteArray& content)
{
    begin(name);
    write(content);
    end();
}

void ZipWriter::begin(const QByteArray& name)
{
    Entry entry;
    entry.name = name;
    entry.offset = m_file.size();
    m_ok = m_ok && entry.offset <= kLimit;
    m_file.write(header(true, entry));
    m_entries << entry;
}

void ZipWriter::write(QByteArray piece)
{
    m_deflate.write(std::move(piece));
}

void ZipWriter::end()
{
    const DeflateStream::Result result = m_deflate.finish();
    Entry& entry = m_entries.last();
    entry.crc = result.crc;
    entry.compressedSize = result.compressedSize;
    entry.size = result.size;
    m_ok = m_ok && result.ok && result.size <= kLimit && result.compressedSize <= kLimit;
    QByteArray sizes;
    put<quint32>(sizes, entry.crc);
    put<quint32>(sizes, quint32(entry.compressedSize));
    put<quint32>(sizes, quint32(entry.size));
    // Offset 14 in the local header skips the signature, version, flags, method, time and date (4
    // + 5 × 2 bytes).
    m_file.overwrite(entry.offset + kSizesAt, sizes);
}

bool ZipWriter::finish()
{
    const qint64 start = m_file.size();
    for (const Entry& entry : std::as_const(m_entries))
        m_file.write(header(false, entry));
    const qint64 size = m_file.size() - start;
    QByteArray end;
    put<quint32>(end, kDirectoryEnd);
    put<quint16>(end, 0); // this disk
    put<quint16>(end, 0); // the directory's disk
    put<quint16>(end, quint16(m_entries.size()));
    put<quint16>(end, quint16(m_entries.size()));
    put<quint32>(end, quint32(size));
    put<quint32>(end, quint32(start));
    put<quint16>(end, 0); // comment
    const bool written = m_file.write(end); // false once any write failed
    // The entry count must also fit the end record's 16-bit fields.
    return written && m_ok && start + size <= kLimit && m_entries.size() <= 0xffff;
}
