#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbScript.h"
#include "app/SessionRunLock.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <gtest/gtest.h>

#include <memory>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Session files with one wrong setting, run by the real program against a
// SQLite table: each must fail the run with a message that names the
// setting and its value.
class SessionMessagesProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.WriteFile(S("names.json"), "{\"id\": 1, \"name\": \"Ann\"}\n");
        auto connection = TDbDriverRegistry::Instance().CreateConnection(S("SQLite"));
        connection->Params().Database = home.FilePath(S("target.db"));
        connection->Open();
        TDbScript(*connection).Execute(S("create table NAMES (ID integer, NAME text);"));
    }

    // A session that loads names.json into NAMES, with `keys` in place of
    // the keys of the same name.
    QString WriteSession(const QByteArray& keys) const
    {
        QByteArray text = "[Load]\r\n" + keys;
        for (const QByteArray& line : {QByteArray("ConvertType=JsonToTable"), QByteArray("DestTable=NAMES"),
                                       QByteArray("LoadType=0"), QByteArray("DestFields=ID***|NAME***")}) {
            if (!keys.contains(line.left(line.indexOf('=') + 1)))
                text += line + "\r\n";
        }
        text += "SourceFile=" + home.FilePath(S("names.json")).toUtf8()
                + "\r\nDataItem=[]\r\nSublevel=1\r\nMapColumns=1\r\nColumns=1|2\r\nSelectedColumnNames=id|name\r\n"
                  "[TargetDB]\r\nDBType=SQLite\r\nDatabase="
                + home.FilePath(S("target.db")).toUtf8() + "\r\n";
        return home.WriteFile(S("import.jif"), text);
    }

    test::TempDir home;
};

}  // namespace

TEST_F(SessionMessagesProcessTest, AWrongSettingFailsTheRunWithAMessageNamingIt)
{
    struct Case {
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"ConvertType=JsonToTabel\r\n",
         "names the ConvertType \"JsonToTabel\", which is not one of JsonSetToTable, JsonToTable."},
        {"DestTable=\r\n", "The session names no destination table: DestTable is empty."},
        {"DestFields=ID***|NAME\r\n", "Parse Fields Error: DestFields entry 2, \"NAME\", needs a field name"},
        {"LoadType=7\r\n",
         "LoadType \"7\" is not a load type: use 0 (Append), 1 (Replace), 2 (Update) or 3 (Upsert)."},
    };
    for (const Case& c : cases) {
        const QString session = WriteSession(c.keys);
        QFile::remove(home.FilePath(S("run.log")));
        const test::TProcessResult result = test::RunQuillmar(home, {S("session=") + session, S("logfile=run.log")});
        const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
        EXPECT_EQ(result.ExitCode, 1) << c.keys << log.toStdString();
        EXPECT_TRUE(log.contains(S(c.message))) << c.keys << log.toStdString();
    }
}

// Two runs of one session at once would both import every file: while one
// holds the session's claim, another refuses to start; once the claim is
// given up, the session runs again.
TEST_F(SessionMessagesProcessTest, ASessionAlreadyRunningIsRefusedUntilTheOtherRunEnds)
{
    const QString session = WriteSession("");
    QDir().mkpath(home.FilePath(S("data/Quillmar")));
    auto running = std::make_unique<QLockFile>(home.FilePath(S("data/Quillmar/")) + SessionRunLockName(session));
    ASSERT_TRUE(running->tryLock(0));

    const test::TProcessResult refused = test::RunQuillmar(home, {S("session=") + session, S("logfile=run.log")});
    const QString log = QString::fromUtf8(home.ReadFile(S("run.log")));
    EXPECT_EQ(refused.ExitCode, 1) << log.toStdString();
    EXPECT_TRUE(log.contains(S("The session \"%1\" is already running (process %2); this run does not start.")
                                 .arg(session)
                                 .arg(QCoreApplication::applicationPid())))
        << log.toStdString();
    EXPECT_FALSE(log.contains(S("Start Convert"))) << log.toStdString();

    running.reset();
    const test::TProcessResult ran = test::RunQuillmar(home, {S("session=") + session, S("logfile=run2.log")});
    EXPECT_EQ(ran.ExitCode, 0) << home.ReadFile(S("run2.log")).toStdString();
}
