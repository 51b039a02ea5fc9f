#pragma once

#include <QString>

namespace quillmar {

class TDbConnection;

// Runs a text of several statements on a connection, one after another, as
// the server's own statements: ":name" inside them is left to the server.
// The first failing statement stops the script and raises
// EDbStatementError with that statement and the server's message.
class TDbScript {
public:
    explicit TDbScript(TDbConnection& connection) : FConnection(connection) {}

    void Execute(const QString& scriptText);

private:
    TDbConnection& FConnection;
};

}  // namespace quillmar
