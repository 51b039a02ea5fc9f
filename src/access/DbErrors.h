#pragma once

#include "foundation/Exceptions.h"

namespace quillmar {

// A failure reported by a database or its client library; the message is
// the server's (or client's) own text.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A statement the server refused. The message is the statement text, CR LF
// and the server's message, so a log line shows what failed and why;
// callers that add the statement themselves take ServerMessage().
class EDbStatementError : public EDatabaseError {
public:
    EDbStatementError(QString statement, QString serverMessage)
        : EDatabaseError(statement + QStringLiteral("\r\n") + serverMessage),
          FStatement(std::move(statement)), FServerMessage(std::move(serverMessage)) {}

    const QString& Statement() const noexcept { return FStatement; }
    const QString& ServerMessage() const noexcept { return FServerMessage; }

private:
    QString FStatement;
    QString FServerMessage;
};

// A failure that is not about the values of one record: the connection is
// lost, or the database takes no more writes (full, read-only, locked,
// damaged, out of memory). Every later record would fail the same way, so a
// writer ends the run with it instead of rejecting record after record.
class EDbRunFailure : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// The client library of a database kind cannot be loaded (Oracle's OCI).
class EDbClientLibraryError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

}  // namespace quillmar
