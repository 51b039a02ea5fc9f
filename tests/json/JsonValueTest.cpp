/*
 * Tests the read-only query surface of parsed JSON through TJsonRef: kind ordinals and names,
 * object and array lookup, and how an absent value answers. One shared fixture document holds
 * members that differ only in case, a mixed array and a nested object, so each query is checked
 * against the same tree. Lookups chain, and a chain that runs off the tree yields an absent
 * reference that still answers every query with a neutral value instead of failing.
 */
#include "json/JsonParser.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

// "name" and "Name" sit in the same object so that exact, case-sensitive lookup can be told apart
// from a case-insensitive one.
class JsonQueries : public testing::Test {
protected:
    // Fields are initialised in declaration order: FRef is built from FRoot and FList from FRef,
    // so the three must stay declared in this order.
    const std::unique_ptr<TdwsJSONValue> FRoot =
        ParseString(u"{\"name\":\"x\",\"list\":[10,\"b\",{\"deep\":true}],\"Name\":2}");
    const TJsonRef FRef{FRoot};
    const TJsonRef FList = FRef.Items(u"list");
};

TEST_F(JsonQueries, KindOrdinalsAndNames)
{
    const std::pair<TdwsJSONValueKind, const char*> kinds[] = {
        {TdwsJSONValueKind::Undefined, "Undefined"}, {TdwsJSONValueKind::Null, "Null"},
        {TdwsJSONValueKind::Object, "Object"},       {TdwsJSONValueKind::Array, "Array"},
        {TdwsJSONValueKind::String, "String"},       {TdwsJSONValueKind::Number, "Number"},
        {TdwsJSONValueKind::Boolean, "Boolean"},
    };
    // The ordinals 0 to 6 are fixed by this loop; reordering the enum breaks it even if every name
    // still matches.
    for (int ordinal = 0; ordinal < 7; ++ordinal) {
        EXPECT_EQ(static_cast<int>(kinds[ordinal].first), ordinal);
        EXPECT_EQ(KindName(kinds[ordinal].first), QString::fromUtf8(kinds[ordinal].second));
    }
}

// Members come back in document order, and "Name" sits at index 2 because it is written last.
// Indexes outside 0..2, including -1, give an empty name and a false reference.
TEST_F(JsonQueries, ObjectMembersInDocumentOrder)
{
    EXPECT_EQ(FRef.ElementCount(), 3);
    EXPECT_EQ(FRef.Names(0), QStringLiteral("name"));
    EXPECT_EQ(FRef.Names(2), QStringLiteral("Name"));
    EXPECT_EQ(FRef.Elements(0).AsString(), QStringLiteral("x"));
    EXPECT_EQ(FRef.Elements(2).AsString(), QStringLiteral("2"));
    EXPECT_EQ(FRef.Names(3), QString());
    EXPECT_EQ(FRef.Names(-1), QString());
    EXPECT_FALSE(FRef.Elements(3));
}

// Lookup needs the whole name in its exact case: "NAME", the prefix "nam" and the empty name all
// miss.
TEST_F(JsonQueries, ItemsMatchNamesExactly)
{
    EXPECT_EQ(FRef.Items(u"name").AsString(), QStringLiteral("x"));
    EXPECT_EQ(FRef.Items(u"Name").AsString(), QStringLiteral("2"));
    EXPECT_FALSE(FRef.Items(u"NAME"));
    EXPECT_FALSE(FRef.Items(u"nam"));
    EXPECT_FALSE(FRef.Items(u""));
}

// In an array, Names(i) gives the index as decimal text, and Items accepts only such text for an
// index in range. Signs, spaces, trailing letters, the empty string and a number too large for an
// int are all refused.
TEST_F(JsonQueries, ArraysAnswerByIndexAndByIndexText)
{
    EXPECT_EQ(FList.ElementCount(), 3);
    EXPECT_EQ(FList.Names(1), QStringLiteral("1"));
    EXPECT_EQ(FList.Names(3), QString());
    EXPECT_EQ(FList.Elements(0).AsString(), QStringLiteral("10"));
    EXPECT_EQ(FList.Items(u"1").AsString(), QStringLiteral("b"));
    EXPECT_EQ(FList.Items(u"2").Items(u"deep").AsString(), QStringLiteral("true"));
    for (const char16_t* invalid : {u"3", u"-1", u"x", u"", u"1x", u" 1", u"99999999999"})
        EXPECT_FALSE(FList.Items(invalid)) << QString::fromUtf16(invalid).toStdString();
}

// Values accepts either an index or a name; on an array the name "0" is read as an index.
TEST_F(JsonQueries, ValuesTakeAnIndexOrAName)
{
    EXPECT_EQ(FRef.Values(1).Kind(), TdwsJSONValueKind::Array);
    EXPECT_EQ(FRef.Values(u"name").AsString(), QStringLiteral("x"));
    EXPECT_EQ(FList.Values(QStringLiteral("0")).AsString(), QStringLiteral("10"));
}

TEST_F(JsonQueries, ScalarsHaveNoChildren)
{
    const TJsonRef scalar = FRef.Items(u"name");
    EXPECT_EQ(scalar.ElementCount(), 0);
    EXPECT_EQ(scalar.Names(0), QString());
    EXPECT_FALSE(scalar.Elements(0));
    EXPECT_FALSE(scalar.Items(u"0"));
}

// Each step taken from an absent reference gives another absent one, so the three-step chain ends
// absent without throwing. Its kind is Undefined, AsString gives "undefined", ToString gives an
// empty string and EndLine gives 0. Parsing blank text also yields kind Undefined.
TEST_F(JsonQueries, AnAbsentValueAnswersEverything)
{
    const TJsonRef missing = FRef.Items(u"missing").Items(u"more").Elements(4);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Kind(), TdwsJSONValueKind::Undefined);
    EXPECT_EQ(missing.ElementCount(), 0);
    EXPECT_EQ(missing.Names(0), QString());
    EXPECT_FALSE(missing.Values(0));
    EXPECT_EQ(missing.AsString(), QStringLiteral("undefined"));
    EXPECT_EQ(missing.AsStringView(), QStringLiteral("undefined"));
    EXPECT_EQ(missing.ToString(), QString());
    EXPECT_EQ(missing.EndLine(), 0);
    EXPECT_EQ(TJsonRef(ParseString(u"  ")).Kind(), TdwsJSONValueKind::Undefined);
}

// Asked as a string, a container gives its compact JSON text, but only as an owned string; its
// string view is empty.
TEST_F(JsonQueries, ContainersAsStringGiveTheirText)
{
    EXPECT_EQ(FList.Elements(2).AsString(), QStringLiteral("{\"deep\":true}"));
    EXPECT_EQ(FList.Elements(2).AsStringView(), QStringView());
}

}  // namespace
