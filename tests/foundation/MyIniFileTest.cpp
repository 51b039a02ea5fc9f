/*
 * Checks TMyIniFile, which reads and writes INI-style files. Section and key names ignore case,
 * and values are trimmed and lose surrounding quotes. A write changes only the line it concerns,
 * so comments, blank lines and order stay, and the file keeps the encoding it was read in. Long
 * values are stored whole, and line breaks inside a value become spaces. A missing file reads as
 * empty and raises an error only when written.
 */
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

using quillmar::test::S;

TEST(MyIniFileTest, NamesIgnoreCaseAndValuesAreTrimmed)
{
    test::TempDir dir;
    // The fixture mixes CR LF and LF line ends, and puts spaces around a key and its value.
    const QString path = dir.WriteFile(S("s.jif"), "[Load]\r\n  DestTable = ORDERS \r\nQuoted=\"a b\"\r\n[TargetDB]\nUser=scott\n");
    const TMyIniFile ini(path);
    EXPECT_EQ(ini.ReadString(S("load"), S("DESTTABLE"), S("x")), S("ORDERS"));
    EXPECT_EQ(ini.ReadString(S("Load"), S("Quoted"), S("")), S("a b"));
    EXPECT_EQ(ini.ReadString(S("targetdb"), S("user"), S("")), S("scott"));
    EXPECT_EQ(ini.ReadString(S("Load"), S("Missing"), S("dflt")), S("dflt"));
    // Section names come back as spelled in the file and in file order.
    EXPECT_EQ(ini.ReadSections(), (QStringList{S("Load"), S("TargetDB")}));
    EXPECT_TRUE(ini.SectionExists(S("TARGETDB")));
    EXPECT_FALSE(ini.SectionExists(S("SourceDB")));
}

TEST(MyIniFileTest, WritesReplaceInPlaceAppendToSectionAndNeverRemove)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(S("s.jif"), "; kept comment\r\n[Load]\r\nA=1\r\nOld=keep\r\n\r\n[Other]\r\nX=9\r\n");
    TMyIniFile ini(path);
    ini.WriteString(S("LOAD"), S("a"), S("2"));
    ini.WriteString(S("Load"), S("New"), S("3"));
    ini.WriteInteger(S("Fresh"), S("N"), 42);

    // "a=2" replaces "A=1" on the same line, with the key spelled as just written. "New=3" goes
    // after the section's last key, before the blank line. The new section "[Fresh]" is added at
    // the end, and the comment line stays.
    EXPECT_EQ(dir.ReadFile(S("s.jif")),
              QByteArray("; kept comment\r\n[Load]\r\na=2\r\nOld=keep\r\nNew=3\r\n\r\n[Other]\r\nX=9\r\n[Fresh]\r\nN=42\r\n"));
    const TMyIniFile reread(path);
    EXPECT_EQ(reread.ReadInteger(S("fresh"), S("n"), 0), 42);
}

TEST(MyIniFileTest, IntegersAndFlags)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(S("c.ini"), "[S]\nFlag=-1\nZero=0\nBad=abc\nHex=$1F\n");
    const TMyIniFile ini(path);
    // -1 reads as true and 0 as false. A value that is not a number gives the default, a "$"
    // prefix reads as hex ($1F is 31), and a missing key gives the default.
    EXPECT_TRUE(ini.ReadBool(S("S"), S("Flag"), false));
    EXPECT_FALSE(ini.ReadBool(S("S"), S("Zero"), true));
    EXPECT_EQ(ini.ReadInteger(S("S"), S("Bad"), 7), 7);
    EXPECT_EQ(ini.ReadInteger(S("S"), S("Hex"), 0), 31);
    EXPECT_TRUE(ini.ReadBool(S("S"), S("Missing"), true));
}

TEST(MyIniFileTest, KeepsTheEncodingItWasReadIn)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray expectedAfterWrite;
    };
    const QString umlaut = S("Müller");
    // The UTF-16 text is 15 code units, so 30 bytes; adding "N=1\r\n" makes 20 units, so 40 bytes.
    // The counts leave out the literal's final zero unit. In every case the bytes after the write
    // must keep the original encoding and mark.
    const Case cases[] = {
        {"utf8", "[L]\r\nK=M\xC3\xBCller\r\n", "[L]\r\nK=M\xC3\xBCller\r\nN=1\r\n"},
        {"utf8bom", "\xEF\xBB\xBF[L]\r\nK=M\xC3\xBCller\r\n", "\xEF\xBB\xBF[L]\r\nK=M\xC3\xBCller\r\nN=1\r\n"},
        {"cp1252", "[L]\r\nK=M\xFCller\r\n", "[L]\r\nK=M\xFCller\r\nN=1\r\n"},
        {"utf16le", QByteArray("\xFF\xFE", 2) + QByteArray::fromRawData(reinterpret_cast<const char*>(u"[L]\r\nK=Müller\r\n"), 30),
         QByteArray("\xFF\xFE", 2) + QByteArray::fromRawData(reinterpret_cast<const char*>(u"[L]\r\nK=Müller\r\nN=1\r\n"), 40)},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.WriteFile(S(c.name), c.bytes);
        TMyIniFile ini(path);
        EXPECT_EQ(ini.ReadString(S("L"), S("K"), S("")), umlaut);
        ini.WriteString(S("L"), S("N"), S("1"));
        EXPECT_EQ(dir.ReadFile(S(c.name)), c.expectedAfterWrite);
    }
}

TEST(MyIniFileTest, LongValuesAndLineBreaksInValues)
{
    test::TempDir dir;
    const QString path = dir.FilePath(S("new.jif"));
    TMyIniFile ini(path);
    const QString longValue(700000, QLatin1Char('c'));
    ini.WriteString(S("Load"), S("Columns"), longValue);
    // A value must not be able to start a new section or key.
    ini.WriteString(S("Load"), S("Name"), S("x\r\n[TargetDB]\nPassword=p"));

    const TMyIniFile reread(path);
    EXPECT_EQ(reread.ReadString(S("Load"), S("Columns"), S("")), longValue);
    EXPECT_FALSE(reread.SectionExists(S("TargetDB")));
    // The CR LF becomes two spaces and the lone LF one. Because of that, "[TargetDB]" stays inside
    // the value and no section of that name exists after reading back.
    EXPECT_EQ(reread.ReadString(S("Load"), S("Name"), S("")), S("x  [TargetDB] Password=p"));
}

TEST(MyIniFileTest, MissingFileReadsDefaultsAndUnwritableFileRaises)
{
    test::TempDir dir;
    // The folder does not exist, so reads give the defaults and no sections, and only the write
    // raises EInOutError.
    TMyIniFile missing(dir.FilePath(S("no/folder/s.jif")));
    EXPECT_EQ(missing.ReadString(S("Load"), S("K"), S("d")), S("d"));
    EXPECT_TRUE(missing.ReadSections().isEmpty());
    EXPECT_THROW(missing.WriteString(S("Load"), S("K"), S("v")), EInOutError);
}

TEST(MyIniFileTest, SectionValuesKeepFileOrder)
{
    test::TempDir dir;
    const QString path = dir.WriteFile(S("s.ini"), "[TargetDB]\nServer=db1\nUser=scott\nnot a key\n[Next]\nServer=db2\n");
    // The section is found regardless of case. The line without '=' is skipped, and reading stops
    // at the next section, so db2 is not included.
    const auto values = TMyIniFile(path).ReadSectionValues(S("targetdb"));
    EXPECT_EQ(values.ToLines(), (QStringList{S("Server=db1"), S("User=scott")}));
}
