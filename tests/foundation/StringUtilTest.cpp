#include "foundation/StringUtil.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

TEST(StringUtilTest, SplitKeepsEveryPieceOfTheTrimmedText)
{
    struct Case {
        QString text;
        QString delimiter;
        QStringList pieces;
    };
    const Case cases[] = {
        {u"a|b|"_qs, u"|"_qs, {u"a"_qs, u"b"_qs, QString()}},
        {QString(), u"|"_qs, {QString()}},
        {u"  a | b  "_qs, u"|"_qs, {u"a "_qs, u" b"_qs}},
        {u"|a"_qs, u"|"_qs, {QString(), u"a"_qs}},
        {u"a::b::c"_qs, u"::"_qs, {u"a"_qs, u"b"_qs, u"c"_qs}},
        {u"aAb"_qs, u"a"_qs, {QString(), u"Ab"_qs}},
        {u"abc"_qs, QString(), {u"abc"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + c.delimiter.toStdString());
        QStringList list{u"left over"_qs};
        Split(c.text, c.delimiter, list);
        EXPECT_EQ(list, c.pieces);
    }
}

TEST(StringUtilTest, TextAfterBeforeAndBetweenUseTheFirstOccurrence)
{
    EXPECT_EQ(TextAfter(u"key=value=more"_qs, u"="_qs), u"value=more"_qs);
    EXPECT_EQ(TextBefore(u"key=value=more"_qs, u"="_qs), u"key"_qs);
    EXPECT_EQ(TextAfter(u"key"_qs, u"="_qs), QString());
    EXPECT_EQ(TextBefore(u"key"_qs, u"="_qs), QString());
    EXPECT_EQ(TextAfter(u"aXb"_qs, u"x"_qs), QString());
    EXPECT_EQ(TextBefore(u"abc"_qs, QString()), QString());
    EXPECT_EQ(TextBetween(u"ISODate(\"2020\") x)"_qs, u"ISODate("_qs, u")"_qs), u"\"2020\""_qs);
    EXPECT_EQ(TextBetween(u"no start)"_qs, u"("_qs, u")"_qs), QString());
    EXPECT_EQ(TextBetween(u"(no end"_qs, u"("_qs, u")"_qs), QString());
}

TEST(StringUtilTest, CountOfCountsNonOverlappingOccurrences)
{
    EXPECT_EQ(CountOf(u"aa"_qs, u"aaaa"_qs), 2);
    EXPECT_EQ(CountOf(u"aa"_qs, u"aaa"_qs), 1);
    EXPECT_EQ(CountOf(u"|"_qs, u"a|b|c"_qs), 2);
    EXPECT_EQ(CountOf(u"A"_qs, u"aaa"_qs), 0);
    EXPECT_EQ(CountOf(QString(), u"aaa"_qs), 0);
}

TEST(StringUtilTest, LastOccurrenceOfACharacter)
{
    EXPECT_EQ(LastIndexOf(u'.', u"a.b.c"_qs), 4);
    EXPECT_EQ(LastIndexOf(u'a', u"a"_qs), 1);
    EXPECT_EQ(LastIndexOf(u'.', u"abc"_qs), -1);
    EXPECT_EQ(TextAfterLast(u"a.b.c"_qs, u'.'), u"c"_qs);
    EXPECT_EQ(TextAfterLast(u"a.b."_qs, u'.'), QString());
    EXPECT_EQ(TextAfterLast(u"abc"_qs, u'.'), QString());
}

TEST(StringUtilTest, SmallTextEdits)
{
    EXPECT_EQ(PadLeft(u"7"_qs, 3, u'0'), u"007"_qs);
    EXPECT_EQ(PadLeft(u"1234"_qs, 3, u'0'), u"1234"_qs);
    EXPECT_EQ(LineBreaksToBlanks(u"a\r\nb\nc\rd"_qs), u"a  b c d"_qs);
    EXPECT_EQ(DropRight(u"abc"_qs, 1), u"ab"_qs);
    EXPECT_EQ(DropRight(u"abc"_qs, 5), QString());
    EXPECT_EQ(DropRight(u"abc"_qs, 0), u"abc"_qs);
    EXPECT_EQ(BytesToHex(QByteArray("\x00\x0A\xFF", 3)), u"000AFF"_qs);
    EXPECT_EQ(BytesToHex(QByteArray()), QString());
}

TEST(StringUtilTest, TrimRemovesControlCharactersAndBlanks)
{
    EXPECT_EQ(Trim(u"\t\x01 a b \r\n"_qs), u"a b"_qs);
    EXPECT_EQ(TrimRight(u"  a \t"_qs), u"  a"_qs);
    EXPECT_EQ(Trim(u" \t "_qs), QString());
    // U+FEFF is no blank.
    EXPECT_EQ(Trim(u"\uFEFF["_qs), u"\uFEFF["_qs);
}

TEST(StringUtilTest, SplitLinesAtEveryKindOfLineBreak)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QString(), {}},
        {u"\n"_qs, {QString()}},
        {u"a"_qs, {u"a"_qs}},
        {u"a\n"_qs, {u"a"_qs}},
        {u"a\r\nb"_qs, {u"a"_qs, u"b"_qs}},
        {u"a\rb\r"_qs, {u"a"_qs, u"b"_qs}},
        {u"a\n\r\nb\n\n"_qs, {u"a"_qs, QString(), u"b"_qs, QString()}},
        {u"a\n\rb"_qs, {u"a"_qs, QString(), u"b"_qs}},
        {u"\r\r\n\n"_qs, {QString(), QString(), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SplitLines(c.text), c.lines);
    }
}
