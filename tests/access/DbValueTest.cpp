/*
 * Unit tests for the database value type and for the date-time text exchanged with servers. They
 * check typed nulls, and conversion between text, numbers, booleans, bytes and date-times. They
 * also check the shortest float text that reads back exactly, errors on unreadable text, and
 * server date-time strings with fractions and zone offsets.
 */
#include "access/DbErrors.h"
#include "access/DbValue.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(DbValue, NullKeepsItsType)
{
    const TDbValue value = TDbValue::Null(TFieldType::ftOraClob);
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(value.DataType(), TFieldType::ftOraClob);
    EXPECT_EQ(value.AsString(), QString());
    // A typed null reads as an empty string and zero instead of raising.
    EXPECT_EQ(value.AsInteger(), 0);
    EXPECT_TRUE(TDbValue().IsNull());
    EXPECT_EQ(TDbValue().DataType(), TFieldType::ftUnknown);
}

TEST(DbValue, ConvertsBetweenKinds)
{
    // The text is trimmed before conversion, so " 42 " reads as 42.
    EXPECT_EQ(TDbValue::FromString(QStringLiteral(" 42 ")).AsInteger(), 42);
    EXPECT_EQ(TDbValue::FromString(QStringLiteral("1234.5")).AsFloat(), 1234.5);
    EXPECT_EQ(TDbValue::FromInteger(7).AsString(), QStringLiteral("7"));
    EXPECT_EQ(TDbValue::FromFloat(0.1).AsString().toDouble(), 0.1);
    EXPECT_TRUE(TDbValue::FromString(QStringLiteral("t")).AsBoolean());
    EXPECT_FALSE(TDbValue::FromInteger(0).AsBoolean());
    EXPECT_EQ(TDbValue::FromBoolean(true).AsString(), QStringLiteral("True"));
    EXPECT_EQ(TDbValue::FromBytes("abc").AsString(), QStringLiteral("abc"));
    EXPECT_EQ(TDbValue::FromString(QStringLiteral("2024-03-05 13:45:10")).AsDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(13, 45, 10)));
}

TEST(DbValue, AFloatReadsAsTheShortestTextOfTheSameNumber)
{
    // 0.1 + 0.2 has no short decimal form and needs 17 significant digits; 310.0 drops its
    // fraction. Each text must also read back to the same double.
    const double numbers[] = {89.9, 0.1 + 0.2, 1e300, -2.5e-8, 120.5, 310.0, 123456789012345.67};
    const char* texts[] = {"89.9", "0.30000000000000004", "1e+300", "-2.5e-08", "120.5", "310", "123456789012345.67"};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        const QString text = TDbValue::FromFloat(numbers[i]).AsString();
        EXPECT_EQ(text, QString::fromLatin1(texts[i]));
        EXPECT_EQ(text.toDouble(), numbers[i]) << texts[i];
    }
}

TEST(DbValue, UnreadableTextRaises)
{
    EXPECT_THROW(TDbValue::FromString(QStringLiteral("12a")).AsInteger(), EDatabaseError);
    EXPECT_THROW(TDbValue::FromString(QStringLiteral("x")).AsFloat(), EDatabaseError);
    EXPECT_THROW(TDbValue::FromString(QStringLiteral("maybe")).AsBoolean(), EDatabaseError);
    // A day-first dotted date is not among the accepted forms, so it raises instead of guessing.
    EXPECT_THROW(TDbValue::FromString(QStringLiteral("05.03.2024")).AsDateTime(), EDatabaseError);
}

TEST(DbDateTimeText, ReadsServerForms)
{
    const QDateTime plain(QDate(2024, 3, 5), QTime(13, 45, 10));
    EXPECT_EQ(DateTimeFromDbText(QStringLiteral("2024-03-05 13:45:10")), plain);
    EXPECT_EQ(DateTimeFromDbText(QStringLiteral("2024-03-05T13:45:10")), plain);
    EXPECT_EQ(DateTimeFromDbText(QStringLiteral("2024-03-05")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // Microseconds are cut to milliseconds: .123456 becomes 123 ms.
    EXPECT_EQ(DateTimeFromDbText(QStringLiteral("2024-03-05 13:45:10.123456")).time(), QTime(13, 45, 10, 123));
    const QDateTime zoned = DateTimeFromDbText(QStringLiteral("2024-03-05 13:45:10+01"));
    EXPECT_EQ(zoned.offsetFromUtc(), 3600);
    // 13:45:10 at +01 is 12:45:10 UTC; below, -05:30 is -19800 seconds, that is 5.5 × 3600.
    EXPECT_EQ(zoned.toUTC().time(), QTime(12, 45, 10));
    EXPECT_EQ(DateTimeFromDbText(QStringLiteral("2024-03-05 13:45:10-05:30")).offsetFromUtc(), -19800);
    EXPECT_FALSE(DateTimeFromDbText(QStringLiteral("infinity")).isValid());
    // An impossible calendar date gives an invalid QDateTime, with no rollover into March.
    EXPECT_FALSE(DateTimeFromDbText(QStringLiteral("2024-02-30")).isValid());
}

TEST(DbDateTimeText, WritesMillisecondsOnlyWhenPresent)
{
    EXPECT_EQ(DateTimeToDbText(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3))), QStringLiteral("2024-03-05 01:02:03"));
    // The fraction is written only when non-zero, always as three digits, so 45 ms becomes ".045".
    EXPECT_EQ(DateTimeToDbText(QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3, 45))), QStringLiteral("2024-03-05 01:02:03.045"));
}

}  // namespace
}  // namespace quillmar
