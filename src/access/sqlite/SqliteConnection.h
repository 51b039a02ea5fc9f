#pragma once

#include "access/DbConnection.h"

struct sqlite3;

namespace quillmar {

// An SQLite database file, through the sqlite3 C API. Params().Database is
// the file path; a missing file is created, a missing folder is an error.
// There are no schemas.
class TSqliteConnection : public TDbConnection {
public:
    TSqliteConnection() = default;
    ~TSqliteConnection() override;

    QString ProviderName() const override { return QStringLiteral("SQLite"); }
    bool Connected() const override { return FDb != nullptr; }

    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;

    QString ServerVersion() const override;

    std::unique_ptr<TDbQuery> CreateQuery() override;
    std::unique_ptr<TDbMetaData> CreateMetaData() override;

    // The open database handle, for this driver's queries.
    sqlite3* Handle() const { return FDb; }
    void CancelStatement() override;
    // The database's last error text.
    QString ErrorMessage() const;
    // The last error concerns the database rather than one statement's
    // values: full, read-only, locked, damaged or out of memory.
    bool LastErrorEndsRun() const;

protected:
    void DoOpen() override;
    void DoClose() override;

private:
    void ExecuteDirect(const char* sql);
    void RequireConnected() const;

    sqlite3* FDb = nullptr;
};

}  // namespace quillmar
