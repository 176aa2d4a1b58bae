#pragma once

#include "common/AtomicFile.h"
#include "export/DeflateStream.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

// A ZIP file written straight into a file as its entries are made, each entry deflated (on
// every core, see DeflateStream). Plain ZIP, without its 64-bit extension: a file beyond
// 4 GiB fails.
class ZipWriter
{
public:
    ZipWriter(AtomicFile::Writer& file, const QDateTime& modified);

    // An entry of `content`.
    void add(const QByteArray& name, const QByteArray& content);

    // An entry written in pieces: begin(), any number of write(), end().
    void begin(const QByteArray& name);
    void write(QByteArray piece);
    void end();

    // Writes the directory of the entries; false when anything could not be compressed or
    // written.
    bool finish();

private:
    struct Entry
    {
        QByteArray name;
        qint64 offset = 0;
        quint32 crc = 0;
        qint64 compressedSize = 0;
        qint64 size = 0;
    };
    QByteArray header(bool local, const Entry& entry) const;

    AtomicFile::Writer& m_file;
    DeflateStream m_deflate;
    quint16 m_time;
    quint16 m_date;
    QList<Entry> m_entries;
    bool m_ok = true;
};
