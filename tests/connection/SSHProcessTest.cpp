/*
 * Checks that the program, started as its own unattended process, imports a JSON file into a
 * PostgreSQL table that it can reach only through the fixture's SSH tunnel. SetUp opens a direct
 * connection to PostgreSQL and creates a table with a fresh name. It then writes the JSON file and
 * a session file whose Load section targets that table and whose TargetDB section logs on through
 * SSH. Each test runs the program, reads its log, and inspects the table over the direct
 * connection. Whether a known_hosts file exists under the home's data folder decides whether the
 * run may connect at all.
 */
#include "SSHTestServer.h"

#include "access/DbQuery.h"
#include "connection/PostgresDBLogonOption.h"
#include "support/ProcessRunner.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// The real program, unattended, imports a JSON file into a PostgreSQL table
// that the session's logon section reaches through the SSH tunnel.
class SSHProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assert here skips the test body, but gtest still calls TearDown, which must then
        // cope with an unopened connection and an empty table name.
        ASSERT_TRUE(server.IsRunning()) << "run these tests through ctest, whose sshd and postgres fixtures start the servers";
        direct = server.PostgresAt(server.PostgresPort());
        direct->Open();
        // Twelve characters of the 128-bit id keep tables from separate runs against the same
        // server apart, e.g. "tunnelled_" plus 12 gives a 22-character name.
        table = S("tunnelled_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        Run(S("create table public.%1 (id integer primary key, name varchar(20))").arg(table));

        // The two records that Rows later expects as "1|Ann" and "2|Bob".
        home.WriteFile(S("people.json"), R"([{"id": 1, "name": "Ann"}, {"id": 2, "name": "Bob"}])");
        // WriteFile returns the file's path, and the logon section is saved into the same file
        // below; SourceFile is given relative to the home.
        const QString session = home.WriteFile(S("people.jif"), (S("[Load]\r\nConvertType=JsonToTable\r\nSourceType=Json\r\n"
                                                                   "DestType=Table\r\nSourceStoreType=File\r\n"
                                                                   "SourceFile=people.json\r\nDataItem=[]\r\n"
                                                                   "DestSchema=public\r\nDestTable=%1\r\nLoadType=0\r\n"
                                                                   "ErrorsToAllow=0\r\n")
                                                                     .arg(table))
                                                                    .toUtf8());
        // Port is the database port as the SSH server sees it, since the tunnel forwards to it
        // from there rather than from this machine.
        TPostgresDBLogonOption option;
        option.Server = S("db.invalid");  // only the SSH server reaches the database
        option.Port = QString::number(server.PostgresPort());
        option.Database = server.Postgres().Database;
        option.Username = server.Postgres().Username;
        option.Password = server.Postgres().Password;
        option.UseSSH = true;
        option.SSHOption.SSHHost = server.Host();
        option.SSHOption.SSHPort = server.Port();
        option.SSHOption.SSHUserName = server.User();
        option.SSHOption.SSHPassword = server.Password();
        option.SaveToFile(session, S("TargetDB"));
        if (server.Password().isEmpty()) {  // no password logon: the user's key
            QDir().mkpath(home.FilePath(S(".ssh")));
            QFile::copy(server.KeyFile(), home.FilePath(S(".ssh/id_ed25519")));
        }
    }

    void TearDown() override
    {
        // direct is null if SetUp stopped before creating it, and table is empty if it stopped
        // before naming one; either way there is nothing to drop.
        if (direct && !table.isEmpty())
            Run(S("drop table if exists public.%1").arg(table));
    }

    void Run(const QString& sql)
    {
        // Execute is used for statements without a result set; Rows opens its query instead to
        // read rows.
        const auto query = direct->CreateQuery();
        query->SetSQL(sql);
        query->Execute();
    }

    QStringList Rows()
    {
        const auto query = direct->CreateQuery();
        // One text column per row, ordered by id, so the list compares directly with the expected
        // values.
        query->SetSQL(S("select id || '|' || name from public.%1 order by id").arg(table));
        QStringList rows;
        for (query->Open(); !query->Eof(); query->Next())
            rows << query->Value(0).AsString();
        return rows;
    }

    test::TProcessResult Import()
    {
        // Both arguments are relative names, so the session file and the log are looked up in and
        // written to the temporary home.
        return test::RunQuillmar(home, {S("session=people.jif"), S("logfile=run.log")});
    }
    QString Log() const { return QString::fromUtf8(home.ReadFile(S("run.log"))); }
    // Tests either write this file with Trust beforehand or expect the run to leave it absent.
    QString KnownHosts() const { return home.FilePath(S("data/Quillmar/known_hosts")); }

    test::TSSHTestServer server;
    test::TempDir home;
    std::unique_ptr<TDbConnection> direct;
    QString table;
};

}  // namespace

TEST_F(SSHProcessTest, ImportsThroughTheTunnelOnceTheServerKeyIsKnown)
{
    // The key is trusted before the run, because an unattended run has no one to ask.
    server.Trust(KnownHosts());
    const test::TProcessResult result = Import();
    EXPECT_EQ(result.ExitCode, 0) << Log().toStdString();
    EXPECT_EQ(Rows(), (QStringList{S("1|Ann"), S("2|Bob")})) << Log().toStdString();
    // An empty password would be contained in any log text, so the check applies only to password
    // logons.
    if (!server.Password().isEmpty()) {
        EXPECT_FALSE(Log().contains(server.Password()));
    }
}

TEST_F(SSHProcessTest, AnUnknownServerKeyStopsTheUnattendedRun)
{
    // Without a known_hosts entry the run must fail with exit code 1.
    const test::TProcessResult result = Import();
    EXPECT_EQ(result.ExitCode, 1) << Log().toStdString();
    EXPECT_TRUE(Log().contains(S("At SSH connect: The SSH server key of ") + server.Label() + S(" is not known (fingerprint ")
                               + server.Fingerprint()))
        << Log().toStdString();
    // Nothing was imported, and the unknown key was not written to known_hosts either.
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(QFile::exists(KnownHosts()));
}
