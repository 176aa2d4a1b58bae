/*
 * Implements the byte-level search and sort rules. It trims raw bytes, turns typed text into a
 * folded Windows-1252 needle, and looks for that needle in a folded copy of a field. It orders
 * list lines through a per-byte key table built once, before first use.
 */
#include "common/SearchText.h"

#include "common/AsciiCase.h"
#include "common/Cp1252.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

// The sort key of each byte: the code of the character it stands for, A to Z folded.
const std::array<char16_t, 256> kOrder = [] {
    std::array<char16_t, 256> order{};
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        // Each byte decodes to one character, and that character's code becomes its key, with A to
        // Z moved to the small letters.
        order[b] = Cp1252::decode(&byte, 1).at(0).unicode();
        if (order[b] >= u'A' && order[b] <= u'Z')
            order[b] += u'a' - u'A';
    }
    return order;
}();

} // namespace

namespace SearchText {

QByteArrayView trimmed(QByteArrayView raw)
{
    while (!raw.isEmpty() && static_cast<unsigned char>(raw.front()) <= ' ')
        raw = raw.sliced(1);
    while (!raw.isEmpty() && static_cast<unsigned char>(raw.back()) <= ' ')
        raw.chop(1);
    return raw;
}

std::optional<QByteArray> needle(QStringView typed)
{
    bool storable = true;
    QByteArray bytes = Cp1252::encode(AsciiCase::lower(typed.toString()), &storable);
    if (!storable)
        return std::nullopt;
    return bytes;
}

bool containsFolded(QByteArrayView text, QByteArrayView needle)
{
    if (needle.size() > text.size())
        return false;
    // Fields and list lines are short: fold them on the stack.
    std::array<char, 1024> stack;
    QByteArray heap;
    char* folded = stack.data();
    // Texts longer than the 1024-byte stack array are folded into a heap buffer instead.
    if (text.size() > qsizetype(stack.size())) {
        heap.resize(text.size());
        folded = heap.data();
    }
    std::transform(text.begin(), text.end(), folded, fold);
    return QByteArrayView(folded, text.size()).contains(needle);
}

int compareForList(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        // Keys are folded codes, so "alfa" sorts before "Zeta", while accented letters sort by
        // their own code.
        const char16_t x = kOrder[static_cast<unsigned char>(a[i])];
        const char16_t y = kOrder[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When all common bytes are equal, the shorter line comes first: "ab" sorts before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace SearchText
