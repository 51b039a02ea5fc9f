#include "access/postgres/PostgresCopy.h"

#include "access/DbErrors.h"
#include "access/postgres/PostgresResult.h"
#include "access/postgres/PostgresTypes.h"

#include <libpq-fe.h>

#include <algorithm>

namespace quillmar {

namespace {

const char* CopyEscape(char c)
{
    switch (c) {
    case '\\': return "\\\\";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: return nullptr;
    }
}

// Runs of characters that need no escape go in one append each.
void AppendEscaped(QByteArray& out, QByteArrayView text)
{
    qsizetype pending = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const char* escape = CopyEscape(text[i])) {
            out.append(text.sliced(pending, i - pending));
            out.append(escape);
            pending = i + 1;
        }
    }
    out.append(text.sliced(pending));
}

void AppendValue(QByteArray& out, const TDbValue& value)
{
    if (value.IsNull()) {
        out.append("\\N");
        return;
    }
    const TPgParamData data = PgParamData(value);
    if (!data.Binary) {
        AppendEscaped(out, data.Data);
        return;
    }
    // bytea's input form "\x<hex>", its backslash escaped for COPY.
    out.append("\\\\x");
    out.append(data.Data.toHex());
}

}  // namespace

QByteArray PgCopyText(const std::vector<TDbRow>& rows)
{
    QByteArray out;
    for (const TDbRow& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out.append('\t');
            AppendValue(out, row[i]);
        }
        out.append('\n');
    }
    return out;
}

void PgCopyIn(pg_conn* conn, const QByteArray& copySql, const QByteArray& data)
{
    TPgResult started(PQexec(conn, copySql.constData()));
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN) {
        CheckedPgResult(conn, started.release());
        // A statement that ran without taking data loaded none of the rows.
        throw EDatabaseError(QStringLiteral("The server did not start the copy"));
    }
    started.reset();
    // A failed send still ends the copy, so that the connection leaves the
    // copy state and the server's answer tells what went wrong.
    constexpr qsizetype CHUNK = 1 << 20;
    bool sent = true;
    for (qsizetype at = 0; sent && at < data.size(); at += CHUNK)
        sent = PQputCopyData(conn, data.constData() + at, static_cast<int>(std::min(CHUNK, data.size() - at))) == 1;
    const bool ended = PQputCopyEnd(conn, sent ? nullptr : "the data could not be sent") == 1;
    TPgResult outcome;
    while (PGresult* next = PQgetResult(conn)) {
        if (!outcome)
            outcome.reset(next);
        else
            PQclear(next);
    }
    // The connection's message tells all of a lost session: the server's
    // last words and the loss itself.
    if (PQstatus(conn) == CONNECTION_BAD || (!ended && !outcome))
        throw EDbRunFailure(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    CheckedPgResult(conn, outcome.release());
}

}  // namespace quillmar
