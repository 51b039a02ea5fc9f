/*
 * Tests behaviour specific to the PostgreSQL driver against a live server. This covers connect
 * failures and their messages, schema-restricted metadata, server-inferred parameter types,
 * failures inside transactions, decimal digits of doubles across single, pipelined and COPY
 * execution, a copy group streamed as rows are added, and fetch-on-demand reads. Several tests
 * watch the tested session from a second connection, finding it by its backend pid in
 * pg_stat_activity or pg_stat_progress_copy. Most tests start from a new database made by the test
 * server helpers.
 */
#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "access/postgres/PostgresConnection.h"
#include "support/PostgresTestServer.h"
#include "support/QtPrinting.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>

namespace quillmar::test {
namespace {

// Opens a fresh connection with the given settings and expects it to fail. It returns the error's
// message and checks that the connection is left closed. If the connection succeeds, the test is
// marked failed and an empty string is returned, so the caller's contains checks fail as well.
QString ConnectFailure(const TDbConnectParams& params)
{
    TPostgresConnection connection;
    connection.Params() = params;
    try {
        connection.Open();
    } catch (const EDatabaseError& error) {
        EXPECT_FALSE(connection.Connected());
        return error.Message();
    }
    ADD_FAILURE() << "connected with " << params.Username.toStdString() << "@" << params.Port;
    return {};
}

TEST(PostgresDriver, ReportsTheServerVersion)
{
    const auto connection = ConnectToNewPostgresDatabase();
    EXPECT_TRUE(connection->ServerVersion().startsWith(QStringLiteral("15."))) << connection->ServerVersion().toStdString();
    EXPECT_EQ(connection->ProviderName(), QStringLiteral("PostgreSQL"));
}

TEST(PostgresDriver, WrongPasswordFailsWithTheServersMessage)
{
    TDbConnectParams params;
    ASSERT_TRUE(LoadPostgresTestSettings(params));
    // Appending one character makes the password wrong but keeps the user, so the server's
    // authentication message naming that user is expected.
    params.Password += QStringLiteral("x");
    const QString message = ConnectFailure(params);
    EXPECT_TRUE(message.contains(QStringLiteral("password authentication failed for user \"quillmar\""))) << message.toStdString();
    EXPECT_FALSE(message.contains(params.Password)) << "the password must not reach the message";
}

TEST(PostgresDriver, ClosedPortFailsNamingTheAddress)
{
    TDbConnectParams params;
    ASSERT_TRUE(LoadPostgresTestSettings(params));
    // Nothing listens on port 1 of the loopback address.
    params.Port = 1;
    const QString message = ConnectFailure(params);
    EXPECT_TRUE(message.contains(QStringLiteral("127.0.0.1"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("refused"))) << message.toStdString();
}

TEST(PostgresDriver, UnknownDatabaseFails)
{
    TDbConnectParams params;
    ASSERT_TRUE(LoadPostgresTestSettings(params));
    params.Database = QStringLiteral("no_such_database");
    const QString message = ConnectFailure(params);
    EXPECT_TRUE(message.contains(QStringLiteral("\"no_such_database\" does not exist"))) << message.toStdString();
}

TEST(PostgresDriver, MetaDataFollowsTheSchemaRestriction)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection)
        .Execute(QStringLiteral("create schema sales; create table sales.orders (id integer primary key);"
                                "create table public.orders (id integer, note text)"));
    const auto meta = connection->CreateMetaData();
    // sales.orders has one column, id, which is the primary key and so not nullable; public.orders
    // must not leak into this result.
    const QList<TMetaColumn> inSales = meta->GetColumns({QStringLiteral("sales"), QStringLiteral("orders"), QString()});
    ASSERT_EQ(inSales.size(), 1);
    EXPECT_EQ(inSales[0].Schema, QStringLiteral("sales"));
    EXPECT_FALSE(inSales[0].Nullable);
    // No schema: the current one (public).
    EXPECT_EQ(meta->GetColumns({QString(), QStringLiteral("orders"), QString()}).size(), 2);
    // The only index in sales is the primary key of sales.orders; public.orders has none, so a
    // lookup by name alone, resolving to public, finds nothing.
    EXPECT_EQ(meta->GetIndexes({QStringLiteral("sales"), QString(), QString()}).size(), 1);
    EXPECT_TRUE(meta->GetIndexes({QString(), QStringLiteral("orders"), QString()}).isEmpty());
}

TEST(PostgresDriver, ServerInfersParameterTypesFromTheirPlace)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection).Execute(QStringLiteral("create table typed (d date, n numeric(12,4), j jsonb)"));
    const auto query = connection->CreateQuery();
    // Texts go where dates, numbers and JSON are expected, as the writers bind them.
    query->SetSQL(QStringLiteral("insert into typed (d, n, j) values (:d, :n, :j)"));
    // All three values are bound as text; the server must take each type from its target column,
    // so the date text must parse and 12345678.1234 fits numeric(12,4), with 8 integer and 4
    // fractional digits.
    query->ParamByName(QStringLiteral("d")).SetValue(TDbValue::FromString(QStringLiteral("2024-03-05")));
    query->ParamByName(QStringLiteral("n")).SetValue(TDbValue::FromString(QStringLiteral("12345678.1234")));
    query->ParamByName(QStringLiteral("j")).SetValue(TDbValue::FromString(QStringLiteral("{\"a\": 1}")));
    query->Execute();
    query->SetSQL(QStringLiteral("select d, n, j from typed"));
    query->Open();
    EXPECT_EQ(query->Value(0).AsDateTime().date(), QDate(2024, 3, 5));
    // numeric keeps its digits exactly.
    EXPECT_EQ(query->Value(1).AsString(), QStringLiteral("12345678.1234"));
    // The JSON comes back as jsonb's text output; {"a": 1} is already in that form, so it is
    // expected unchanged.
    EXPECT_EQ(query->Value(2).AsString(), QStringLiteral("{\"a\": 1}"));
}

// The server's message of a failing statement, or empty when it ran.
QString FailureOf(TDbQuery& query)
{
    // Only statement errors are caught; any other exception propagates to the test. An empty
    // result stands for success, which is how the callers check it.
    try {
        query.Execute();
    } catch (const EDbStatementError& error) {
        return error.ServerMessage();
    }
    return {};
}

// Inside a transaction each statement goes out together with its savepoint
// and release; it must fail, succeed and return rows just as it does alone.
TEST(PostgresDriver, StatementsInATransactionActAsTheyDoAlone)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection).Execute(QStringLiteral("create table keyed (id integer primary key, name text not null)"));
    const auto prepared = connection->CreateQuery();
    prepared->SetSQL(QStringLiteral("insert into keyed (id, name) values (:id, :name)"));
    prepared->Prepare();
    const auto unprepared = connection->CreateQuery();
    unprepared->SetSQL(QStringLiteral("insert into keyed (id, name) values (:id, :name)"));
    // Binds id and name; a null name becomes a typed null string, which the not null column
    // refuses with a "null value" message.
    const auto bind = [](TDbQuery& query, qint64 id, const char* name) {
        query.ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(id));
        query.ParamByName(QStringLiteral("name"))
            .SetValue(name ? TDbValue::FromString(QString::fromUtf8(name)) : TDbValue::Null(TFieldType::ftString));
    };

    // Id 1 must insert once; repeating the same values records the standalone duplicate-key
    // message, and id 2 with no name records the standalone not-null message.
    bind(*prepared, 1, "alone");
    ASSERT_EQ(FailureOf(*prepared), QString());
    const QString duplicateAlone = FailureOf(*prepared);
    bind(*unprepared, 2, nullptr);
    const QString nullAlone = FailureOf(*unprepared);
    ASSERT_TRUE(duplicateAlone.contains(QStringLiteral("duplicate key"))) << duplicateAlone.toStdString();
    ASSERT_TRUE(nullAlone.contains(QStringLiteral("null value"))) << nullAlone.toStdString();

    connection->StartTransaction();
    // Both queries repeat the same two failures inside the transaction, and their messages must
    // equal the standalone ones; the successful inserts that follow show the transaction is still
    // usable after the failures.
    for (TDbQuery* query : {prepared.get(), unprepared.get()}) {
        bind(*query, 1, "again");
        EXPECT_EQ(FailureOf(*query), duplicateAlone);
        bind(*query, 2, nullptr);
        EXPECT_EQ(FailureOf(*query), nullAlone);
    }
    bind(*prepared, 3, "after failures");
    EXPECT_EQ(FailureOf(*prepared), QString());
    bind(*unprepared, 4, "unprepared");
    EXPECT_EQ(FailureOf(*unprepared), QString());
    EXPECT_TRUE(connection->InTransaction());

    const auto select = connection->CreateQuery();
    select->SetSQL(QStringLiteral("select id, name from keyed where id > :low order by id"));
    // With low = 1 the committed row of id 1 is left out, and no failed insert left a row, so only
    // ids 3 and 4 may appear, in order.
    select->ParamByName(QStringLiteral("low")).SetValue(TDbValue::FromInteger(1));
    select->Open();
    QStringList rows;
    for (; !select->Eof(); select->Next())
        rows << select->Value(0).AsString() + QLatin1Char('=') + select->Value(1).AsString();
    select->Close();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("3=after failures"), QStringLiteral("4=unprepared")}));
    connection->Commit();

    const auto count = connection->CreateQuery();
    count->SetSQL(QStringLiteral("select count(*) from keyed"));
    count->Open();
    // Three rows: id 1 from before the transaction, plus ids 3 and 4 committed with it.
    EXPECT_EQ(count->Value(0).AsInteger(), 3);
}

// A double read from a decimal text, and what numeric and float8 columns
// show of it.
struct TDecimalCase {
    const char* Text;
    const char* Numeric;
    const char* Float8;
};

TEST(PostgresDriver, DoublesReachNumericColumnsWithTheDigitsTheyWereReadFrom)
{
    // Numeric must keep the digits the double was read from, e.g. 0.1 stays 0.1 and not the longer
    // binary expansion. float8 prints its own form, so 1E21 shows as 1e+21 there but with all 22
    // digits in numeric.
    const TDecimalCase cases[] = {
        {"94.12", "94.12", "94.12"},
        {"0.1", "0.1", "0.1"},
        {"-1819.5", "-1819.5", "-1819.5"},
        {"123456789.123456", "123456789.123456", "123456789.123456"},
        {"1E21", "1000000000000000000000", "1e+21"},
    };
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection).Execute(QStringLiteral("create table amounts (id integer, exact numeric, approx float8)"));
    const auto insert = connection->CreateQuery();
    insert->SetSQL(QStringLiteral("insert into amounts (id, exact, approx) values (:id, :exact, :approx)"));
    // Builds one row per case with ids counting up from firstId, e.g. 100 to 104. Each run lands
    // in its own range, so ordering by id gives back the runs and the cases in order.
    const auto group = [&](int firstId) {
        std::vector<TDbRow> rows;
        for (const TDecimalCase& decimal : cases) {
            const double number = QByteArray(decimal.Text).toDouble();
            rows.push_back({TDbValue::FromInteger(firstId + int(rows.size())), TDbValue::FromFloat(number),
                            TDbValue::FromFloat(number)});
        }
        return rows;
    };
    // A row at a time, a group of pipelined statements, a group through COPY.
    for (const TDbRow& row : group(0)) {
        insert->Params().SetValues(row);
        insert->Execute();
    }
    connection->StartTransaction();
    // Inside one transaction, the first group runs as pipelined statements; setting a copy
    // statement makes the next group go through COPY, with the columns listed in the same order as
    // the insert's parameters.
    insert->ExecuteGroup(group(100));
    insert->SetCopyStatement(QStringLiteral("copy amounts (id, exact, approx) from stdin"));
    insert->ExecuteGroup(group(200));
    connection->Commit();

    const auto select = connection->CreateQuery();
    select->SetSQL(QStringLiteral("select id, exact::text, approx::text from amounts order by id"));
    select->Open();
    QStringList stored;
    for (; !select->Eof(); select->Next())
        stored << select->Value(0).AsString() + QLatin1Char(' ') + select->Value(1).AsString() + QLatin1Char(' ')
                      + select->Value(2).AsString();
    select->Close();
    QStringList expected;
    // The expected rows are ids 0–4, 100–104 and 200–204, each paired with its case's numeric and
    // float8 text, in the same order as the select.
    for (const int firstId : {0, 100, 200}) {
        for (int i = 0; i < int(std::size(cases)); ++i)
            expected << QStringLiteral("%1 %2 %3").arg(firstId + i).arg(QLatin1String(cases[i].Numeric),
                                                                            QLatin1String(cases[i].Float8));
    }
    EXPECT_EQ(stored, expected);
}

// What the server says the session of `backendPid` is doing, seen from a
// second session.
QString SessionState(const TDbConnection& of, qint64 backendPid)
{
    // A second connection with the same parameters asks the server, because the watched session
    // may be busy streaming; only the first row's state is read.
    const std::unique_ptr<TDbConnection> observer = PostgresConnection(of.Params());
    observer->Open();
    const std::unique_ptr<TDbQuery> state = observer->CreateQuery();
    state->SetSQL(QStringLiteral("select state from pg_stat_activity where pid = :pid"));
    state->ParamByName(QStringLiteral("pid")).SetValue(TDbValue::FromInteger(backendPid));
    state->Open();
    return state->Value(0).AsString();
}

// The server process id of this session, which the observer queries use to find it in the
// statistics views.
qint64 BackendPid(TDbConnection& connection)
{
    const std::unique_ptr<TDbQuery> pid = connection.CreateQuery();
    pid->SetSQL(QStringLiteral("select pg_backend_pid()"));
    pid->Open();
    return pid->Value(0).AsInteger();
}

// Whether the server has loaded rows of the copy the session of
// `backendPid` runs, seen from a second session; it is given some seconds,
// since the server reads what was sent in its own time.
bool CopyLoadsRows(const TDbConnection& of, qint64 backendPid)
{
    const std::unique_ptr<TDbConnection> observer = PostgresConnection(of.Params());
    observer->Open();
    const std::unique_ptr<TDbQuery> progress = observer->CreateQuery();
    // Counts progress rows of this pid that have processed at least one tuple; more than zero
    // means rows have reached the table.
    progress->SetSQL(QStringLiteral("select count(*) from pg_stat_progress_copy where pid = :pid and "
                                    "tuples_processed > 0"));
    progress->ParamByName(QStringLiteral("pid")).SetValue(TDbValue::FromInteger(backendPid));
    // Polls every 20 ms for up to 10 seconds; the do loop checks at least once, and the query is
    // closed before it is opened again.
    QDeadlineTimer deadline(std::chrono::seconds(10));
    do {
        progress->Open();
        const bool loading = progress->Value(0).AsInteger() > 0;
        progress->Close();
        if (loading)
            return true;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return false;
}

TEST(PostgresDriver, AGroupIsCopiedAsItsRowsComeAndGivenUpWhenAnotherCommandComesFirst)
{
    const auto connection = ConnectToNewPostgresDatabase();
    TDbScript(*connection).Execute(QStringLiteral("create table items (id integer, name text not null)"));
    // The pid is read before the transaction and the copy start, while the session is free to
    // answer.
    const qint64 pid = BackendPid(*connection);
    const auto insert = connection->CreateQuery();
    insert->SetSQL(QStringLiteral("insert into items (id, name) values (:id, :name)"));
    insert->SetCopyStatement(QStringLiteral("copy items (id, name) from stdin"));
    // Ids run from first to first + count - 1; the row whose id equals nullAt gets a null name,
    // which the not null column refuses, and the default of -1 matches no id.
    const auto group = [](int first, int count, int nullAt = -1) {
        std::vector<TDbRow> rows;
        for (int id = first; id < first + count; ++id)
            rows.push_back({TDbValue::FromInteger(id), id == nullAt ? TDbValue::Null(TFieldType::ftString)
                                                                    : TDbValue::FromString(QStringLiteral("n%1").arg(id))});
        return rows;
    };
    // Returns "total/distinct", e.g. "3000/3000"; equal parts show that no row arrived twice.
    const auto count = [&] {
        const auto select = connection->CreateQuery();
        select->SetSQL(QStringLiteral("select count(*), count(distinct id) from items"));
        select->Open();
        return select->Value(0).AsString() + QLatin1Char('/') + select->Value(1).AsString();
    };
    connection->StartTransaction();

    // Added rows are on their way while the group is still being made.
    const std::vector<TDbRow> first = group(1, 3000);
    for (const TDbRow& row : first)
        insert->AddToGroup(row);
    // Before ExecuteGroup is called, the session must be active and the copy progress must show
    // loaded rows, which proves that added rows are already being sent.
    EXPECT_EQ(SessionState(*connection, pid), QStringLiteral("active"));
    EXPECT_TRUE(CopyLoadsRows(*connection, pid));
    // ExecuteGroup gets the same rows that were added; the count then shows each of the 3000 rows
    // arrived exactly once.
    insert->ExecuteGroup(first);
    EXPECT_EQ(count(), QStringLiteral("3000/3000"));

    // Another command first: the copy is given up, and the group still
    // arrives whole, once.
    const std::vector<TDbRow> second = group(3001, 5);
    for (const TDbRow& row : second)
        insert->AddToGroup(row);
    // count() runs another query on the connection before ExecuteGroup; the copy is given up and
    // none of the five ids 3001 to 3005 is in the table yet.
    EXPECT_EQ(count(), QStringLiteral("3000/3000"));
    insert->ExecuteGroup(second);
    EXPECT_EQ(count(), QStringLiteral("3005/3005"));

    // A refused row takes back the whole group, and the transaction goes on.
    const std::vector<TDbRow> third = group(4001, 5, 4003);
    for (const TDbRow& row : third)
        insert->AddToGroup(row);
    EXPECT_THROW(insert->ExecuteGroup(third), EDbStatementError);
    EXPECT_EQ(count(), QStringLiteral("3005/3005"));
    insert->ExecuteGroup(group(5001, 2));
    connection->Commit();
    EXPECT_EQ(count(), QStringLiteral("3007/3007"));
}

TEST(PostgresDriver, FetchOnDemandReadsRowsAsTheyAreAskedFor)
{
    const auto connection = ConnectToNewPostgresDatabase();
    const qint64 pid = BackendPid(*connection);
    const std::unique_ptr<TDbQuery> rows = connection->CreateQuery();
    // Rows are read from the server as Next asks for them rather than all at Open, which is what
    // leaves the session active after 300 rows.
    rows->SetFetchOnDemand(true);
    rows->SetSQL(QStringLiteral("select n, 'row ' || n as label from generate_series(1, 1000000) as n"));
    rows->Open();
    for (qint64 expected = 1; expected <= 300; ++expected) {
        ASSERT_FALSE(rows->Eof());
        ASSERT_EQ(rows->Value(0).AsInteger(), expected);
        rows->Next();
    }
    // After 300 calls to Next, the current row is n = 301, so its label is "row 301".
    EXPECT_EQ(rows->Value(1).AsString(), QStringLiteral("row 301"));
    // The server is still sending: the rest was never read into memory.
    EXPECT_EQ(SessionState(*connection, pid), QStringLiteral("active"));

    // Another statement on the connection ends the stream; the connection
    // serves it, and the unread rest is reported, not passed off as the end.
    const std::unique_ptr<TDbQuery> other = connection->CreateQuery();
    other->SetSQL(QStringLiteral("select 42"));
    other->Open();
    EXPECT_EQ(other->Value(0).AsInteger(), 42);
    // The other statement ended the stream, so the watched session is idle again and no longer
    // sending rows.
    EXPECT_EQ(SessionState(*connection, pid), QStringLiteral("idle"));
    try {
        rows->Next();
        ADD_FAILURE() << "reading on after the stream ended did not raise";
    } catch (const EDbStatementError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("another statement ran on the connection")))
            << error.Message().toStdString();
    }
}

TEST(PostgresDriver, FetchOnDemandReadsASmallResultToItsEndAndReportsAFailureInTheRows)
{
    const auto connection = ConnectToNewPostgresDatabase();
    const std::unique_ptr<TDbQuery> rows = connection->CreateQuery();
    rows->SetFetchOnDemand(true);
    rows->SetSQL(QStringLiteral("select n from generate_series(1, 3) as n"));
    rows->Open();
    QList<qint64> read;
    for (; !rows->Eof(); rows->Next())
        read.append(rows->Value(0).AsInteger());
    EXPECT_EQ(read, QList<qint64>({1, 2, 3}));

    // The third row fails on the server after two were sent.
    rows->SetSQL(QStringLiteral("select 10 / (3 - n) from generate_series(1, 3) as n"));
    rows->Open();
    try {
        for (; !rows->Eof(); rows->Next()) {
        }
        ADD_FAILURE() << "the division by zero was not reported";
    } catch (const EDbStatementError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("division by zero"))) << error.Message().toStdString();
    }
    // The session serves the next statement.
    rows->Close();
    rows->SetSQL(QStringLiteral("select 7"));
    rows->Open();
    EXPECT_EQ(rows->Value(0).AsInteger(), 7);
}

}  // namespace
}  // namespace quillmar::test
