#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <deque>
#include <functional>
#include <future>

// A raw deflate stream (the compression of a ZIP entry) of bytes given in pieces, compressed
// on every core while the next pieces are being made. Each piece is compressed on its own,
// with the end of the piece before it as dictionary, and ends on a byte boundary; their
// outputs joined in order are one deflate stream. Only a few pieces are in hand at a time,
// and the compressed ones go out as soon as they are ready, so memory stays the same
// however long the stream.
class DeflateStream
{
public:
    // `output` receives the compressed stream, in order, on the thread that writes.
    explicit DeflateStream(std::function<void(QByteArrayView)> output);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    void write(QByteArray piece);

    struct Result
    {
        qint64 size = 0;   // of the input
        quint32 crc = 0;   // CRC-32 of the input
        qint64 compressedSize = 0;
        bool ok = true;
    };
    // Ends the stream; the next write() starts a new one.
    Result finish();

private:
    struct Piece
    {
        QByteArray compressed;
        quint32 crc = 0;
        qint64 size = 0;
        bool ok = false;
    };
    static Piece compress(QByteArray input, QByteArray dictionary, bool last);
    void submit(bool last);
    void collectOldest();

    std::function<void(QByteArrayView)> m_output;
    QByteArray m_held;        // the newest piece: compressed once it is known not to be the last
    QByteArray m_dictionary;  // the end of the piece before it
    std::deque<std::future<Piece>> m_running;
    Result m_result;
};
