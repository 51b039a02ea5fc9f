#pragma once

#include <QString>

namespace quillmar::test {

// A test's text literal as a QString. The sources are UTF-8, so literals
// with non-ASCII characters keep them.
inline QString S(const char* text)
{
    return QString::fromUtf8(text);
}

}  // namespace quillmar::test
