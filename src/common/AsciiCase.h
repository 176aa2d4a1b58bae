#pragma once

#include <QString>

// Letter case of the letters a to z only: accented and other letters stay as they are, as
// the program's searches, identifier fields and passwords expect.
namespace AsciiCase {

inline QString upper(QString text)
{
    for (QChar& ch : text) {
        if (ch >= u'a' && ch <= u'z')
            ch = QChar(ch.unicode() - ('a' - 'A'));
    }
    return text;
}

inline QString lower(QString text)
{
    for (QChar& ch : text) {
        if (ch >= u'A' && ch <= u'Z')
            ch = QChar(ch.unicode() + ('a' - 'A'));
    }
    return text;
}

} // namespace AsciiCase
