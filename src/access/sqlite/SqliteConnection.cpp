/*
 * Opens, closes and drives one SQLite database file through the sqlite3 C API, keeping the single
 * handle FDb that this driver's queries and catalogue reach through Handle(). DoOpen stores FDb
 * only after a successful open, so Connected, InTransaction, ErrorMessage and CancelStatement all
 * treat a null FDb as closed. Transaction control sends plain BEGIN, COMMIT and ROLLBACK text
 * through ExecuteDirect, which sorts each failure into a run-ending or a single-statement error by
 * LastErrorEndsRun. Whether a transaction is open is read from SQLite's autocommit flag, not kept
 * here.
 */
#include "access/sqlite/SqliteConnection.h"

#include "access/DbErrors.h"
#include "access/sqlite/SqliteMetaData.h"
#include "access/sqlite/SqliteQuery.h"

#include <QFile>

#include <sqlite3.h>

namespace quillmar {

namespace {

// How long a statement waits for another process's lock on the file.
constexpr int BusyTimeoutMs = 5000;

}  // namespace

TSqliteConnection::~TSqliteConnection()
{
    // Close, with the driver's own operations called by name.
    if (TSqliteConnection::Connected()) {
        // Queries are released while the handle still exists, since DoClose expects their
        // statements to be finalized first.
        ReleaseQueries();
        TSqliteConnection::DoClose();
    }
}

void TSqliteConnection::DoOpen()
{
    const QString path = Params().Database;
    // A path of blanks only is refused too.
    if (path.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No SQLite database file given"));
    sqlite3* db = nullptr;
    // With SQLITE_OPEN_CREATE a missing file is created; QFile::encodeName gives the path in the
    // file system's encoding.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still return a handle holding the error text, so it is read from
        // there, else from the result code's generic text; the handle is closed either way.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw EDatabaseError(QStringLiteral("%1: %2").arg(message, path));
    }
    // A statement blocked by another process's lock retries for up to five seconds before failing
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // Stored last, so a failed open leaves the connection unconnected.
    FDb = db;
}

void TSqliteConnection::DoClose()
{
    // Queries finalize their statements before this; should one remain,
    // the _v2 form still lets go of the file once it is finalized.
    sqlite3_close_v2(FDb);
    FDb = nullptr;
}

QString TSqliteConnection::ErrorMessage() const
{
    return FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString();
}

bool TSqliteConnection::LastErrorEndsRun() const
{
    // Without a handle nothing more can run.
    if (!FDb)
        return true;
    // The low eight bits of an extended code are its primary code: SQLITE_IOERR_WRITE (778) & 0xff
    // is 10, SQLITE_IOERR.
    switch (sqlite3_extended_errcode(FDb) & 0xff) {
    case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_READONLY: case SQLITE_BUSY: case SQLITE_LOCKED:
    case SQLITE_CORRUPT: case SQLITE_NOTADB: case SQLITE_NOMEM: case SQLITE_CANTOPEN: case SQLITE_PERM:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

void TSqliteConnection::RequireConnected() const
{
    if (!FDb)
        throw EDatabaseError(QStringLiteral("Not connected to the database"));
}

void TSqliteConnection::ExecuteDirect(const char* sql)
{
    RequireConnected();
    char* error = nullptr;
    // With no callback every statement in the text runs and rows are discarded; the error text
    // SQLite allocates is freed below.
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(FDb));
        sqlite3_free(error);
        if (LastErrorEndsRun())
            throw EDbRunFailure(QString::fromLatin1(sql) + QStringLiteral("\r\n") + message);
        throw EDbStatementError(QString::fromLatin1(sql), message);
    }
}

void TSqliteConnection::StartTransaction()
{
    ExecuteDirect("BEGIN");
}

void TSqliteConnection::Commit()
{
    // Outside a transaction Commit and Rollback do nothing, so calling them after a failed BEGIN
    // or twice raises no error.
    if (InTransaction())
        ExecuteDirect("COMMIT");
}

void TSqliteConnection::Rollback()
{
    if (InTransaction())
        ExecuteDirect("ROLLBACK");
}

bool TSqliteConnection::InTransaction() const
{
    // Autocommit is off (0) exactly while a BEGIN is open.
    return FDb && sqlite3_get_autocommit(FDb) == 0;
}

QString TSqliteConnection::ServerVersion() const
{
    return QString::fromLatin1(sqlite3_libversion());
}

std::unique_ptr<TDbQuery> TSqliteConnection::CreateQuery()
{
    return std::make_unique<TSqliteQuery>(*this);
}

std::unique_ptr<TDbMetaData> TSqliteConnection::CreateMetaData()
{
    return std::make_unique<TSqliteMetaData>(*this);
}

void TSqliteConnection::CancelStatement()
{
    // sqlite3_interrupt may be called from another thread; the running statement then fails with
    // SQLITE_INTERRUPT.
    if (FDb)
        sqlite3_interrupt(FDb);
}

}  // namespace quillmar
