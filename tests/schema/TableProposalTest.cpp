/*
 * Checks how raw source names become column and table names a kind's creator takes.
 * StarterColumnNames only fills in empty names and counts repeats. ProposedColumnName normalises
 * through the creator and adds a three-digit counter within its length limit. ProposeTable builds
 * a whole TTableInfo from sampled names and types.
 */
#include "schema/OracleTableCreator.h"
#include "schema/PostgresTableCreator.h"
#include "schema/TableProposal.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

using quillmar::test::S;

TEST(TableProposalTest, NamesOnlyGetPlacesForEmptyNamesAndCountersForRepeats)
{
    // Blanks get Field_ and their index. Repeats, matched regardless of case, get their count:
    // Name is the second such name, the last name the third.
    EXPECT_EQ(StarterColumnNames({S("id"), S(""), S("name"), S("Name"), S("name"), S("  ")}),
              (QStringList{S("id"), S("Field_1"), S("name"), S("Name_2"), S("name_3"), S("Field_5")}));
}

TEST(TableProposalTest, NamesThatNormaliseAlikeCountOnWithThreeDigits)
{
    TOracleTableCreator oracle;
    QStringList taken;
    for (const char* name : {"order id", "Order-ID", "ORDER.ID", "order_id"})
        taken << ProposedColumnName(oracle, S(name), taken);
    // All four normalise to ORDER_ID. Each new one clashes with the last proposal and gets _001
    // added to it.
    EXPECT_EQ(taken, (QStringList{S("ORDER_ID"), S("ORDER_ID_001"), S("ORDER_ID_001_001"), S("ORDER_ID_001_001_001")}));

    // A name at the length limit keeps its first 26 characters and counts.
    const QString longName = QString(40, QLatin1Char('x'));
    taken = {};
    for (int i = 0; i < 3; ++i)
        taken << ProposedColumnName(oracle, longName, taken);
    const QString stem = QString(26, QLatin1Char('X'));
    // The limit here is 30 characters. The first name is cut to 30, and counted ones keep 26 plus
    // the four of _001.
    EXPECT_EQ(taken, (QStringList{QString(30, QLatin1Char('X')), stem + S("_001"), stem + S("_002")}));
}

TEST(TableProposalTest, PostgresCountsTheLimitInBytes)
{
    TPostgresTableCreator postgres;
    const QString wide(40, QChar(0x00E9));  // two bytes each in UTF-8
    QStringList taken;
    for (int i = 0; i < 3; ++i)
        taken << ProposedColumnName(postgres, wide, taken);
    const QString fits(31, QChar(0x00E9));
    const QString stem(29, QChar(0x00E9));
    // 40 é make 80 bytes, and 31 of them fit in 62 of the 63. Counted names keep 29 é (58 bytes):
    // plus _001 makes 62, and plus __001 makes 63.
    EXPECT_EQ(taken, (QStringList{fits, stem + S("_001"), stem + S("__001")}));
    for (const QString& name : taken)
        EXPECT_LE(name.toUtf8().size(), 63);
    // A character outside the basic plane (four bytes, two UTF-16 units)
    // is never split.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    // 32 + 8×4 = 64 bytes is one past 63, so one whole smiley goes, leaving 60.
    EXPECT_EQ(postgres.NormalizeFieldName(QString(32, QLatin1Char('a')) + smile.repeated(8)),
              QString(32, QLatin1Char('a')) + smile.repeated(7));
    EXPECT_EQ(postgres.NormalizeFieldName(QString(62, QLatin1Char('a')) + smile), QString(62, QLatin1Char('a')));
}

TEST(TableProposalTest, SampledTypesBecomeTheProposedColumns)
{
    TPostgresTableCreator postgres;
    TNameValueList columns;
    columns.Append(S("Order No"), S("bigint"));
    columns.Append(S("order-no"), S("numeric"));
    columns.Append(S("()"), S("text"));
    columns.Append(S("Note"), QString());
    const TTableInfo info = ProposeTable(postgres, S("public"), S("Sales Orders (2024)"), columns);
    EXPECT_EQ(info.Schema, S("public"));
    EXPECT_EQ(info.TableName, S("sales_orders_2024"));
    // A name with nothing left after normalising becomes field_ and its index. A column with no
    // type gets varchar(255).
    EXPECT_EQ(info.FieldNames, (QStringList{S("order_no"), S("order_no_001"), S("field_2"), S("note")}));
    EXPECT_EQ(info.FieldTypes.ToLines(), (QStringList{S("order_no=bigint"), S("order_no_001=numeric"),
                                                      S("field_2=text"), S("note=varchar(255)")}));
    EXPECT_EQ(info.PrimaryKeys.Value(S("order_no")), S("0"));

    const TTableInfo fromNames = ProposeTableFromNames(postgres, QString(), S("t"), {S(""), S("a"), S("A")});
    // A and a clash once lower-cased.
    EXPECT_EQ(fromNames.FieldNames, (QStringList{S("field_0"), S("a"), S("a_2")}));
    EXPECT_EQ(fromNames.FieldTypes.Value(S("a_2")), S("varchar(255)"));
}
