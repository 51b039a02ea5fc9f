#pragma once

#include "foundation/Exceptions.h"

#include <QString>

#include <utility>

namespace quillmar::test {

// The message of the TException that `call` raises, or an empty text when
// it raises none (so a comparison with the expected message fails then too).
template <class TException = Exception, class TCall>
QString MessageOf(TCall&& call)
{
    try {
        std::forward<TCall>(call)();
    } catch (const TException& e) {
        return e.Message();
    }
    return {};
}

}  // namespace quillmar::test
