#pragma once

#include "access/DbConnection.h"

#include <QStringList>

#include <memory>

namespace quillmar::test {

// A fresh, empty database of one kind for one test: an SQLite file in the
// work folder, or a database of its own on the test PostgreSQL server
// (dropped when the test ends), so cases never see each other's tables.
class TCaseDatabase {
public:
    // When the kind cannot run here, Available() is false and says why.
    TCaseDatabase(const QString& kind, const QString& testName, const QString& workFolder);
    ~TCaseDatabase();
    TCaseDatabase(const TCaseDatabase&) = delete;
    TCaseDatabase& operator=(const TCaseDatabase&) = delete;

    bool Available() const { return FUnavailableReason.isEmpty(); }
    QString UnavailableReason() const { return FUnavailableReason; }

    // The program's logon parameters for this database.
    QStringList LogonParams() const;
    TDbConnection& Connection() { return *FConnection; }

    // Each row's values joined by "|", NULL written as <null>.
    QStringList Rows(const QString& select);

private:
    std::unique_ptr<TDbConnection> Connect(const QString& database) const;

    QString FKind;
    TDbConnectParams FServer;
    QString FDatabase;
    QString FUnavailableReason;
    std::unique_ptr<TDbConnection> FConnection;
};

}  // namespace quillmar::test
