/*
 * Checks the session factory built by TJsonToDBSessionObjectFactory. It covers which files count
 * as sessions, how types map to class names, and what errors those lookups raise. It also covers
 * how a session file loads into a session whose source is refreshed, and how saving keeps a
 * backup, unknown keys and each setting's meaning. Each test gets a fresh temporary folder and
 * factory, and WriteSession puts the given keys under a Load section.
 */
#include "engine/JsonToDBSessionObjectFactory.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "session/ConvertSession.h"
#include "session/JsonSourceOptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"
#include "support/RecordingDestination.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::MessageOf;
using quillmar::test::S;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseRecordingDestOptions(); }

    QString WriteOrders()
    {
        return dir.WriteFile(S("orders.json"), "{\"id\": 1, \"name\": \"Ada\", \"total\": 1.50}\n"
                                               "{\"id\": 2, \"name\": \"Alan\", \"total\": 2}\n");
    }

    QString WriteSession(const char* name, const QByteArray& loadKeys)
    {
        return dir.WriteFile(S(name), "[Load]\r\n" + loadKeys);
    }

    test::TempDir dir;
    std::unique_ptr<TConvertSessionObjectFactory> factory = TJsonToDBSessionObjectFactory::Create();
};

}  // namespace

TEST_F(SessionTest, SessionExtensionsAreExact)
{
    EXPECT_TRUE(factory->IsValidSessionFile(S("/x/a.jif")));
    EXPECT_TRUE(factory->IsValidSessionFile(S("b.jin")));
    // Extensions are matched case-sensitively for files, and a name with no dot is refused, yet
    // GetConvertTypeByExt takes .JIN in capitals.
    EXPECT_FALSE(factory->IsValidSessionFile(S("/x/a.JIF")));
    EXPECT_FALSE(factory->IsValidSessionFile(S("a.json")));
    EXPECT_FALSE(factory->IsValidSessionFile(S("jif")));
    EXPECT_EQ(factory->GetConvertTypeByExt(S(".JIN")), S("JsonSetToTable"));
}

TEST_F(SessionTest, ClassLookupsAndTheirErrors)
{
    EXPECT_EQ(factory->GetSourceTypeClass(S("Json"), S("SourceOptions")), S("JsonSourceOptions"));
    EXPECT_EQ(factory->GetDestTypeClass(S("Table"), S("DestController")), S("TableDestController"));
    // An unknown source type and a known type with an unknown class kind give different messages.
    EXPECT_EQ(MessageOf([&] { factory->GetSourceTypeClass(S("Xml"), S("SourceOptions")); }),
              S("TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error SourceType/ClassType: Xml/SourceOptions"));
    EXPECT_EQ(MessageOf([&] { factory->GetSourceTypeClass(S("Json"), S("Unknown")); }),
              S("TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error SourceType/ClassType: Json/Unknown"));
    EXPECT_EQ(MessageOf([&] { factory->GetDestTypeClass(S("Txt"), S("DestOptions")); }),
              S("TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error DestType/ClassType: Txt/DestOptions"));
    EXPECT_EQ(MessageOf([&] { factory->WizardDialogClass(S("Json"), S("Dest")); }), S("Error ItemType/DlgType: Json/Dest"));
    EXPECT_EQ(factory->WizardDialogClass(S("JsonSet"), S("Convert")), S("TOutputAllDlg"));
    EXPECT_EQ(MessageOf([] { TClassRegistry::Create(S("UNoSuch.TNoSuch")); }), S("Can not find class type: UNoSuch.TNoSuch"));
    EXPECT_EQ(TConvertSessionObjectFactory::GetItemWord(S("JsonSet")), S("files"));
    EXPECT_EQ(TConvertSessionObjectFactory::GetItemWord(S("TableSet")), S("tables"));
}

TEST_F(SessionTest, CreationByNameChecksTheClass)
{
    // TJsonSourceOptions is registered under a chooser's name, so creating it as a chooser fails
    // the cast and names the real type.
    TClassRegistry::RegisterClass<TJsonSourceOptions>(S("NotAChooser"));
    EXPECT_EQ(MessageOf([] { TClassRegistry::CreateAs<TSourceSetChoiceOptions>(TClassRegistry::QualifiedName(S("NotAChooser"))); }),
              S("Cast Error: TObject to TSourceSetChoiceOptions, Real type: TJsonSourceOptions"));
}

TEST_F(SessionTest, InvalidKindIsRefusedWithTheTypeDescription)
{
    // Json to TableSet fits none of the kinds, so NewSession refuses it with the options'
    // description.
    const auto options = TConvertTypeOptions::FromConvertType(S("JsonToTableSet"));
    EXPECT_EQ(MessageOf([&] { factory->NewSession(*options); }),
              S("TConvertSessionObjectFactory.NewSourceSetOptions Error ConvertTypeOptions: ConvertType: JsonToTableSet, "
                "SourceType: Json, DestType: TableSet, SourceStoreType: "));
}

TEST_F(SessionTest, LoadsAJsonSourceAndRefreshesItsColumnsAndPreview)
{
    WriteOrders();
    // DataFile is the older name of the file key; Columns holds one-based indexes.
    const QString path = WriteSession("orders.jif",
                                      "ConvertType=JsonToTable\r\nSourceType=Json\r\nDestType=Table\r\n"
                                      "DataFile=" + dir.FilePath(S("orders.json")).toUtf8() + "\r\n"
                                      "Columns=1|3\r\nSelectedColumnNames=id|total\r\nMapColumns=1\r\nDestTable=ORDERS\r\n");
    const auto session = factory->LoadSession(path);
    const TSourceOptions& source = session->SourceSetOptions().ItemOptions();

    // All three columns are read, though only two are selected.
    EXPECT_EQ(source.ColumnNames, (QStringList{S("id"), S("name"), S("total")}));
    ASSERT_EQ(source.PreviewRows.size(), 2u);
    // 1.50 keeps its text as written in the file.
    EXPECT_EQ(source.PreviewRows[0], (QStringList{S("1"), S("Ada"), S("1.50")}));
    // Columns 1|3 become indexes 0 and 2.
    EXPECT_EQ(source.SelectedIndexes, (QList<int>{0, 2}));
    EXPECT_EQ(source.SelectedNames, (QStringList{S("id"), S("total")}));
    EXPECT_EQ(session->ItemCount(), 1);
    EXPECT_EQ(session->MiscOptions().ErrorsToAllow, 50);  // key missing
    EXPECT_EQ(session->Describe(), S("From : %1\r\nTo : ORDERS").arg(dir.FilePath(S("orders.json"))));
    // The loaded session goes to the top of the recent list.
    EXPECT_EQ(session->MruList().Items().value(0), path);
}

TEST_F(SessionTest, ExtensionDecidesTheTypeWithoutKindMarker)
{
    // There is no kind section, so the .jin extension gives JsonSetToTable.
    const QString path = dir.WriteFile(S("folder.jin"), "[Other]\r\nX=1\r\n");
    const auto session = factory->LoadSession(path);
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType, S("JsonSetToTable"));
    EXPECT_TRUE(session->ConvertTypeOptions().IsNTo1());
}

TEST_F(SessionTest, NonNumericColumnsFailToLoad)
{
    WriteOrders();
    const QString path = WriteSession("bad.jif", "ConvertType=JsonToTable\r\nSourceFile=" +
                                                     dir.FilePath(S("orders.json")).toUtf8() + "\r\nColumns=1|x\r\n");
    EXPECT_EQ(MessageOf([&] { factory->LoadSession(path); }), S("'x' is not a valid integer value"));
}

TEST_F(SessionTest, SaveAsKeepsABackupAndUnknownKeysAndRoundTripsEqual)
{
    WriteOrders();
    const QString path = WriteSession("s.jif", "ConvertType=JsonToTable\r\nSourceFile=" +
                                                   dir.FilePath(S("orders.json")).toUtf8() +
                                                   "\r\nLegacyKey=kept\r\nErrorsToAllow=7\r\n");
    const QByteArray before = dir.ReadFile(S("s.jif"));
    const auto session = factory->LoadSession(path);
    // A session just loaded counts as unmodified.
    EXPECT_FALSE(session->IsModified());

    session->RowsSelectOptions().LoadRowsType = S("Part");
    session->RowsSelectOptions().LoadRows = 5;
    EXPECT_TRUE(session->IsModified());
    session->SaveAs(path);

    // The file as it was before the save is kept byte for byte, with .bak added to its name.
    EXPECT_EQ(dir.ReadFile(S("s.jif.bak")), before);
    const TMyIniFile saved(path);
    EXPECT_EQ(saved.ReadString(S("Load"), S("LegacyKey"), S("")), S("kept"));
    EXPECT_EQ(saved.ReadString(S("Load"), S("LoadRowsType"), S("")), S("Part"));
    // The default x would come back if the key were missing; the empty value shows Columns is
    // written, empty.
    EXPECT_EQ(saved.ReadString(S("Load"), S("Columns"), S("x")), S(""));
    EXPECT_FALSE(session->IsModified());

    const auto reloaded = factory->LoadSession(path);
    // The reloaded session compares equal and keeps both the part mode and the ErrorsToAllow of 7.
    EXPECT_TRUE(reloaded->Equals(*session));
    EXPECT_TRUE(reloaded->RowsSelectOptions().IsPart());
    EXPECT_EQ(reloaded->MiscOptions().ErrorsToAllow, 7);
}

TEST_F(SessionTest, ConfiguringAnItemRefusesALogFileThatIsTheSource)
{
    const QString source = WriteOrders();
    const QString path = WriteSession("s.jif", "ConvertType=JsonToTable\r\nSourceFile=" + source.toUtf8() +
                                                   "\r\nLogFile=" + source.toUtf8() + "\r\n");
    const auto session = factory->LoadSession(path);
    // A log file that is the source file is refused when the item is configured.
    EXPECT_EQ(MessageOf([&] { session->ConfigureItem(0); }), S("Log File can not set to Source Data File."));
}

TEST(JsonSourceOptionsTest, SuggestsARecordNameFromThePath)
{
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"{}|store|categories^0", "category"}, {"{}|Users", "User"}, {"[]", "[]"},
        {"{}|data", "data"}, {"{}|CITIES", "city"}, {"items^2^1", "item"},
    };
    // For {}|store|categories^0, the last step categories^0 loses ^0 and becomes category; []
    // comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(TJsonSourceOptions::SuggestName(S(c.path)), S(c.name)) << c.path;
}

TEST_F(SessionTest, AnAbsentOrEmptyRowsModeReadsAllAndKeepsItsMeaningThroughASave)
{
    const QByteArray source = "ConvertType=JsonToTable\r\nSourceFile=" + WriteOrders().toUtf8() + "\r\n";
    const struct {
        const char* name;
        QByteArray keys;
        const char* mode;
        bool part;
    } cases[] = {
        {"absent", "", "All", false},
        {"empty", "LoadRowsType=\r\nLoadRows=5\r\n", "All", false},
        {"part in lower case", "LoadRowsType=part\r\nLoadRows=5\r\n", "part", true},
    };
    // An absent or empty mode reads as All. A lower-case part is kept as written but still counts
    // as part.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteSession("hand.jif", source + c.keys);
        const auto session = factory->LoadSession(path);
        EXPECT_EQ(session->RowsSelectOptions().LoadRowsType, S(c.mode));
        EXPECT_EQ(session->RowsSelectOptions().IsPart(), c.part);
        EXPECT_FALSE(session->IsModified());

        // The summary page writes the mode as its list shows it.
        session->RowsSelectOptions().LoadRowsType = c.part ? S("Part") : S("All");
        EXPECT_FALSE(session->IsModified());
        const QString saved = dir.FilePath(S("saved.jif"));
        session->SaveAs(saved);
        const auto reloaded = factory->LoadSession(saved);
        // The saved copy loads equal to a fresh load of the hand-written file.
        EXPECT_TRUE(reloaded->Equals(*factory->LoadSession(path)));
        EXPECT_EQ(reloaded->RowsSelectOptions().IsPart(), c.part);
    }
}
