#pragma once

#include "foundation/Exceptions.h"

namespace quillmar {

// A text could not be read as the date, time or number it was taken for.
// The texts are the runtime's own conversion messages.
class EConvertError : public Exception {
public:
    using Exception::Exception;

    static EConvertError DateEncode() { return EConvertError(QStringLiteral("Invalid argument to date encode")); }
    static EConvertError TimeEncode() { return EConvertError(QStringLiteral("Invalid argument to time encode")); }
    static EConvertError InvalidDate(const QString& text)
    {
        return EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    }
    static EConvertError InvalidInteger(const QString& text)
    {
        return EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
};

}  // namespace quillmar
