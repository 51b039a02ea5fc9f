#include "access/postgres/PostgresCopy.h"

#include "access/DbErrors.h"
#include "access/Utf8Text.h"
#include "access/postgres/PostgresResult.h"
#include "access/postgres/PostgresTypes.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>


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

bool NeedsCopyEscape(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && CopyEscape(static_cast<char>(c.unicode())))
            return true;
    }
    return false;
}

void AppendValue(QByteArray& out, const TDbValue& value)
{
    if (value.IsNull()) {
        out.append("\\N");
        return;
    }
    // Texts and numbers, most of what is copied, go straight into the rows.
    if (value.HoldsString()) {
        const QString text = value.AsString();
        if (!NeedsCopyEscape(text)) {
            AppendUtf8(out, text);
            return;
        }
    } else if (value.HoldsInteger()) {
        std::array<char, 24> digits;
        const std::to_chars_result written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                                           value.AsInteger());
        out.append(digits.data(), written.ptr - digits.data());
        return;
    } else if (value.HoldsFloat()) {
        TPgFloatBuffer buffer;
        out.append(PgFloatText(value.AsFloat(), buffer));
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

void AppendRow(QByteArray& out, const TDbRow& row)
{
    for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0)
            out.append('\t');
        AppendValue(out, row[i]);
    }
    out.append('\n');
}

// Rows go out once about this much waits: libpq's own output buffer, so
// that a group's first rows reach the server while its later rows are made.
constexpr qsizetype SEND_BYTES = 8 * 1024;

// Reads every result up to the end of the command; the first one tells.
TPgResult LastCommandResult(pg_conn* conn)
{
    TPgResult outcome;
    while (PGresult* next = PQgetResult(conn)) {
        if (!outcome)
            outcome.reset(next);
        else
            PQclear(next);
    }
    return outcome;
}

}  // namespace

void TPgCopyStream::Start(pg_conn* conn, const QByteArray& copySql)
{
    TPgResult started(PQexec(conn, copySql.constData()));
    if (!started || PQresultStatus(started.get()) != PGRES_COPY_IN) {
        CheckedPgResult(conn, started.release());
        // A statement that ran without taking data loaded none of the rows.
        throw EDatabaseError(QStringLiteral("The server did not start the copy"));
    }
    FPending.clear();
    FRows = 0;
    FSent = true;
    FOpen = true;
}

void TPgCopyStream::Add(pg_conn* conn, const TDbRow& row)
{
    AppendRow(FPending, row);
    ++FRows;
    if (FPending.size() >= SEND_BYTES)
        Send(conn);
}

bool TPgCopyStream::Send(pg_conn* conn)
{
    // After a failed send the rest is not sent; the copy still ends, so
    // that the connection leaves the copy state.
    if (FSent && !FPending.isEmpty())
        FSent = PQputCopyData(conn, FPending.constData(), static_cast<int>(FPending.size())) == 1;
    FPending.clear();
    return FSent;
}

void TPgCopyStream::Finish(pg_conn* conn)
{
    FOpen = false;
    const bool sent = Send(conn);
    const bool ended = PQputCopyEnd(conn, sent ? nullptr : "the data could not be sent") == 1;
    TPgResult outcome = LastCommandResult(conn);
    // The connection's message tells all of a lost session: the server's
    // last words and the loss itself.
    if (PQstatus(conn) == CONNECTION_BAD || (!ended && !outcome))
        throw EDbRunFailure(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    CheckedPgResult(conn, outcome.release());
}

void TPgCopyStream::Abandon(pg_conn* conn)
{
    FOpen = false;
    FPending.clear();
    if (!conn)
        return;
    PQputCopyEnd(conn, "the rows were given up");
    LastCommandResult(conn);
}

}  // namespace quillmar
