#include "access/DbErrors.h"
#include "access/DbMetaData.h"
#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "access/oracle/OracleConnection.h"
#include "support/QtPrinting.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// QUILLMAR_TEST_ORACLE names a reachable database as user/password@server,
// the server being a TNS alias or host:port:SID. The user needs to create tables.
class OracleServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString target = qEnvironmentVariable("QUILLMAR_TEST_ORACLE");
        if (target.isEmpty())
            GTEST_SKIP() << "QUILLMAR_TEST_ORACLE is not set (user/password@server): no Oracle database to test against.";
        const qsizetype slash = target.indexOf(QLatin1Char('/'));
        const qsizetype at = target.lastIndexOf(QLatin1Char('@'));
        ASSERT_TRUE(slash > 0 && at > slash) << "QUILLMAR_TEST_ORACLE must read user/password@server";
        FConnection.Params().Username = target.left(slash);
        FConnection.Params().Password = target.mid(slash + 1, at - slash - 1);
        FConnection.Params().Server = target.mid(at + 1);
        FConnection.Open();
        FTable = QStringLiteral("QT_") + QUuid::createUuid().toString(QUuid::Id128).left(20).toUpper();
    }

    void TearDown() override
    {
        if (!FConnection.Connected())
            return;
        const auto query = FConnection.CreateQuery();
        query->SetSQL(QStringLiteral("drop table ") + FTable + QStringLiteral(" purge"));
        try {
            query->Execute();
        } catch (const EDatabaseError&) {
            // The test did not get as far as creating it.
        }
    }

    TOracleConnection FConnection;
    QString FTable;
};

TEST_F(OracleServer, ReportsVersionAndBindsNamedValues)
{
    EXPECT_TRUE(FConnection.ServerVersion().contains(QStringLiteral("Oracle"))) << FConnection.ServerVersion().toStdString();
    const auto query = FConnection.CreateQuery();
    query->SetSQL(QStringLiteral("select :p_1 || :p_10 || :p_1 a, :n + 1 b, :missing c from dual"));
    query->ParamByName(QStringLiteral("p_1")).SetValue(TDbValue::FromString(QStringLiteral("x")));
    query->ParamByName(QStringLiteral("p_10")).SetValue(TDbValue::FromString(QStringLiteral("y")));
    query->ParamByName(QStringLiteral("n")).SetValue(TDbValue::FromInteger(41));
    query->ParamByName(QStringLiteral("missing")).SetValue(TDbValue::Null(TFieldType::ftString));
    query->Open();
    EXPECT_EQ(query->ValueByName(QStringLiteral("A")).AsString(), QStringLiteral("xyx"));
    EXPECT_EQ(query->ValueByName(QStringLiteral("B")).AsInteger(), 42);
    EXPECT_TRUE(query->ValueByName(QStringLiteral("C")).IsNull());
}

TEST_F(OracleServer, LargeValuesRoundTripAndRollbackDiscards)
{
    TDbScript(FConnection)
        .Execute(QStringLiteral("create table %1 (id number(9) primary key, t clob, b blob, d date, v varchar2(20 char))")
                     .arg(FTable));
    QString text;
    while (text.size() < 300'000)
        text += QStringLiteral("Zürich – 東京 %1; ").arg(text.size());
    QByteArray bytes;
    for (int i = 0; i < 200'000; ++i)
        bytes.append(static_cast<char>(i % 251));
    const QDateTime moment(QDate(2024, 3, 5), QTime(13, 45, 10));

    const auto query = FConnection.CreateQuery();
    query->SetSQL(QStringLiteral("insert into %1 (id, t, b, d, v) values (:id, :t, :b, :d, :v)").arg(FTable));
    query->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(1));
    query->ParamByName(QStringLiteral("t")).SetValue(TDbValue::FromString(text, TFieldType::ftOraClob));
    query->ParamByName(QStringLiteral("b")).SetValue(TDbValue::FromBytes(bytes, TFieldType::ftOraBlob));
    query->ParamByName(QStringLiteral("d")).SetValue(TDbValue::FromDateTime(moment));
    query->ParamByName(QStringLiteral("v")).SetValue(TDbValue::FromString(QStringLiteral("äöü")));
    query->Execute();

    FConnection.StartTransaction();
    query->ParamByName(QStringLiteral("id")).SetValue(TDbValue::FromInteger(2));
    query->Execute();
    FConnection.Rollback();

    query->SetSQL(QStringLiteral("select id, t, b, d, v from %1").arg(FTable));
    query->Open();
    EXPECT_EQ(query->Field(1).DataType, TFieldType::ftOraClob);
    EXPECT_EQ(query->Field(2).DataType, TFieldType::ftOraBlob);
    EXPECT_EQ(query->Field(3).DataType, TFieldType::ftDateTime);
    EXPECT_EQ(query->Value(0).AsInteger(), 1);
    EXPECT_TRUE(query->Value(1).AsString() == text);
    EXPECT_TRUE(query->Value(2).AsBytes() == bytes);
    EXPECT_EQ(query->Value(3).AsDateTime(), moment);
    EXPECT_EQ(query->Value(4).AsString(), QStringLiteral("äöü"));
    query->Next();
    EXPECT_TRUE(query->Eof()) << "the rolled-back row is still there";
}

TEST_F(OracleServer, ScriptErrorAndMetaData)
{
    try {
        TDbScript(FConnection)
            .Execute(QStringLiteral("create table %1 (a number(5) not null, b varchar2(10), primary key (a, b));\n"
                                    "insert into %1_missing values (1);\n")
                         .arg(FTable));
        FAIL() << "the script ran through a failing statement";
    } catch (const EDbStatementError& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("insert into %1_missing values (1)\r\nORA-").arg(FTable)))
            << error.what();
    }
    const auto meta = FConnection.CreateMetaData();
    const QList<TMetaColumn> columns = meta->GetColumns({QString(), FTable, QString()});
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].DataType, QStringLiteral("NUMBER"));
    EXPECT_EQ(columns[0].DataPrecision, 5);
    EXPECT_FALSE(columns[0].Nullable);
    EXPECT_EQ(columns[1].DataLength, 10);
    const QList<TMetaIndexColumn> keys = meta->GetIndexColumns({QString(), FTable, QString()});
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].ColumnName, QStringLiteral("A"));
    EXPECT_EQ(keys[1].ColumnName, QStringLiteral("B"));
}

}  // namespace
}  // namespace quillmar
