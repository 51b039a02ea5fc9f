#include "schema/OracleTableCreator.h"
#include "schema/PostgresTableCreator.h"
#include "schema/TableProposal.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TEST(TableProposalTest, NamesOnlyGetPlacesForEmptyNamesAndCountersForRepeats)
{
    EXPECT_EQ(StarterColumnNames({S("id"), S(""), S("name"), S("Name"), S("name"), S("  ")}),
              (QStringList{S("id"), S("Field_1"), S("name"), S("Name_2"), S("name_3"), S("Field_5")}));
}

TEST(TableProposalTest, NamesThatNormaliseAlikeCountOnWithThreeDigits)
{
    TOracleTableCreator oracle;
    QStringList taken;
    for (const char* name : {"order id", "Order-ID", "ORDER.ID", "order_id"})
        taken << ProposedColumnName(oracle, S(name), taken);
    EXPECT_EQ(taken, (QStringList{S("ORDER_ID"), S("ORDER_ID_001"), S("ORDER_ID_001_001"), S("ORDER_ID_001_001_001")}));

    // A name at the length limit keeps its first 26 characters and counts.
    const QString longName = QString(40, QLatin1Char('x'));
    taken = {};
    for (int i = 0; i < 3; ++i)
        taken << ProposedColumnName(oracle, longName, taken);
    const QString stem = QString(26, QLatin1Char('X'));
    EXPECT_EQ(taken, (QStringList{QString(30, QLatin1Char('X')), stem + S("_001"), stem + S("_002")}));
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
    EXPECT_EQ(info.FieldNames, (QStringList{S("order_no"), S("order_no_001"), S("field_2"), S("note")}));
    EXPECT_EQ(info.FieldTypes.ToLines(), (QStringList{S("order_no=bigint"), S("order_no_001=numeric"),
                                                      S("field_2=text"), S("note=varchar(255)")}));
    EXPECT_EQ(info.PrimaryKeys.Value(S("order_no")), S("0"));

    const TTableInfo fromNames = ProposeTableFromNames(postgres, QString(), S("t"), {S(""), S("a"), S("A")});
    EXPECT_EQ(fromNames.FieldNames, (QStringList{S("field_0"), S("a"), S("a_2")}));
    EXPECT_EQ(fromNames.FieldTypes.Value(S("a_2")), S("varchar(255)"));
}
