#include "export/DeflateStream.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <utility>

namespace {

// zlib's fastest level: spreadsheet markup is so repetitive that it still shrinks six times,
// at less than half the time of the default level.
constexpr int kLevel = 1;
// A deflate back-reference reaches at most this far.
constexpr qsizetype kWindow = 32 * 1024;

std::size_t piecesInHand()
{
    return std::max(2u, std::thread::hardware_concurrency()) + 1;
}

} // namespace

DeflateStream::DeflateStream(std::function<void(QByteArrayView)> output)
    : m_output(std::move(output))
{
}

DeflateStream::~DeflateStream() = default; // waits for the pieces still being compressed

DeflateStream::Piece DeflateStream::compress(QByteArray input, QByteArray dictionary, bool last)
{
    Piece piece;
    piece.size = input.size();
    if (input.size() > std::numeric_limits<uInt>::max() / 2)
        return piece;
    z_stream z = {};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    if (!dictionary.isEmpty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()),
                             uInt(dictionary.size()));
    // A flush ends the piece on a byte boundary with an empty block of a few bytes.
    piece.compressed.resize(qsizetype(deflateBound(&z, uLong(input.size()))) + 64);
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = uInt(input.size());
    z.next_out = reinterpret_cast<Bytef*>(piece.compressed.data());
    z.avail_out = uInt(piece.compressed.size());
    const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    piece.ok = z.avail_in == 0 && z.avail_out > 0 && (last ? status == Z_STREAM_END : status == Z_OK);
    piece.compressed.resize(piece.compressed.size() - qsizetype(z.avail_out));
    deflateEnd(&z);
    piece.crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(input.constData()), uInt(input.size())));
    return piece;
}

void DeflateStream::write(QByteArray piece)
{
    if (piece.isEmpty())
        return;
    if (!m_held.isEmpty())
        submit(false);
    m_held = std::move(piece);
}

void DeflateStream::submit(bool last)
{
    if (m_running.size() >= piecesInHand())
        collectOldest();
    QByteArray piece = std::exchange(m_held, {});
    QByteArray dictionary = piece.right(kWindow); // a copy: the piece goes with its task
    // Where no thread can be started the piece is compressed when collected.
    m_running.push_back(std::async(std::launch::async | std::launch::deferred, &compress,
                                   std::move(piece), std::exchange(m_dictionary, dictionary), last));
    if (last)
        m_dictionary.clear();
}

void DeflateStream::collectOldest()
{
    const Piece piece = m_running.front().get();
    m_running.pop_front();
    m_result.crc = quint32(crc32_combine(m_result.crc, piece.crc, z_off_t(piece.size)));
    m_result.size += piece.size;
    m_result.compressedSize += piece.compressed.size();
    m_result.ok = m_result.ok && piece.ok;
    m_output(piece.compressed);
}

DeflateStream::Result DeflateStream::finish()
{
    submit(true);
    while (!m_running.empty())
        collectOldest();
    return std::exchange(m_result, {});
}
