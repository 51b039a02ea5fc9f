/*
 * Opens and closes an Oracle session through the dynamically loaded OCI functions, and turns
 * failed calls into EDatabaseError. DoOpen first checks and builds the connect text, then loads
 * the client. It creates the environment and error handle once per connection object, then
 * allocates server and service handles, attaches, and begins a session. DoClose undoes those steps
 * in reverse order but keeps the environment and error handle, which only the destructor frees.
 * Transactions are a client-side flag: while it is set, ExecuteMode stops statements from
 * committing themselves, and only Commit or Rollback clears it.
 */
#include "access/oracle/OracleConnection.h"

#include "access/DbErrors.h"
#include "access/oracle/OciLibrary.h"
#include "access/oracle/OracleMetaData.h"
#include "access/oracle/OracleQuery.h"

#include <QRegularExpression>

namespace quillmar {

using namespace oci;

// The character set excludes blanks, parentheses, equal signs and colons. Anything outside it
// raises instead of being copied into the descriptor.
void CheckOracleConnectWord(const QString& what, const QString& value)
{
    // Parentheses, equal signs or blanks would let a value add clauses of
    // its own to the connect text.
    static const QRegularExpression plainWord(QStringLiteral(R"(^[A-Za-z0-9._\-\[\]%]+$)"));
    if (!plainWord.match(value).hasMatch())
        throw EDatabaseError(QStringLiteral("Invalid Oracle %1: '%2'").arg(what, value));
}

void CheckOracleConnectPort(const QString& port)
{
    // Only the number of digits is checked: "1521" passes, while "", "1521x" and "123456" raise.
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,5}$)"));
    if (!digits.match(port).hasMatch())
        throw EDatabaseError(QStringLiteral("Invalid Oracle port: '%1'").arg(port));
}

QString OracleConnectString(const QString& server)
{
    // "db1:1521:ORCL" splits into three parts. "orcl", "db1/orcl" and "db1:1521/orcl" have fewer
    // than three parts and are passed on unchanged, apart from trimming.
    const QStringList parts = server.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return server.trimmed();
    const QString host = parts[0].trimmed();
    const QString port = parts[1].trimmed();
    // Everything after the second colon is joined back into the SID. "h:1521:a:b" therefore gives
    // the SID "a:b", which the word check then rejects because it contains a colon.
    const QString sid = parts.mid(2).join(QLatin1Char(':')).trimmed();
    CheckOracleConnectWord(QStringLiteral("host name"), host);
    CheckOracleConnectPort(port);
    CheckOracleConnectWord(QStringLiteral("SID"), sid);
    return QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=%1)(PORT=%2))(CONNECT_DATA=(SID=%3)))")
        .arg(host, port, sid);
}

// Queries are released while the session still exists. FreeHandles runs last because DoClose still
// uses the error handle.
TOracleConnection::~TOracleConnection()
{
    // Close, with the driver's own operations called by name.
    if (TOracleConnection::Connected()) {
        ReleaseQueries();
        TOracleConnection::DoClose();
    }
    FreeHandles();
}

// Success and success-with-info return at once. Otherwise the first error record is copied into a
// zeroed buffer, so the text is always terminated, and it is raised with surrounding whitespace
// trimmed.
void TOracleConnection::Check(sword result) const
{
    if (result == OCI_SUCCESS || result == OCI_SUCCESS_WITH_INFO)
        return;
    if (result == OCI_INVALID_HANDLE || !FError)
        throw EDatabaseError(QStringLiteral("OCI call failed: invalid handle"));
    OraText buffer[3072] = {};
    sb4 code = 0;
    FApi->ErrorGet(FError, 1, nullptr, &code, buffer, sizeof(buffer), OCI_HTYPE_ERROR);
    throw EDatabaseError(QString::fromUtf8(reinterpret_cast<const char*>(buffer)).trimmed());
}

// Allocates a child handle of the environment, so FEnv must already exist; a failure raises
// through Check.
Handle* TOracleConnection::Allocate(ub4 type)
{
    Handle* handle = nullptr;
    Check(FApi->HandleAlloc(FEnv, &handle, type, 0, nullptr));
    return handle;
}

// The connect text is checked before the client library is loaded, so a malformed Server raises
// without touching OCI.
void TOracleConnection::DoOpen()
{
    const QString connectString = OracleConnectString(Params().Server);
    FApi = &TOciLibrary::Api();
    // The environment and error handle are created only on the first open and are reused by later
    // reopens of the same object.
    if (!FEnv) {
        if (FApi->EnvNlsCreate(&FEnv, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr, AL32UTF8_ID,
                               AL32UTF8_ID) != OCI_SUCCESS) {
            // Cleared so that a failed creation is not mistaken for an existing environment on the
            // next open.
            FEnv = nullptr;
            throw EDatabaseError(QStringLiteral("Can not create the OCI environment"));
        }
        // Allocated outside the try block: if this fails, the environment stays in place and is
        // freed by the destructor.
        FError = Allocate(OCI_HTYPE_ERROR);
    }
    try {
        FServer = Allocate(OCI_HTYPE_SERVER);
        FService = Allocate(OCI_HTYPE_SVCCTX);
        const QByteArray link = connectString.toUtf8();
        Check(FApi->ServerAttach(FServer, FError, reinterpret_cast<const OraText*>(link.constData()),
                                 static_cast<sb4>(link.size()), OCI_DEFAULT));
        // Set only once the attach has succeeded, so DoClose detaches only a server that was
        // actually attached.
        FAttached = true;
        // Links the attached server to the service context, which every later call uses.
        Check(FApi->AttrSet(FService, OCI_HTYPE_SVCCTX, FServer, 0, OCI_ATTR_SERVER, FError));

        // Kept in a local variable until SessionBegin succeeds, so DoClose never ends a session
        // that never began. On failure the handle is freed here, and Check raises the client's
        // message.
        Handle* session = Allocate(OCI_HTYPE_SESSION);
        QByteArray user = Params().Username.toUtf8();
        QByteArray password = Params().Password.toUtf8();
        Check(FApi->AttrSet(session, OCI_HTYPE_SESSION, user.data(), static_cast<ub4>(user.size()),
                            OCI_ATTR_USERNAME, FError));
        Check(FApi->AttrSet(session, OCI_HTYPE_SESSION, password.data(), static_cast<ub4>(password.size()),
                            OCI_ATTR_PASSWORD, FError));
        // The comparison ignores case: "cmSysDBA" becomes "cmsysdba" and selects OCI_SYSDBA. An
        // empty or unknown value logs on normally.
        const QString mode = Params().SpecificOptions.Value(QStringLiteral("ConnectMode")).toLower();
        const ub4 privilege = mode == QLatin1String("cmsysdba")    ? OCI_SYSDBA
                              : mode == QLatin1String("cmsysoper") ? OCI_SYSOPER
                                                                   : OCI_DEFAULT;
        const sword begun = FApi->SessionBegin(FService, FError, session, OCI_CRED_RDBMS, privilege);
        if (begun != OCI_SUCCESS && begun != OCI_SUCCESS_WITH_INFO) {
            FApi->HandleFree(session, OCI_HTYPE_SESSION);
            Check(begun);
        }
        // From this point Connected() is true.
        FSession = session;
        Check(FApi->AttrSet(FService, OCI_HTYPE_SVCCTX, FSession, 0, OCI_ATTR_SESSION, FError));
    } catch (const EDatabaseError&) {
        // DoClose frees whatever this attempt managed to allocate, and may also end the session if
        // linking it to the service failed.
        DoClose();
        throw;
    }
    FInTransaction = false;
}

// Each step is guarded so that a half-finished open can be closed. Return codes are ignored so
// that teardown runs to the end.
void TOracleConnection::DoClose()
{
    // Ending the session rolls back what was not committed.
    if (FSession) {
        FApi->SessionEnd(FService, FError, FSession, OCI_DEFAULT);
        FApi->HandleFree(FSession, OCI_HTYPE_SESSION);
        FSession = nullptr;
    }
    if (FAttached) {
        FApi->ServerDetach(FServer, FError, OCI_DEFAULT);
        FAttached = false;
    }
    if (FService) {
        FApi->HandleFree(FService, OCI_HTYPE_SVCCTX);
        FService = nullptr;
    }
    if (FServer) {
        FApi->HandleFree(FServer, OCI_HTYPE_SERVER);
        FServer = nullptr;
    }
    FInTransaction = false;
}

// The error handle is freed before its parent environment.
void TOracleConnection::FreeHandles()
{
    if (FError)
        FApi->HandleFree(FError, OCI_HTYPE_ERROR);
    if (FEnv)
        FApi->HandleFree(FEnv, OCI_HTYPE_ENV);
    FError = nullptr;
    FEnv = nullptr;
}

// No OCI call is made here; the flag only switches ExecuteMode to OCI_DEFAULT.
void TOracleConnection::StartTransaction()
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Not connected to the database"));
    if (FInTransaction)
        throw EDatabaseError(QStringLiteral("A transaction is already active"));
    // Oracle opens a transaction with the first change; from now on
    // statements wait for Commit.
    FInTransaction = true;
}

// Does nothing outside a transaction, because statements there have already committed themselves.
// The flag stays set if the commit raises.
void TOracleConnection::Commit()
{
    if (!FInTransaction)
        return;
    Check(FApi->TransCommit(FService, FError, OCI_DEFAULT));
    FInTransaction = false;
}

void TOracleConnection::Rollback()
{
    if (!FInTransaction)
        return;
    // As with Commit, the flag is cleared only after the client reports success.
    Check(FApi->TransRollback(FService, FError, OCI_DEFAULT));
    FInTransaction = false;
}

// Returns an empty string while disconnected. Otherwise the client writes the banner into a zeroed
// 512-byte buffer.
QString TOracleConnection::ServerVersion() const
{
    if (!Connected())
        return {};
    OraText buffer[512] = {};
    Check(FApi->ServerVersion(FService, FError, buffer, sizeof(buffer), static_cast<ub1>(OCI_HTYPE_SVCCTX)));
    return QString::fromUtf8(reinterpret_cast<const char*>(buffer)).trimmed();
}

std::unique_ptr<TDbQuery> TOracleConnection::CreateQuery()
{
    return std::make_unique<TOracleQuery>(*this);
}

std::unique_ptr<TDbMetaData> TOracleConnection::CreateMetaData()
{
    return std::make_unique<TOracleMetaData>(*this);
}

}  // namespace quillmar
