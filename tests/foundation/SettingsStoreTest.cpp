#include "foundation/AppFolders.h"
#include "foundation/Config.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "foundation/UserRegistry.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { TConfig::Reset(); }
    void TearDown() override { TConfig::Reset(); }
    test::TempDir dir;
};

}  // namespace

TEST_F(ConfigTest, MissingFileLeavesDefaults)
{
    TConfig::ReadConfig(dir.FilePath(S("config.ini")));
    EXPECT_TRUE(TConfig::DefaultFieldType().isEmpty());
    EXPECT_EQ(TConfig::ReadBuffer(), 50);
    EXPECT_TRUE(TConfig::NlsDateLanguage().isEmpty());
}

TEST_F(ConfigTest, ReadBufferFallsBackToUnloadAndIsKeptInRange)
{
    struct Case {
        const char* text;
        int expected;
    } const cases[] = {
        {"[DBRead]\nReadBuffer=50\n[Unload]\nReadBuffer=200\n", 200},
        {"[Unload]\nReadBuffer=300\n", 300},
        {"[DBRead]\nReadBuffer=120\n[Unload]\nReadBuffer=200\n", 120},
        {"[DBRead]\nReadBuffer=0\n", 50},
        {"[DBRead]\nReadBuffer=70000\n", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TConfig::Reset();
        TConfig::ReadConfig(dir.WriteFile(S("config.ini"), c.text));
        EXPECT_EQ(TConfig::ReadBuffer(), c.expected);
    }
}

TEST_F(ConfigTest, OracleArraySizeIsReadAndKeptInRange)
{
    struct Case {
        const char* text;
        int expected;
    } const cases[] = {
        {"", 1000},
        {"[Oracle]\nArraySize=250\n", 250},
        {"[Oracle]\nArraySize=0\n", 1000},
        {"[Oracle]\nArraySize=70000\n", 1000},
        {"[Oracle]\nArraySize=many\n", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TConfig::Reset();
        TConfig::ReadConfig(dir.WriteFile(S("config.ini"), c.text));
        EXPECT_EQ(TConfig::OracleArraySize(), c.expected);
    }
}

TEST_F(ConfigTest, DateLanguageReadFromLoadIsSavedUnderOracle)
{
    const QString path = dir.WriteFile(S("config.ini"), "[DBImport]\nDefaultFieldType=VARCHAR2(400)\n[Load]\nNLS_DATE_LANGUAGE=GERMAN\n");
    TConfig::ReadConfig(path);
    EXPECT_EQ(TConfig::DefaultFieldType(), S("VARCHAR2(400)"));
    EXPECT_EQ(TConfig::NlsDateLanguage(), S("GERMAN"));

    TConfig::SetNlsDateLanguage(path, TConfig::NlsDateLanguage());
    EXPECT_EQ(TMyIniFile(path).ReadString(S("Oracle"), S("NLS_DATE_LANGUAGE"), S("")), S("GERMAN"));
}

TEST(AppFoldersTest, DataFolderLivesUnderTheTestHomeAndIsCreated)
{
    const QString folder = DataFolder();
    EXPECT_TRUE(folder.startsWith(QDir::homePath())) << folder.toStdString();
    EXPECT_TRUE(folder.endsWith(S("/Quillmar/")));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(TConfig::ConfigFilePath(), folder + S("config.ini"));
}

TEST(AppFoldersTest, FolderThatCannotBeCreatedRaisesCannotCreate)
{
    test::TempDir dir;
    // A file where the folder should go blocks its creation.
    const QString blocker = dir.WriteFile(S("blocker"), "x");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker));
    try {
        ForceAppDataSubFolder(S("Quillmar"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), S("Cannot create \"%1/Quillmar/\"").arg(blocker));
    }
    qputenv("XDG_DATA_HOME", oldData);
}

TEST(UserRegistryTest, MissingValueIsCreatedEmpty)
{
    const QString key = registry_keys::Quillmar;
    EXPECT_TRUE(ReadRegistryString(key, S("NotShowLaunch")).isEmpty());
    WriteRegistryString(key, S("NotShowLaunch"), S("-1"));
    EXPECT_EQ(ReadRegistryString(key, S("NotShowLaunch")), S("-1"));
    // Stored under the user's config folder, never elsewhere.
    EXPECT_TRUE(QFileInfo::exists(QDir::homePath() + S("/.config/Karsett/Quillmar.conf")));
}

TEST(UserRegistryTest, MruListPutsNewestFirstWithoutDuplicatesAndIsBounded)
{
    TMruList list(registry_keys::Quillmar + S("\\1To1SessionList"));
    for (int i = 0; i < TMruList::MaxEntries + 3; ++i)
        list.Add(S("/s/%1.jif").arg(i));
    list.Add(S("/s/5.jif"));

    const QStringList items = TMruList(list.Key()).Items();
    ASSERT_EQ(items.size(), TMruList::MaxEntries);
    EXPECT_EQ(items.first(), S("/s/5.jif"));
    EXPECT_EQ(items.count(S("/s/5.jif")), 1);
    EXPECT_EQ(items.at(1), S("/s/12.jif"));
    EXPECT_FALSE(items.contains(S("/s/2.jif")));

    list.Remove(S("/s/5.jif"));
    EXPECT_FALSE(list.Items().contains(S("/s/5.jif")));
}
