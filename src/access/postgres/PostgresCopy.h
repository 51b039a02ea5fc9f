#pragma once

#include "access/DbParams.h"

#include <QByteArray>

#include <vector>

struct pg_conn;

namespace quillmar {

// Rows in COPY's text format: values as the driver binds them (see
// PgParamData), tab between values, a line break after each row, NULL as
// \N, backslash, tab, line feed and carriage return escaped, bytes in
// bytea's hex form.
QByteArray PgCopyText(const std::vector<TDbRow>& rows);

// Runs a "COPY ... FROM STDIN" statement with the data; raises as
// CheckedPgResult does when the server refuses it or the connection fails.
void PgCopyIn(pg_conn* conn, const QByteArray& copySql, const QByteArray& data);

}  // namespace quillmar
