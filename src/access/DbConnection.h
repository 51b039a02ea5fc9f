#pragma once

#include "foundation/NameValueList.h"

#include <QString>

#include <memory>
#include <vector>

namespace quillmar {

class TDbMetaData;
class TDbQuery;

// What a connection needs to log on. Which fields a kind uses: SQLite takes
// Database as the file path; PostgreSQL takes Server, Port, Database,
// Username and Password; Oracle takes Username, Password and Server (a TNS
// alias, or host, port and SID joined by colons).
struct TDbConnectParams {
    QString Username;
    QString Password;
    QString Server;
    int Port = 0;
    QString Database;
    // Kind-specific options ("UseUnicode", "ConnectMode", "Direct", ...).
    TNameValueList SpecificOptions;
};

// A connection to one database of one kind. Statements outside a started
// transaction commit by themselves. Inside one, a failing statement undoes
// only itself: the transaction stays usable, as the writers expect.
class TDbConnection {
public:
    virtual ~TDbConnection();
    TDbConnection(const TDbConnection&) = delete;
    TDbConnection& operator=(const TDbConnection&) = delete;

    // "Oracle", "SQLite" or "PostgreSQL".
    virtual QString ProviderName() const = 0;

    TDbConnectParams& Params() { return FParams; }
    const TDbConnectParams& Params() const { return FParams; }

    // Raises EDatabaseError with the server's message when logon fails.
    void Open();
    // Releases the queries' results and preparations, then disconnects.
    void Close();
    virtual bool Connected() const = 0;

    virtual void StartTransaction() = 0;
    // Commit and Rollback do nothing when no transaction is active.
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;

    virtual QString ServerVersion() const = 0;

    // Asks the server to stop the statement running now on another thread;
    // the statement then fails as a whole. Safe from any thread while the
    // connection is open; nothing happens where the driver cannot cancel
    // or when no statement runs.
    virtual void CancelStatement() {}

    // Objects working on this connection; the connection must outlive them.
    virtual std::unique_ptr<TDbQuery> CreateQuery() = 0;
    virtual std::unique_ptr<TDbMetaData> CreateMetaData() = 0;

protected:
    TDbConnection() = default;

    virtual void DoOpen() = 0;
    virtual void DoClose() = 0;
    // The first half of Close. A driver's destructor, where no virtual call
    // reaches the driver, calls it and then its own DoClose by name.
    void ReleaseQueries();

private:
    friend class TDbQuery;
    void AttachQuery(TDbQuery& query) { FQueries.push_back(&query); }
    void DetachQuery(TDbQuery& query);

    TDbConnectParams FParams;
    std::vector<TDbQuery*> FQueries;
};

}  // namespace quillmar
