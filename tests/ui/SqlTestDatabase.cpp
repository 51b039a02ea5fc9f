/*
 * Builds a throwaway SQLite database in a temporary directory for UI tests. The constructor logs a
 * SQLite factory on to work.db, then creates and fills orders. Scalar and Execute run statements
 * through that factory's connection.
 */
#include "ui/SqlTestDatabase.h"

#include "access/DbConnection.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"

#include <gtest/gtest.h>

namespace quillmar::test {

TSqlTestDatabase::TSqlTestDatabase(int rows) : FFactory(TDBObjectFactory::Create(QStringLiteral("SQLite")))
{
    // FDir is declared before FFactory, so the directory already exists here.
    const QString file = FDir.FilePath(QStringLiteral("work.db"));
    EXPECT_TRUE(FFactory->Logon().LogonFromParams({QStringLiteral("dbtype=sqlite"), QStringLiteral("database=") + file}));
    Execute(QStringLiteral("create table orders (id integer primary key, name text, qty integer)"));
    // The recursive CTE yields 1..rows. For rows = 3 the rows are (1, 'order 1', 0) through (3,
    // 'order 3', 0).
    Execute(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                           "insert into orders select i, 'order ' || i, 0 from n")
                .arg(rows));
}

QString TSqlTestDatabase::Scalar(const QString& sql)
{
    const std::unique_ptr<TDbQuery> query = FFactory->Connection().CreateQuery();
    query->SetSQL(sql);
    // Only the first column of the first row is read; the query is freed on return.
    query->Open();
    return query->Value(0).AsString();
}

void TSqlTestDatabase::Execute(const QString& sql)
{
    TDbScript(FFactory->Connection()).Execute(sql);
}

}  // namespace quillmar::test
