#pragma once

#include <libpq-fe.h>

#include <QString>

#include <memory>

namespace quillmar {

struct TPgResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using TPgResult = std::unique_ptr<PGresult, TPgResultDeleter>;

// Whether a failed command's error concerns the connection or the server
// rather than the command's values (see EDbRunFailure).
bool PgFailureEndsRun(PGconn* conn, const PGresult* result);

// The result, or EDbRunFailure or EDatabaseError with the server's message when the command
// failed (anything but a completed command or a set of rows).
TPgResult CheckedPgResult(PGconn* conn, PGresult* result);

}  // namespace quillmar
