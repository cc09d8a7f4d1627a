#pragma once

#include <QChar>

// Typed keys as the character codes digit entry works with: E Enter, C the clear key, ? a
// key that means nothing; any other character is its own code.
inline int keyAscii(QChar c)
{
    switch (c.unicode()) {
    case u'E': return 13;
    case u'C': return 0;
    case u'?': return -1;
    default: return c.unicode();
    }
}
