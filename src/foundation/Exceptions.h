#pragma once

#include <QString>
#include <QByteArray>

#include <exception>

namespace quillmar {

// The one base of every failure Quillmar raises. The message text is
// behaviour: it reaches run logs and dialogs unchanged.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}

    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// A file could not be opened, read or written (the runtime's I/O error).
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A silent abort: unwinds without being reported anywhere.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

// The message of any exception: our own message text, or what() of a
// library's exception.
inline QString ExceptionMessage(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}

}  // namespace quillmar
