/*
 * Checks the text and file helpers in FileUtil: reading a file's first lines, its last lines and a
 * sample of it; the size text; the size and time stamp; reading and writing whole text files;
 * CheckWritable; cutting extensions; and ForceDirectories. Text that these helpers return joins
 * its lines with CR LF, whatever breaks the file itself uses. The helpers at the top build fixture
 * bytes and the matching expected text.
 */
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

QByteArray Encode(const QString& text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding).encode(text);
}

// Numbered lines "line 1" ... "line n", each ended by LF.
QByteArray NumberedLines(int n)
{
    QByteArray bytes;
    for (int i = 1; i <= n; ++i)
        bytes += "line " + QByteArray::number(i) + '\n';
    return bytes;
}

QString NumberedText(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u"\r\n"_qs);
}

// Resizing an empty file sets its length without writing any bytes, so the multi-gigabyte cases
// cost no writes. It throws rather than using ASSERT_TRUE because gtest's ASSERT macros can only
// be used in functions that return void.
QString SparseFile(const test::TempDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        throw std::runtime_error("cannot size fixture file");
    return path;
}

}  // namespace

// The fixture's third line is a single space, so after right trimming it is an empty line that
// still counts. Asking for 10 lines therefore gives 4, and asking FirstLinesText for 3 ends with a
// CR LF after which the third, empty line follows.
TEST(FileUtilTest, FirstLinesAreTrimmedOnTheRightInTheGivenEncoding)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("f.txt"),
        Encode(u"  {\"a\": 1}  \r\n\t\"b\"\t\n \nlast"_qs, QStringConverter::Utf16LE));
    EXPECT_EQ(ReadFirstLines(path, 2, u"Unicode"_qs), (QStringList{u"  {\"a\": 1}"_qs, u"\t\"b\""_qs}));
    EXPECT_EQ(ReadFirstLines(path, 10, u"Unicode"_qs).size(), 4);
    // Without a mark the 16-bit text is only found by DetectEncoding.
    EXPECT_EQ(FirstLinesText(path, 3), u"  {\"a\": 1}\r\n\t\"b\"\r\n"_qs);
}

TEST(FileUtilTest, FirstLineUsesTheByteOrderMark)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("f.json"),
        QByteArray("\xFE\xFF") + Encode(u"[1,\n2]"_qs, QStringConverter::Utf16BE));
    // The mark chooses the decoding but is not removed: the first line begins with U+FEFF. A
    // missing file raises an error here, unlike DetectEncoding.
    EXPECT_EQ(ReadFirstLine(path), u"\uFEFF[1,"_qs);
    EXPECT_THROW(ReadFirstLine(dir.FilePath(QStringLiteral("missing.json"))), EInOutError);
}

// The text stops at the first zero byte, so "c" and "d" are dropped. In the big file, "first\n" is
// 6 bytes, the filler 1048576 and "\nlast" 5, which makes 1048587 bytes. The last megabyte
// therefore starts 11 bytes in, 5 bytes into the filler. The line cut at that point is kept with
// 1048571 x's, while "first" is not read at all.
TEST(FileUtilTest, LastLinesComeFromTheLastMegabyteUpToAZeroByte)
{
    test::TempDir dir;
    const QString lines = dir.WriteFile(QStringLiteral("lines.txt"), NumberedLines(4));
    EXPECT_EQ(LastLinesText(lines, 2), NumberedText(3, 4));
    EXPECT_EQ(LastLinesText(lines, 10), NumberedText(1, 4));

    const QString zero = dir.WriteFile(QStringLiteral("zero.txt"), QByteArray("a\r\nb\0c\nd", 8));
    EXPECT_EQ(LastLinesText(zero, 5), u"a\r\nb"_qs);

    const QByteArray filler(1048576, 'x');
    const QString big = dir.WriteFile(QStringLiteral("big.txt"), "first\n" + filler + "\nlast");
    const QString tail = LastLinesText(big, 5);
    EXPECT_EQ(tail, QString(1048576 - 5, u'x') + u"\r\nlast"_qs);
}

// The tail is read back from the end only as far as its last lines need;
// these lines reach past the first pieces read, so a partly read line or
// a line break cut in two must not show.
TEST(FileUtilTest, LastLinesAreWholeHoweverFarBackTheyStart)
{
    const QByteArray wideLine(50000, 'w');
    // The file is 6 + 65529 + 6 = 65541 bytes, so the last 65536 bytes start at offset 5. That is
    // the LF of the CR LF after "head", whose CR lies just outside.
    const QByteArray beforeCut(65529, 'y');  // its CR LF straddles the last 64 KiB's start
    struct Case {
        const char* name;
        QByteArray bytes;
        int n;
        QString expected;
    };
    // In the wide lines case, a break that ends the file closes the last line and does not add an
    // empty one. With the split CR LF, three lines must give "head" and not an empty line made
    // from the lone LF. In the zero byte case, the zero lies 200000 bytes before the end, yet the
    // tail is taken from the text before it.
    const Case cases[] = {
        {"wide lines", "a\n" + wideLine + "\nb" + wideLine + "\nc" + wideLine + '\n', 3,
         u"w"_qs.repeated(50000) + u"\r\nb"_qs + u"w"_qs.repeated(50000) + u"\r\nc"_qs + u"w"_qs.repeated(50000)},
        {"CR LF at the cut, all lines", "head\r\n" + beforeCut + "\r\nlast", 3,
         u"head\r\n"_qs + QString(65529, u'y') + u"\r\nlast"_qs},
        {"CR LF at the cut, fewer lines", "head\r\n" + beforeCut + "\r\nlast", 2, QString(65529, u'y') + u"\r\nlast"_qs},
        {"zero byte far from the end", NumberedLines(4) + '\0' + QByteArray(200000, 'q') + "\nend", 2,
         NumberedText(3, 4)},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        const QString path = dir.WriteFile(QStringLiteral("tail.txt"), c.bytes);
        EXPECT_EQ(LastLinesText(path, c.n), c.expected) << c.name;
    }
}

TEST(FileUtilTest, FileSampleShowsHeadHeadAndTailOrEverything)
{
    test::TempDir dir;
    // The marker that FileSample puts between the head and the tail, or after the head when there
    // is no tail.
    const QString elision = u"\r\n\r\n...\r\n\r\n\r\n"_qs;

    // Exactly 100000 characters come back whole. One more character cuts the text at 100000 and
    // adds the marker, and the "z" line after it is not shown.
    const QString wide = dir.WriteFile(QStringLiteral("wide.json"), QByteArray(100001, 'w') + "\nz");
    EXPECT_EQ(FileSample(wide, 2), QString(100000, u'w') + elision);

    const QString justUnder = dir.WriteFile(QStringLiteral("under.json"), QByteArray(100000, 'u'));
    EXPECT_EQ(FileSample(justUnder, 1), QString(100000, u'u'));

    const QString many = dir.WriteFile(QStringLiteral("many.json"), NumberedLines(150));
    // With 150 lines the sample is the first 80 lines, the marker and the last 20 (131 to 150).
    // With a count of 100, the first 100 lines come back without a marker, and the file's 101st
    // line is left out.
    EXPECT_EQ(FileSample(many, 150), NumberedText(1, 80) + elision + NumberedText(131, 150));

    const QString hundred = dir.WriteFile(QStringLiteral("hundred.json"), NumberedLines(101));
    EXPECT_EQ(FileSample(hundred, 100), NumberedText(1, 100));
}

TEST(FileUtilTest, FileSizeTextPicksTheUnit)
{
    struct Case {
        qint64 size;
        QString text;
    };
    // Below 1024 the size is a whole number of bytes. From 1024 up it is KB with three decimals,
    // and 1048575 / 1024 gives 1023.999. From 1048576 up it is MB, padded on the left to eight
    // characters. MB is the largest unit, so 5 GiB shows as 5120.000 MB.
    const Case cases[] = {
        {0, u"0 Bytes"_qs},
        {1023, u"1023 Bytes"_qs},
        {1024, u"1.000 KB"_qs},
        {1536, u"1.500 KB"_qs},
        {1048575, u"1023.999 KB"_qs},
        {1048576, u"   1.000 MB"_qs},
        {1572864, u"   1.500 MB"_qs},
        {5368709120, u"5120.000 MB"_qs},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FileSizeText(SparseFile(dir, QStringLiteral("sized"), c.size)), c.text);
    }
}

TEST(FileUtilTest, FileSizeAndTime)
{
    test::TempDir dir;
    // A missing file gives -1 and an invalid date and time rather than raising. 5368709121 is
    // beyond 32 bits, so the size must be carried as 64-bit.
    EXPECT_EQ(GetFileSize(dir.FilePath(QStringLiteral("missing"))), -1);
    EXPECT_FALSE(GetFileDateTime(dir.FilePath(QStringLiteral("missing"))).isValid());
    // Beyond 32 bits: source files of several gigabytes are expected.
    EXPECT_EQ(GetFileSize(SparseFile(dir, QStringLiteral("huge"), 5368709121)), 5368709121);

    const QString path = dir.WriteFile(QStringLiteral("dated"), "x");
    const QDateTime when(QDate(2021, 3, 4), QTime(5, 6, 7));
    {
        QFile file(path);
        // Append mode opens the file without truncating it, so setting the time leaves the content
        // unchanged. The time read back must equal the one set and be in local time.
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(GetFileDateTime(path), when);
    EXPECT_EQ(GetFileDateTime(path).timeSpec(), Qt::LocalTime);
}

TEST(FileUtilTest, ReadTextFileHonoursTheMarkAndJoinsLinesWithCrLf)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QString text = u"\u00E9a\nb\r\n\u20AC"_qs;
    // Each marked case puts its mark in front of the encoded text. The last case has no mark and
    // must be decoded with the system code page. A lone LF and a CR LF both come back as CR LF,
    // and no break is added after the last line.
    const Case cases[] = {
        {"utf8 bom", QByteArray("\xEF\xBB\xBF") + Encode(text, QStringConverter::Utf8)},
        {"utf16le bom", QByteArray("\xFF\xFE") + Encode(text, QStringConverter::Utf16LE)},
        {"utf16be bom", QByteArray("\xFE\xFF") + Encode(text, QStringConverter::Utf16BE)},
        {"system code page", Encode(text, QStringConverter::System)},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadTextFile(dir.WriteFile(QStringLiteral("f.txt"), c.bytes)), u"\u00E9a\r\nb\r\n\u20AC"_qs);
    }
    EXPECT_THROW(ReadTextFile(dir.FilePath(QStringLiteral("missing"))), EInOutError);
}

TEST(FileUtilTest, WriteTextFileEndsEveryLineWithCrLfAndOverwrites)
{
    test::TempDir dir;
    dir.WriteFile(QStringLiteral("out.txt"), QByteArray(100, 'o'));
    const QString path = dir.FilePath(QStringLiteral("out.txt"));

    // The file is written in the system code page, and a CR LF is added after the last line even
    // when the text has no final break. The 100 'o' bytes written first must be gone, so the old
    // content is replaced and not kept.
    WriteTextFile(u"a\nb\r\n\u00E9"_qs, path);
    EXPECT_EQ(dir.ReadFile(QStringLiteral("out.txt")),
              "a\r\nb\r\n" + Encode(u"\u00E9"_qs, QStringConverter::System) + "\r\n");
    EXPECT_EQ(ReadTextFile(path), u"a\r\nb\r\n\u00E9"_qs);

    // A text that already ends with CR LF gets no extra empty line.
    WriteTextFile(u"one line\r\n"_qs, path);
    EXPECT_EQ(dir.ReadFile(QStringLiteral("out.txt")), QByteArray("one line\r\n"));

    EXPECT_THROW(WriteTextFile(u"x"_qs, dir.FilePath(QStringLiteral("no/such/folder/f.txt"))), EInOutError);
}

TEST(FileUtilTest, CheckWritableReportsInsteadOfRaising)
{
    test::TempDir dir;
    // Success is reported as an empty message and leaves a file holding one CR LF.
    EXPECT_EQ(CheckWritable(dir.FilePath(QStringLiteral("ok.log"))), QString());
    EXPECT_EQ(dir.ReadFile(QStringLiteral("ok.log")), QByteArray("\r\n"));

    // Failure is reported as a message that names the file, not as an exception, and no file is
    // left behind.
    const QString message = CheckWritable(dir.FilePath(QStringLiteral("no/such/folder/bad.log")));
    EXPECT_TRUE(message.contains(u"bad.log"_qs)) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.FilePath(QStringLiteral("no/such/folder/bad.log"))));
}

TEST(FileUtilTest, ExtensionsAreCutAtTheLastDotOfTheName)
{
    struct Case {
        QString path;
        QString withoutExt;  // FileNameWithoutExt
        QString removed;     // RemoveExt
    };
    // Only a dot in the last path component counts. "v1.2" is a folder, so "/data/v1.2/orders" has
    // no extension, and a trailing dot is removed like an empty extension.
    const Case cases[] = {
        {u"/data/in/orders.json"_qs, u"orders"_qs, u"/data/in/orders"_qs},
        {u"orders.2024.json"_qs, u"orders.2024"_qs, u"orders.2024"_qs},
        {u"data.jsonl.json"_qs, u"data.jsonl"_qs, u"data.jsonl"_qs},
        {u"/data/v1.2/orders"_qs, u"orders"_qs, u"/data/v1.2/orders"_qs},
        {u"README"_qs, u"README"_qs, u"README"_qs},
        {u"archive."_qs, u"archive"_qs, u"archive"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FileNameWithoutExt(c.path), c.withoutExt);
        EXPECT_EQ(RemoveExt(c.path), c.removed);
    }
}

TEST(FileUtilTest, ForceDirectoriesCreatesEveryLevel)
{
    test::TempDir dir;
    const QString nested = dir.FilePath(QStringLiteral("a/b/c"));
    EXPECT_TRUE(ForceDirectories(nested));
    EXPECT_TRUE(QFileInfo(nested).isDir());
    // A second call on an existing directory still succeeds. A path that runs through an existing
    // file, or an empty path, gives false.
    EXPECT_TRUE(ForceDirectories(nested));

    const QString file = dir.WriteFile(QStringLiteral("plain"), "x");
    EXPECT_FALSE(ForceDirectories(file + QStringLiteral("/sub")));
    EXPECT_FALSE(ForceDirectories(QString()));
}
