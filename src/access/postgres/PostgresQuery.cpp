#include "access/postgres/PostgresQuery.h"

#include "access/DbErrors.h"
#include "access/postgres/PostgresConnection.h"
#include "access/postgres/PostgresTypes.h"

#include <utility>
#include <vector>

namespace quillmar {

namespace {

// Binary content needs its type named; the server infers every other one
// from where the parameter stands.
std::vector<Oid> ParamTypes(const TDbParams& params)
{
    std::vector<Oid> types;
    for (int i = 0; i < params.Count(); ++i)
        types.push_back(params.At(i).Value().HoldsBytes() ? pgoid::Bytea : 0);
    return types;
}

}  // namespace

TPostgresQuery::TPostgresQuery(TPostgresConnection& connection) : TDbQuery(connection), FPg(connection) {}

TPostgresQuery::~TPostgresQuery()
{
    try {
        DoUnprepare();
    } catch (const EDatabaseError&) {
        // The statement goes with the session at the latest.
    }
}

QByteArray TPostgresQuery::ServerSql() const
{
    return Parsed().Rewrite([](int index) { return QStringLiteral("$%1").arg(index + 1); }).toUtf8();
}

void TPostgresQuery::DoPrepare()
{
    const QByteArray name = FPg.NextStatementName();
    // Values already set when preparing fix the parameter types the same way
    // an unprepared run would.
    const std::vector<Oid> types = ParamTypes(Params());
    CheckedPgResult(FPg.Handle(), PQprepare(FPg.Handle(), name.constData(), ServerSql().constData(),
                                            static_cast<int>(types.size()), types.data()));
    FStatementName = name;
}

void TPostgresQuery::DoUnprepare()
{
    const QByteArray name = std::exchange(FStatementName, QByteArray());
    if (!name.isEmpty() && FPg.Connected())
        FPg.ExecuteDirect("DEALLOCATE " + name);
}

TPgResult TPostgresQuery::Run(const TDbParams& params)
{
    std::vector<TPgParamData> data;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (int i = 0; i < params.Count(); ++i) {
        const TDbValue& value = params.At(i).Value();
        data.push_back(value.IsNull() ? TPgParamData() : PgParamData(value));
        values.push_back(value.IsNull() ? nullptr : data.back().Data.constData());
        lengths.push_back(static_cast<int>(data.back().Data.size()));
        formats.push_back(data.back().Binary ? 1 : 0);
    }
    const int count = params.Count();
    if (!FStatementName.isEmpty())
        return CheckedPgResult(FPg.Handle(), PQexecPrepared(FPg.Handle(), FStatementName.constData(), count,
                                                            values.data(), lengths.data(), formats.data(), 0));
    const std::vector<Oid> types = ParamTypes(params);
    return CheckedPgResult(FPg.Handle(), PQexecParams(FPg.Handle(), ServerSql().constData(), count, types.data(),
                                                      values.data(), lengths.data(), formats.data(), 0));
}

void TPostgresQuery::DoExecute(const TDbParams& params)
{
    if (!FPg.InTransaction()) {
        FResult = Run(params);
        FRow = 0;
        return;
    }
    // Inside a transaction a failed statement would poison every later
    // one; the savepoint lets the transaction go on without it.
    FPg.ExecuteDirect("SAVEPOINT quillmar_statement");
    try {
        FResult = Run(params);
    } catch (const EDatabaseError&) {
        FPg.ExecuteDirect("ROLLBACK TO SAVEPOINT quillmar_statement");
        FPg.ExecuteDirect("RELEASE SAVEPOINT quillmar_statement");
        throw;
    }
    FPg.ExecuteDirect("RELEASE SAVEPOINT quillmar_statement");
    FRow = 0;
}

QList<TDbFieldDef> TPostgresQuery::DoDescribeResult()
{
    FFields.clear();
    if (!FResult || PQresultStatus(FResult.get()) != PGRES_TUPLES_OK)
        return FFields;
    for (int i = 0; i < PQnfields(FResult.get()); ++i) {
        const Oid type = PQftype(FResult.get(), i);
        const int modifier = PQfmod(FResult.get(), i);
        FFields.append({QString::fromUtf8(PQfname(FResult.get(), i)), PgFieldType(type, modifier),
                        PgFieldSize(type, modifier)});
    }
    return FFields;
}

bool TPostgresQuery::DoFetch(std::vector<TDbValue>& row)
{
    if (!FResult || FRow >= PQntuples(FResult.get()))
        return false;
    row.clear();
    for (int i = 0; i < FFields.size(); ++i) {
        if (PQgetisnull(FResult.get(), FRow, i)) {
            row.push_back(TDbValue::Null(FFields[i].DataType));
            continue;
        }
        row.push_back(PgValueFromText(PQgetvalue(FResult.get(), FRow, i), PQgetlength(FResult.get(), FRow, i),
                                      PQftype(FResult.get(), i), FFields[i].DataType));
    }
    ++FRow;
    return true;
}

void TPostgresQuery::DoCloseResult()
{
    FResult.reset();
    FFields.clear();
    FRow = 0;
}

qint64 TPostgresQuery::DoRowsAffected() const
{
    return FResult ? QByteArray(PQcmdTuples(FResult.get())).toLongLong() : 0;
}

}  // namespace quillmar
