#pragma once

#include "access/DbQuery.h"
#include "access/postgres/PostgresResult.h"

#include <QByteArray>

namespace quillmar {

class TPostgresConnection;

// A statement on PostgreSQL. Placeholders become "$N", one number per
// distinct name; a prepared statement is a named server-side statement
// reused by every execution until Unprepare.
class TPostgresQuery : public TDbQuery {
public:
    explicit TPostgresQuery(TPostgresConnection& connection);
    ~TPostgresQuery() override;

protected:
    void DoPrepare() override;
    void DoUnprepare() override;
    void DoExecute(const TDbParams& params) override;
    QList<TDbFieldDef> DoDescribeResult() override;
    bool DoFetch(std::vector<TDbValue>& row) override;
    void DoCloseResult() override;
    qint64 DoRowsAffected() const override;

private:
    QByteArray ServerSql() const;
    TPgResult Run(const TDbParams& params);

    TPostgresConnection& FPg;
    QByteArray FStatementName;  // of the prepared statement, empty when none
    TPgResult FResult;
    QList<TDbFieldDef> FFields;
    int FRow = 0;
};

}  // namespace quillmar
