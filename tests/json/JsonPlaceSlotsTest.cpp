// Column slots settled per object shape: records whose members change
// order, go missing, change kind or take names of other cases between
// records still fill every column with its own value.

#include "JsonReaderTestSupport.h"

#include "json/JsonPlaceSlots.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

namespace quillmar::test {
namespace {

using Rows = QList<QStringList>;

QByteArray Lines(const QByteArrayList& records)
{
    return records.join('\n') + '\n';
}

class JsonPlaceSlotsTest : public ::testing::Test {
protected:
    JsonDocumentFiles Files;
};

TEST_F(JsonPlaceSlotsTest, RecordsOfChangingShapesFillTheirOwnColumns)
{
    const QByteArrayList records{
        R"({"id":1,"name":"a","o":{"x":1,"y":2}})",
        // Both levels in another order.
        R"({"name":"b","id":2,"o":{"y":3,"x":4}})",
        // An array of objects where an object was: its first element counts.
        R"({"id":3,"o":[{"x":5},{"x":6}]})",
        // A scalar where an object was: the column of its own name.
        R"({"id":4,"o":"plain"})",
        // Names of another case share the column, the later value wins.
        R"({"ID":5,"name":"c","o":{"x":7,"X":8}})",
        // The first record's shapes again.
        R"({"id":6,"name":"d","o":{"x":9,"y":10}})",
        R"({"id":7,"o":{}})",
        // An array of scalars where an object was: one value, its JSON text.
        R"({"id":8,"name":null,"o":[1,2]})",
    };
    const Rows once{
        {"1", "a", "1", "2", ""},     {"2", "b", "4", "3", ""}, {"3", "", "5", "", ""}, {"4", "", "", "", "plain"},
        {"5", "c", "8", "", ""},      {"6", "d", "9", "10", ""}, {"7", "", "", "", ""}, {"8", "null", "", "", "[1,2]"},
    };
    // Read more than once, so that later records meet the slots the
    // earlier ones settled.
    auto reader = Files.Open(Lines(records + records + records), QStringLiteral("[]"), 2);
    EXPECT_EQ(ColumnNames(*reader), QStringList({"id", "name", "o.x", "o.y", "o"}));
    EXPECT_EQ(ReadRows(*reader), once + once + once);
}

TEST_F(JsonPlaceSlotsTest, SlotsOfAnEarlierOpeningAreForgotten)
{
    auto reader = Files.Open(Lines({R"({"a":1,"b":2})", R"({"a":3,"b":4})"}), QStringLiteral("[]"));
    ASSERT_EQ(ReadRows(*reader), Rows({{"1", "2"}, {"3", "4"}}));
    // Records of the same shape, where the first record puts the columns
    // in the other order.
    reader->SetFileName(Files.Write(Lines({R"({"b":5})", R"({"a":6,"b":7})"})));
    reader->Open();
    EXPECT_EQ(ColumnNames(*reader), QStringList({"b", "a"}));
    EXPECT_EQ(ReadRows(*reader), Rows({{"5", ""}, {"7", "6"}}));
}

TEST_F(JsonPlaceSlotsTest, MoreShapesThanAreRememberedStillFillTheirColumns)
{
    // Each record has a member no other record near it has: the shapes at
    // the top outnumber those remembered, and come round again.
    const int distinct = static_cast<int>(TJsonPlaceSlots::MaxShapes) + 50;
    const int count = 2 * distinct + 10;
    QByteArrayList records;
    for (int i = 0; i < count; ++i)
        records.append(QStringLiteral(R"({"k%1":%2,"id":%2})").arg(i % distinct).arg(i).toUtf8());
    auto reader = Files.Open(Lines(records), QStringLiteral("[]"));
    ASSERT_EQ(ColumnNames(*reader).first(), QStringLiteral("k0"));
    const int id = static_cast<int>(ColumnNames(*reader).indexOf(QStringLiteral("id")));
    ASSERT_GE(id, 0);
    const Rows rows = ReadRows(*reader);
    ASSERT_EQ(rows.size(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(rows[i][id], QString::number(i)) << "record " << i;
        EXPECT_EQ(rows[i][0], i % distinct == 0 ? QString::number(i) : QString()) << "record " << i;
    }
}

TEST_F(JsonPlaceSlotsTest, RecordsParsedIntoLaterNameStoresFillTheirColumns)
{
    // Many names never seen again make the parser start new name stores;
    // the two orders of the columns' members come back in every store.
    const int count = 300;
    QByteArrayList records;
    for (int i = 0; i < count; ++i) {
        QByteArray junk;
        for (int j = 0; j < 600; ++j)
            junk += QStringLiteral(R"(,"u%1_%2":0)").arg(i).arg(j).toUtf8();
        const QByteArray first = i % 2 == 0 ? QByteArray("\"id\":") + QByteArray::number(i) : "\"name\":\"n\"";
        const QByteArray second = i % 2 == 0 ? QByteArray("\"name\":\"n\"") : "\"id\":" + QByteArray::number(i);
        records.append("{" + first + "," + second + ",\"junk\":{\"j\":0" + junk + "}}");
    }
    auto reader = Files.Open(Lines(records), QStringLiteral("[]"));
    reader->SetRequiredColumns({"id", "name"});
    reader->Open();
    ASSERT_EQ(ColumnNames(*reader).mid(0, 2), QStringList({"id", "name"}));
    const Rows rows = ReadRows(*reader);
    ASSERT_EQ(rows.size(), count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(rows[i].mid(0, 2), QStringList({QString::number(i), "n"})) << "record " << i;
}

// An object of one member "x" written by hand, with its shape where a
// parser's store would put it.
struct THandMadeObject {
    alignas(TdwsJSONName) std::byte NameMemory[64];
    alignas(TdwsJSONShape) std::byte ShapeMemory[64];
    alignas(8) std::byte ObjectMemory[64];
    const TdwsJSONObject* Object = nullptr;

    void Write(std::uint32_t storeSerial)
    {
        const char16_t name[] = u"x";
        const TdwsJSONName* names[] = {new (NameMemory) TdwsJSONName(TdwsJSONPair::HashOf(name, 1), name, 1)};
        const auto* shape = new (ShapeMemory) TdwsJSONShape(names, storeSerial);
        const TdwsJSONValue* children[] = {TdwsJSONNodeLayout::SharedWord(TdwsJSONNodeLayout::NULL_REFERENCE)};
        Object = static_cast<const TdwsJSONObject*>(
            TdwsJSONNodeLayout::WriteContainer(ObjectMemory, shape, children, true, false, true));
    }
};

TEST(JsonPlaceSlotsUnitTest, AShapeOfAnotherStoreAtTheSameAddressIsSettledAnew)
{
    THandMadeObject made;
    made.Write(1);
    TJsonPlaceSlots place;
    EXPECT_EQ(place.MembersOf(*made.Object).Member(0).OwnSlot([] { return 5; }), 5);
    // Settled: the name is not looked up again.
    EXPECT_EQ(place.MembersOf(*made.Object).Member(0).OwnSlot([] { return 6; }), 5);
    // The store went, and a later one put its shape where this one was.
    made.Write(2);
    EXPECT_EQ(place.MembersOf(*made.Object).Member(0).OwnSlot([] { return 7; }), 7);
}

}  // namespace
}  // namespace quillmar::test
