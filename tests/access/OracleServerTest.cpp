/*
 * Tests what only an Oracle server shows. This covers its version string, the field types it
 * reports for CLOB, BLOB and DATE columns, and the round trip of non-ASCII text and of a date with
 * its time. It also covers column metadata and the ORA- prefix on server messages for failing
 * statements. The fixture's SetUp gives every test a fresh schema.
 */
#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "support/OracleTestServer.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// What only Oracle shows; the behaviour every driver shares runs on Oracle
// in the driver contract (OracleContractTest.cpp).
class OracleServer : public ::testing::Test {
protected:
    void SetUp() override { FConnection = test::ConnectToNewOracleSchema(); }

    std::unique_ptr<TDbConnection> FConnection;
};

TEST_F(OracleServer, ReportsItsVersionAndReadsItsOwnColumnTypes)
{
    EXPECT_TRUE(FConnection->ServerVersion().contains(QStringLiteral("Oracle"))) << FConnection->ServerVersion().toStdString();
    TDbScript(*FConnection)
        .Execute(QStringLiteral("create table T (id number(5) not null, t clob, b blob, d date, v varchar2(20 char))"));
    // The moment has non-zero hours, minutes and seconds, so a DATE that dropped the time of day
    // would fail the comparison below.
    const QDateTime moment(QDate(2024, 3, 5), QTime(13, 45, 10));
    const auto query = FConnection->CreateQuery();
    query->SetSQL(QStringLiteral("insert into T (id, t, b, d, v) values (1, :t, :b, :d, :v)"));
    // The LOB field types are given explicitly for t and b, while v goes as a plain string, so the
    // varchar2(20 char) column shows that multi-byte characters survive.
    query->ParamByName(QStringLiteral("t")).SetValue(TDbValue::FromString(QStringLiteral("Zürich"), TFieldType::ftOraClob));
    query->ParamByName(QStringLiteral("b")).SetValue(TDbValue::FromBytes(QByteArray("\x01\x02", 2), TFieldType::ftOraBlob));
    query->ParamByName(QStringLiteral("d")).SetValue(TDbValue::FromDateTime(moment));
    query->ParamByName(QStringLiteral("v")).SetValue(TDbValue::FromString(QStringLiteral("äöü")));
    query->Execute();

    query->SetSQL(QStringLiteral("select t, b, d, v from T"));
    query->Open();
    EXPECT_EQ(query->Field(0).DataType, TFieldType::ftOraClob);
    EXPECT_EQ(query->Field(1).DataType, TFieldType::ftOraBlob);
    // DATE holds the time of day as well.
    EXPECT_EQ(query->Field(2).DataType, TFieldType::ftDateTime);
    EXPECT_EQ(query->Value(2).AsDateTime(), moment);
    EXPECT_EQ(query->Value(3).AsString(), QStringLiteral("äöü"));

    // The restriction has no schema and names table T; five columns are expected to match the
    // create statement, with id first as NUMBER(5) not null.
    const QList<TMetaColumn> columns = FConnection->CreateMetaData()->GetColumns({QString(), QStringLiteral("T"), QString()});
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[0].DataType, QStringLiteral("NUMBER"));
    EXPECT_EQ(columns[0].DataPrecision, 5);
    EXPECT_FALSE(columns[0].Nullable);
}

TEST_F(OracleServer, AFailedStatementCarriesTheServersOraMessage)
{
    try {
        // T_MISSING is never created, so the server rejects the insert and the driver must raise a
        // statement error, not another kind.
        TDbScript(*FConnection).Execute(QStringLiteral("insert into T_MISSING values (1)"));
        FAIL() << "the statement ran on a missing table";
    } catch (const EDbStatementError& error) {
        EXPECT_TRUE(error.ServerMessage().startsWith(QStringLiteral("ORA-"))) << error.what();
    }
}

}  // namespace
}  // namespace quillmar
