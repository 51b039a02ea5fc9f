#pragma once

#include "access/DbParams.h"

#include <QByteArray>

struct pg_conn;

namespace quillmar {

// A "COPY ... FROM STDIN" whose rows go to the server as they come, so
// that the server loads them while the next ones are made. Rows are in
// COPY's text format: values as the driver binds them (see PgParamData),
// tab between values, a line break after each row, NULL as \N, backslash,
// tab, line feed and carriage return escaped, bytes in bytea's hex form.
class TPgCopyStream {
public:
    // Starts the copy; raises as CheckedPgResult does when the server
    // refuses it, with no copy open then.
    void Start(pg_conn* conn, const QByteArray& copySql);
    bool IsOpen() const { return FOpen; }
    // Rows added since Start.
    size_t Rows() const { return FRows; }
    // Queues the row; sent once enough wait. A failed send shows at Finish.
    void Add(pg_conn* conn, const TDbRow& row);
    // Ends the copy; raises as CheckedPgResult does when the server refused
    // any row (none is loaded then), EDbRunFailure when the connection failed.
    void Finish(pg_conn* conn);
    // Ends the copy with none of its rows loaded; the session's transaction
    // is then in error until rolled back.
    void Abandon(pg_conn* conn);

private:
    bool Send(pg_conn* conn);

    QByteArray FPending;
    size_t FRows = 0;
    bool FOpen = false;
    bool FSent = true;
};

}  // namespace quillmar
