/*
 * Exercises the layout detector, the three record readers and the node cache against files written
 * into a temporary directory. Detector cases give a file's text and the expected answer to each
 * layout question. Reader tests step through records with HasNext and ReadNext, jump with MoveTo
 * and go back with Rewind, checking each record's text and line and the record count, which stays
 * unknown until the end of the file is found. The cache tests check that an unchanged file shares
 * one reader, that a new file date replaces it, that eviction follows order of addition, and that
 * a failing reader leaves no entry.
 */
#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "json/JsonFormatDetector.h"
#include "json/JsonNodeCache.h"
#include "json/JsonObjectReaderLines.h"
#include "json/JsonObjectReaderWhole.h"
#include "json/JsonParser.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace quillmar::test {
namespace {

// One detector case: OneLine and MultipleLine are the expected results of IsOneLineFormat and
// IsMultipleLineFormat, and both false means neither record layout, as for a single object or an
// array.
struct LayoutCase {
    const char* Name;
    const char* Text;
    bool OneLine;
    bool MultipleLine;
};

// GoogleTest finds this overload by argument lookup, so a failing case is printed by its name
// instead of as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.Name;
}

class JsonFormatDetectorTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    TempDir Dir;
};

TEST_P(JsonFormatDetectorTest, TellsTheLayoutFromTheFirstLines)
{
    const QString path = Dir.WriteFile(QStringLiteral("f.json"), GetParam().Text);
    const TJsonFormatDetector detector;
    // The two questions are asked separately of the same file; several cases answer false to both,
    // and none here expects true to both.
    EXPECT_EQ(detector.IsOneLineFormat(path), GetParam().OneLine);
    EXPECT_EQ(detector.IsMultipleLineFormat(path), GetParam().MultipleLine);
}

// The last argument names each instance after Name, so names must stay unique and usable as
// identifiers. Among these cases, an indented opening or closing brace makes both answers false,
// while commas, blank lines and comments between pretty objects do not.
INSTANTIATE_TEST_SUITE_P(
    Layouts, JsonFormatDetectorTest,
    ::testing::Values(
        LayoutCase{"FiveObjects", "{\"a\":1},\n{\"a\":2}\n{\"a\":3},\n{\"a\":4}\n{\"a\":5}\n", true, false},
        // Irregular lines after the first record do not decide the layout.
        LayoutCase{"EmptyThirdLine", "{\"a\":1}\n{\"a\":2}\n\n{\"a\":4}\n{\"a\":5}\n", true, false},
        LayoutCase{"NoteAfterARecord", "{\"a\":1}\n// note\n{\"a\":2}\n", true, false},
        LayoutCase{"TruncatedLastRecord", "{\"a\":1}\n{\"a\":2}\n{\"a\":", true, false},
        LayoutCase{"StrayText", "{\"a\":1}\nhello\n{\"a\":2}\n", true, false},
        LayoutCase{"BlankLinesFirst", "\n\n{\"a\":1}\n{\"a\":2}\n", true, false},
        LayoutCase{"BlankLineBeforePretty", "\n{\n  \"a\": 1\n}\n{\n  \"a\": 2\n}\n", false, true},
        // Only the first five objects are looked at.
        LayoutCase{"BadSixthLine", "{}\n{}\n{}\n{}\n{}\n[1]\n", true, false},
        LayoutCase{"CommentsBetween", "# head\n{\"a\":1}\n// x\n/* y */\n  {\"a\":2}  \n", true, false},
        // A single one-line object is a whole document.
        LayoutCase{"SingleObject", "{\"a\":1}\n", false, false},
        LayoutCase{"CommentsOnly", "# a\n// b\n", true, false},
        LayoutCase{"Pretty", "{\n  \"a\": 1\n}\n{\n  \"a\": 2\n}\n", false, true},
        LayoutCase{"PrettyWithCommaAndGap", "// c\n{\n  \"a\": 1\n},\n\n# x\n{\n  \"a\": 2\n}\n", false, true},
        LayoutCase{"OnePrettyObject", "{\n  \"a\": {\n  }\n}\n", false, false},
        LayoutCase{"IndentedOpening", "  {\n  \"a\": 1\n}\n{\n}\n", false, false},
        LayoutCase{"IndentedClosing", "{\n  \"a\": 1\n  }\n{\n}\n", false, false},
        LayoutCase{"Array", "[\n{\n  \"a\": 1\n},\n{\n  \"a\": 2\n}\n]\n", false, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.Name); });

// The UTF-8 byte order mark is put before two texts that answer true without it, and the same
// answers are expected with it.
TEST(JsonFormatDetectorBomTest, ByteOrderMarksDoNotHideTheLayout)
{
    TempDir dir;
    const QByteArray oneLine = "{\"a\":1}\n{\"a\":2}\n";
    const QByteArray pretty = "{\n  \"a\": 1\n}\n{\n  \"a\": 2\n}\n";
    const TJsonFormatDetector detector;
    EXPECT_TRUE(detector.IsOneLineFormat(dir.WriteFile("a.json", "\xEF\xBB\xBF" + oneLine)));
    EXPECT_TRUE(detector.IsMultipleLineFormat(dir.WriteFile("b.json", "\xEF\xBB\xBF" + pretty)));
}

class JsonObjectReaderTest : public ::testing::Test {
protected:
    // Count is incremented before use, so the files are r1.json, r2.json and so on, and a test
    // writing several files never overwrites an earlier one.
    QString Write(const QByteArray& text) { return Dir.WriteFile(QStringLiteral("r%1.json").arg(++Count), text); }

    TempDir Dir;
    int Count = 0;
};

TEST_F(JsonObjectReaderTest, OneLineReaderSkipsBlankAndCommentLines)
{
    TOneLineJsonObjectReader reader(Write("# a\n// header\n  # b\n{\"n\": 1}\n// c\n\n{\"n\": 2}\n\n"));
    // Only the lines before the first record are counted: the three comment lines.
    EXPECT_EQ(reader.SkippedLines(), 3);
    // Not counted ahead: the file is read once, by the records.
    EXPECT_EQ(reader.RecordCount(), TJsonObjectReader::UnknownRecordCount);
    EXPECT_TRUE(reader.IsLineBased());
    // The constructor has already read the first record, so Root and Text are set before any
    // ReadNext; Text is the line without its line feed.
    EXPECT_EQ(TJsonRef(reader.Root()).Items(u"n").AsString(), "1");
    EXPECT_EQ(reader.Text(), "{\"n\": 1}");
    // RecordIndex is 1 on the first record and 0 after Rewind, whereas MoveTo below takes a
    // zero-based position.
    EXPECT_EQ(reader.RecordIndex(), 1);
    EXPECT_EQ(reader.CurrentLine(), 4);
    EXPECT_TRUE(reader.HasNext());
    reader.ReadNext();
    EXPECT_EQ(reader.Text(), "{\"n\": 2}");
    EXPECT_EQ(reader.CurrentLine(), 7);
    // The end is found: the count is exact now.
    EXPECT_FALSE(reader.HasNext());
    EXPECT_EQ(reader.RecordCount(), 2);
    // Position 1 is the second record; position 2 is past the last, so MoveTo answers false.
    EXPECT_TRUE(reader.MoveTo(1));
    EXPECT_EQ(reader.Text(), "{\"n\": 2}");
    EXPECT_FALSE(reader.MoveTo(2));
    // After Rewind no record is current until one is read, hence the empty text.
    reader.Rewind();
    EXPECT_EQ(reader.RecordIndex(), 0);
    EXPECT_EQ(reader.Text(), "");
}

TEST_F(JsonObjectReaderTest, OneLineReaderRefusesAMalformedFirstRecord)
{
    const QString path = Write("{\"a\": }\n{\"a\": 1}\n");
    try {
        // The constructor parses the first record, so its error comes from construction and the
        // valid second record is never reached.
        TOneLineJsonObjectReader reader(path);
        FAIL() << "no error";
    } catch (const EdwsJSONParseError& error) {
        // Only the start of the message is fixed; the position that follows is not checked here.
        EXPECT_TRUE(error.Message().startsWith("Missing element value")) << error.Message().toStdString();
    }
}

QByteArray PrettyObject(int lines, int value)
{
    // An object of the given number of lines (at least 3).
    QByteArray text = "{\n  \"v\": " + QByteArray::number(value);
    for (int i = 3; i < lines; ++i)
        text += ",\n  \"p" + QByteArray::number(i) + "\": 0";
    return text + "\n}\n";
}

TEST_F(JsonObjectReaderTest, MultipleLineCountIsExactAtTheEndWhateverTheFirstObjectsLength)
{
    // Each list gives the line counts of the file's objects in order: the first is shorter than,
    // longer than or as long as the rest, or followed by many short ones.
    const std::vector<int> cases[] = {{5, 5, 7}, {5, 7, 7}, {3, 3}, {4, 3, 3, 3}, {9, 3, 3, 3, 3, 3, 3}, {3, 9, 9}};
    for (const std::vector<int>& sizes : cases) {
        QByteArray text;
        for (size_t i = 0; i < sizes.size(); ++i)
            text += PrettyObject(sizes[i], static_cast<int>(i));
        TMultipleLineJsonObjectReader reader(Write(text));
        EXPECT_EQ(reader.RecordCount(), TJsonObjectReader::UnknownRecordCount) << text.toStdString();
        EXPECT_EQ(reader.ObjectLines(), sizes[0]);
        for (size_t i = 1; i < sizes.size(); ++i) {
            ASSERT_TRUE(reader.HasNext());
            reader.ReadNext();
            // Each Text is parsed on its own; "v" equal to the position shows that each ReadNext
            // handed out the next whole object, none merged or skipped.
            EXPECT_EQ(TJsonRef(ParseString(reader.Text())).Items(u"v").AsString(), QString::number(i));
        }
        EXPECT_FALSE(reader.HasNext());
        EXPECT_EQ(reader.RecordCount(), static_cast<int>(sizes.size())) << text.toStdString();
        // Known from then on, also after a rewind.
        reader.Rewind();
        EXPECT_EQ(reader.RecordCount(), static_cast<int>(sizes.size()));
    }
}

TEST_F(JsonObjectReaderTest, MultipleLineReaderHandsOutOneObjectAtATime)
{
    TMultipleLineJsonObjectReader reader(Write("{\n  \"v\": 1\n},\n\n// between\n{\n  \"v\": 2\n}\n"));
    // Text is rebuilt with "\r\n" line ends and keeps the comma after the closing brace, but not
    // the blank and comment lines after it.
    EXPECT_EQ(reader.Text(), "{\r\n  \"v\": 1\r\n},\r\n");
    // The second object's opening line, read while finding the end of the first, is expected to be
    // held as pending.
    EXPECT_EQ(reader.PendingLine(), "{");
    EXPECT_EQ(TJsonRef(reader.Root()).Items(u"v").AsString(), "1");
    reader.ReadNext();
    EXPECT_EQ(reader.Text(), "{\r\n  \"v\": 2\r\n}\r\n");
    EXPECT_EQ(reader.ObjectLines(), 3);
    EXPECT_EQ(reader.CurrentLine(), 6);
    EXPECT_FALSE(reader.HasNext());
    EXPECT_TRUE(reader.MoveTo(1));
    EXPECT_EQ(reader.Text(), "{\r\n  \"v\": 2\r\n}\r\n");
    EXPECT_FALSE(reader.MoveTo(2));
}

TEST_F(JsonObjectReaderTest, MultipleLineReaderKeepsTheLinesThatFollowAClosingLine)
{
    // A nested object closed unindented goes on; stray text stays in the
    // record, whose parse then fails instead of losing it.
    TMultipleLineJsonObjectReader reader(Write("{\n\"a\": {\n\"b\": 1\n}\n}\n{\n  \"v\": 3\n}\nstray\n{\n}\n"));
    EXPECT_EQ(reader.Root()->ToString(), "{\"a\":{\"b\":1}}");
    reader.ReadNext();
    EXPECT_EQ(reader.Text(), "{\r\n  \"v\": 3\r\n}\r\nstray\r\n");
    EXPECT_EQ(reader.CurrentLine(), 6);
    // With TTextAfterValue::Refused the stray line makes the parse throw; the default mode keeps
    // the first value and ignores the rest.
    EXPECT_THROW(ParseString(reader.Text(), TTextAfterValue::Refused), EdwsJSONParseError);
    reader.ReadNext();
    EXPECT_EQ(reader.Text(), "{\r\n}\r\n");
    // Reading the last record reached the end of the file, so the count is exact without a call to
    // HasNext.
    EXPECT_EQ(reader.RecordCount(), 3);
}

TEST_F(JsonObjectReaderTest, CreateForFileChoosesTheLayout)
{
    auto oneLine = TJsonObjectReader::CreateForFile(Write("{\"a\":1}\n{\"a\":2}\n"));
    EXPECT_NE(dynamic_cast<TOneLineJsonObjectReader*>(oneLine.get()), nullptr);
    auto pretty = TJsonObjectReader::CreateForFile(Write("{\n\"a\":1\n}\n{\n\"a\":2\n}\n"));
    EXPECT_NE(dynamic_cast<TMultipleLineJsonObjectReader*>(pretty.get()), nullptr);
    // A single one-line object is neither layout, so the whole-document reader is chosen.
    auto single = TJsonObjectReader::CreateForFile(Write("{\"a\":1}\n"));
    ASSERT_NE(dynamic_cast<TWholeJsonObjectReader*>(single.get()), nullptr);
    EXPECT_EQ(single->RecordCount(), 1);
    EXPECT_EQ(single->CurrentLine(), 1);
    EXPECT_FALSE(single->IsLineBased());
    EXPECT_EQ(single->Root()->ToString(), "{\"a\":1}");
}

TEST_F(JsonObjectReaderTest, WholeReaderRefusesTextAfterTheDocumentNamingItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{\"a\": 1\n}\nmore text", "at line 3, col 1 (offset 10)"},
        {"{\"a\": 1\n}\n{\"b\": 2}", "at line 3, col 1 (offset 10)"},
        {"[\n{\"a\": 1}\n]\n// fine\n/* fine */\n# fine\n{\"b\": 2}\n", "at line 7, col 1 (offset 39)"},
    };
    for (const auto& [text, position] : cases) {
        const QString path = Write(text);
        // The reader is built inside the lambda so its constructor's exception is caught there;
        // the message names the file in quotes before the reason and position.
        EXPECT_EQ(test::MessageOf([&] { TWholeJsonObjectReader reader(path); }),
                  "File \"" + path + "\": Unexpected text after the end of the JSON value, " + QString::fromLatin1(position))
            << text;
    }
    // Blanks and comments after the document are fine.
    TWholeJsonObjectReader passes(Write("{\"a\": 1\n}\n\n// end\n/* end */\n# end\n  \n"));
    EXPECT_EQ(passes.Root()->ToString(), "{\"a\":1}");
}

TEST_F(JsonObjectReaderTest, WholeReaderRepairsTextAfterAFailedParse)
{
    // Each text fails a plain parse, through a call wrapper, an assignment before the value, or
    // "#" lines the parser refuses as a value start, and the reader is expected to recover the
    // value inside.
    const std::pair<const char*, const char*> cases[] = {
        {"data([{\"a\": 1}])", "[{\"a\":1}]"},
        {"var x = {\"a\": [1]}", "{\"a\":[1]}"},
        {"# one\n# two\n{\"a\": 2}", "{\"a\":2}"},
    };
    for (const auto& [text, expected] : cases) {
        TWholeJsonObjectReader reader(Write(text));
        ASSERT_NE(reader.Root(), nullptr) << text;
        EXPECT_EQ(reader.Root()->ToString(), expected);
    }
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("ParseFile Exception: "));
}

TEST_F(JsonObjectReaderTest, WholeReaderRaisesTheSecondParseError)
{
    const QString path = Write("{\n\"a\": }");
    QString expected;
    try {
        // The expected message comes from the same text with "\r\n" line ends, so the reader must
        // raise its second parse's error, with that text's positions and no file name added.
        ParseString(QStringLiteral("{\r\n\"a\": }"));
    } catch (const EdwsJSONParseError& error) {
        expected = error.Message();
    }
    // Without this, an empty expected message could match an empty one and prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(test::MessageOf<EdwsJSONParseError>([&] { TWholeJsonObjectReader reader(path); }), expected);
}

TEST_F(JsonObjectReaderTest, WholeReaderOfATextWithoutValueHasNoRoot)
{
    // Whitespace only: no value and a null Root, yet the reader still counts one record.
    TWholeJsonObjectReader reader(Write("  \n\n  "));
    EXPECT_EQ(reader.Root(), nullptr);
    EXPECT_EQ(reader.RecordCount(), 1);
}

class JsonNodeCacheTest : public JsonObjectReaderTest {
protected:
    // Moves the modification time two minutes past now, clear of the time the file was just
    // written; setFileTime acts on an open file, hence the open.
    static void Touch(const QString& path, int secondsLater)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                                     QFileDevice::FileModificationTime));
    }
};

TEST_F(JsonNodeCacheTest, SharesOneReaderPerUnchangedFile)
{
    const QString path = Write("{\"a\":1}\n{\"a\":2}\n");
    const auto first = TJsonNodeCache::ReaderForFile(path);
    EXPECT_TRUE(TJsonNodeCache::IsCached(path));
    EXPECT_EQ(TJsonNodeCache::ReaderForFile(path), first);
    // A new date makes a new reader; the old one lives on while held.
    Touch(path, 120);
    // The stored date no longer matches the file's, so the entry no longer counts as cached.
    EXPECT_FALSE(TJsonNodeCache::IsCached(path));
    const auto second = TJsonNodeCache::ReaderForFile(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(TJsonNodeCache::Get(path), second);
    // The old reader still answers through the pointer held here, though the cache now holds the
    // new one.
    EXPECT_EQ(TJsonRef(first->Root()).Items(u"a").AsString(), "1");
}

TEST_F(JsonNodeCacheTest, EvictsTheFirstFileAddedOnceFull)
{
    QStringList files;
    for (int i = 0; i < TJsonNodeCache::MaxFiles; ++i) {
        files.append(Write("{\"i\": " + QByteArray::number(i) + "}"));
        TJsonNodeCache::ReaderForFile(files.last());
    }
    // A replaced reader keeps its entry's place: the first file stays oldest.
    Touch(files.first(), 120);
    TJsonNodeCache::ReaderForFile(files.first());
    for (const QString& file : files)
        EXPECT_TRUE(TJsonNodeCache::IsCached(file));

    const QString extra = Write("{\"i\": 99}");
    // One file more than fits removes the first one added, although it was read most recently,
    // while the second file stays.
    TJsonNodeCache::ReaderForFile(extra);
    EXPECT_FALSE(TJsonNodeCache::IsCached(files.first()));
    EXPECT_EQ(TJsonNodeCache::Get(files.first()), nullptr);
    EXPECT_TRUE(TJsonNodeCache::IsCached(files[1]));
    EXPECT_TRUE(TJsonNodeCache::IsCached(extra));
}

TEST_F(JsonNodeCacheTest, DoesNotKeepAReaderThatFailed)
{
    const QString path = Write("{\"a\": x}\n{\"a\": 1}\n");
    EXPECT_THROW(TJsonNodeCache::ReaderForFile(path), EdwsJSONParseError);
    // The exception passes through ReaderForFile and no entry is left behind.
    EXPECT_FALSE(TJsonNodeCache::IsCached(path));
    EXPECT_EQ(TJsonNodeCache::Get(path), nullptr);
}

}  // namespace
}  // namespace quillmar::test
