#include "foundation/NameValueList.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

TEST(NameValueListTest, NamesIgnoreCaseAndKeepOrder)
{
    TNameValueList list;
    list.SetValue(QStringLiteral("Table"), QStringLiteral("ORDERS"));
    list.SetValue(QStringLiteral("Key"), QStringLiteral("ID"));
    list.SetValue(QStringLiteral("TABLE"), QStringLiteral("ITEMS"));  // replaces in place

    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Value(QStringLiteral("table")), QStringLiteral("ITEMS"));
    EXPECT_EQ(list.ToLines(), (QStringList{QStringLiteral("Table=ITEMS"), QStringLiteral("Key=ID")}));
    EXPECT_FALSE(list.Find(QStringLiteral("missing")).has_value());
    EXPECT_TRUE(list.Value(QStringLiteral("missing")).isEmpty());
}

TEST(NameValueListTest, FromLinesSplitsAtFirstEquals)
{
    auto list = TNameValueList::FromLines({QStringLiteral("a=b=c"), QStringLiteral("plain")});
    EXPECT_EQ(list.Value(QStringLiteral("A")), QStringLiteral("b=c"));
    EXPECT_TRUE(list.Contains(QStringLiteral("plain")));
    EXPECT_TRUE(list.Remove(QStringLiteral("PLAIN")));
    EXPECT_EQ(list.Count(), 1);
}
