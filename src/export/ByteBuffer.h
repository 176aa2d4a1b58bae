#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <utility>

// Bytes added at the end in millions of small pieces (the texts of a table, the cells of a
// spreadsheet file), without the per-call checks of QByteArray::append.
class ByteBuffer
{
public:
    explicit ByteBuffer(qsizetype capacity = 0) { reserve(capacity); }

    void append(const char* data, qsizetype size)
    {
        if (m_size + size > m_bytes.size())
            reserve(std::max(m_bytes.size() * 2, m_size + size + 4096));
        std::memcpy(m_data + m_size, data, size_t(size));
        m_size += size;
    }
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
    // A string literal: its length is known when compiling, so the copy is a few moves.
    template <std::size_t N>
    void append(const char (&literal)[N])
    {
        constexpr qsizetype size = N - 1;
        if (m_size + size > m_bytes.size())
            reserve(std::max(m_bytes.size() * 2, m_size + size + 4096));
        std::memcpy(m_data + m_size, literal, size);
        m_size += size;
    }
    void append(char byte) { append(&byte, 1); }

    qsizetype size() const { return m_size; }

    // The bytes added, in an array of their own size; the buffer is empty afterwards.
    QByteArray take()
    {
        m_bytes.resize(m_size);
        m_bytes.squeeze();
        m_size = 0;
        m_data = nullptr;
        return std::exchange(m_bytes, {});
    }

private:
    void reserve(qsizetype capacity)
    {
        m_bytes.resize(capacity);
        m_data = m_bytes.data();
    }

    QByteArray m_bytes;
    char* m_data = nullptr;
    qsizetype m_size = 0;
};
