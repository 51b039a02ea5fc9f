/*
 * Tests TOracleDBLogonOption along its main paths. These are loading command-line parameters,
 * applying settings to an Oracle connection and reading them back, and refusing server parts that
 * would change the connect text. They also cover building command-line and log text, validating,
 * and saving to and loading from a session file section. Connections come from the driver registry
 * and are never opened, so only their parameters are inspected.
 */
#include "access/DbDriverRegistry.h"
#include "access/DbConnection.h"
#include "connection/OracleDBLogonOption.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

TNameValueList Params(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list << S(line);
    // Each entry is a name=value line, as the command line gives it.
    return TNameValueList::FromLines(list);
}

// A closed Oracle connection is only a holder of settings here; nothing
// connects.
std::unique_ptr<TDbConnection> OracleConnection()
{
    return TDbDriverRegistry::Instance().CreateConnection(S("Oracle"));
}

}  // namespace

TEST(OracleLogonOptionTest, CommandLinePrefersTheOracleNamesAndTrims)
{
    TOracleDBLogonOption option;
    // Both username and ORACLE_USERNAME are given; the oracle_ one wins and is trimmed. The
    // oracle_mode and oracle_unicode values are lower-cased.
    option.LoadFromParams(Params({"username=u2", "ORACLE_USERNAME= scott ", "password=tiger", "oracle_database=orcl",
                                  "oracle_mode=SYSDBA", "oracle_unicode=TRUE"}));
    EXPECT_EQ(option.Username, S("scott"));
    EXPECT_EQ(option.Password, S("tiger"));
    EXPECT_EQ(option.Database, S("orcl"));
    EXPECT_EQ(option.Mode, S("sysdba"));
    EXPECT_EQ(option.UseUnicode, S("true"));

    // Loading again into the same object resets what the parameters leave out. UseUnicode falls
    // back to "False", and a host:port:sid database is not split into Server and Port.
    option.LoadFromParams(Params({"username=u", "database=h:1521:sid", "mode=SysOper"}));
    EXPECT_EQ(option.Mode, S("SysOper"));  // only the oracle_ spelling is lower-cased
    EXPECT_EQ(option.UseUnicode, S("False"));
    EXPECT_EQ(option.Server, QString());
    EXPECT_EQ(option.Port, QString());
}

TEST(OracleLogonOptionTest, ApplyToConnectionBuildsServerTextAndOptions)
{
    struct Case {
        const char* protocol;
        const char* server;
        const char* port;
        const char* database;
        const char* mode;
        const char* unicode;
        const char* serverText;
        bool direct;
        const char* connectMode;
        const char* charLength;
    };
    // Each row gives the inputs, then the expected server text, Direct flag, ConnectMode and
    // CharLength. An OCI alias uses the database alone with no Direct, while TCP/IP joins
    // server:port:database. An empty protocol with a server also gives the joined form. Mode is
    // matched without regard to case and an unknown mode gives cmNormal. "True" in any case gives
    // CharLength 0 and anything else gives 1.
    const Case cases[] = {
        {"OCI Connect", "", "", "ORCL", "", "True", "ORCL", false, "cmNormal", "0"},
        {"TCP/IP Connect", "db", "1522", "XE", "SYSDBA", "False", "db:1522:XE", true, "cmSysDBA", "1"},
        {"", "", "", "h:1521:sid", "sysoper", "", "h:1521:sid", true, "cmSysOper", "1"},
        {"", "h", "1", "XE", "weird", "TRUE", "h:1:XE", true, "cmNormal", "0"},
    };
    for (const Case& c : cases) {
        TOracleDBLogonOption option;
        option.Username = S("scott");
        option.Password = S("tiger");
        option.Protocol = S(c.protocol);
        option.Server = S(c.server);
        option.Port = S(c.port);
        option.Database = S(c.database);
        option.Mode = S(c.mode);
        option.UseUnicode = S(c.unicode);
        auto connection = OracleConnection();
        option.ApplyToConnection(*connection);
        const TDbConnectParams& params = connection->Params();
        EXPECT_EQ(params.Server, S(c.serverText)) << c.database;
        EXPECT_EQ(params.Username, S("scott"));
        EXPECT_EQ(params.Password, S("tiger"));
        // An unset Direct option reads as an empty string.
        EXPECT_EQ(params.SpecificOptions.Value(S("Direct")), c.direct ? S("True") : QString()) << c.database;
        EXPECT_EQ(params.SpecificOptions.Value(S("ConnectMode")), S(c.connectMode)) << c.database;
        EXPECT_EQ(params.SpecificOptions.Value(S("CharLength")), S(c.charLength)) << c.database;
        EXPECT_EQ(params.SpecificOptions.Value(S("UseUnicode")), S(c.unicode));
        EXPECT_TRUE(params.Database.isEmpty());  // Oracle names its database by the server text

        TOracleDBLogonOption back;
        back.ReadFromConnection(*connection);
        EXPECT_EQ(back.Username, S("scott"));
        // On reading back, server text without a colon is taken as an alias and text with colons
        // as TCP/IP. For example, "db:1522:XE" splits into Server db, Port 1522 and Database XE,
        // which joined give "db1522XE".
        const bool alias = !params.Server.contains(QLatin1Char(':'));
        EXPECT_EQ(back.Protocol, alias ? S("OCI Connect") : S("TCP/IP Connect"));
        EXPECT_EQ(back.Server + back.Port + back.Database, QString(params.Server).remove(QLatin1Char(':')));
    }
}

TEST(OracleLogonOptionTest, ABareCommandLineAliasStaysAnAlias)
{
    TOracleDBLogonOption option;
    option.LoadFromParams(Params({"username=scott", "password=tiger", "database=ORCL"}));
    auto connection = OracleConnection();
    option.ApplyToConnection(*connection);
    EXPECT_EQ(connection->Params().Server, S("ORCL"));
    // A database from the command line alone stays an OCI alias, so Direct is never set.
    EXPECT_FALSE(connection->Params().SpecificOptions.Contains(S("Direct")));
}

TEST(OracleLogonOptionTest, CommandLineServerAndPortReachTheServiceByEasyConnect)
{
    struct Case {
        std::initializer_list<const char*> params;
        const char* serverText;
    };
    // A command-line server makes host:port/service text, with the port defaulting to 1521 as in
    // the second row. A database that already holds colons is used as it stands and the server and
    // port are ignored.
    const Case cases[] = {
        {{"server=db.example.com", "port=1522", "database=ORCLPDB1"}, "db.example.com:1522/ORCLPDB1"},
        {{"oracle_server=dbhost", "database=XE"}, "dbhost:1521/XE"},
        // A full host:port:SID database already names its server.
        {{"server=ignored", "port=1", "database=h:1521:sid"}, "h:1521:sid"},
        {{"database=ORCL"}, "ORCL"},
    };
    for (const Case& c : cases) {
        TOracleDBLogonOption option;
        option.LoadFromParams(Params(c.params));
        auto connection = OracleConnection();
        option.ApplyToConnection(*connection);
        EXPECT_EQ(connection->Params().Server, S(c.serverText)) << c.serverText;
    }
}

TEST(OracleLogonOptionTest, CommandLineServerPartsThatWouldAlterTheConnectTextAreRefused)
{
    struct Case {
        std::initializer_list<const char*> params;
        const char* message;
    };
    // These are refused while loading, not while connecting. A server with no database is refused
    // with an empty service name.
    const Case cases[] = {
        {{"server=h)(x", "database=XE"}, "Invalid Oracle host name: 'h)(x'"},
        {{"server=h", "port=15x", "database=XE"}, "Invalid Oracle port: '15x'"},
        {{"server=h", "database=XE)(SERVER=x"}, "Invalid Oracle service name: 'XE)(SERVER=x'"},
        {{"server=h"}, "Invalid Oracle service name: ''"},
    };
    for (const Case& c : cases) {
        TOracleDBLogonOption option;
        try {
            option.LoadFromParams(Params(c.params));
            // Reaching this line means the bad input was accepted.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), S(c.message));
        }
    }
}

TEST(OracleLogonOptionTest, CmdLineTextAndLogTextAndValidate)
{
    TOracleDBLogonOption option;
    option.Username = S("scott");
    option.Password = S("tiger");
    option.Protocol = S("TCP/IP Connect");
    option.Server = S("db");
    option.Port = S("1521");
    option.Database = S("XE");
    option.Mode = S("normal");
    // Each parameter is preceded by a space and quoted. For TCP/IP the database is given as
    // server:port:database, and an unset UseUnicode appears as "False".
    EXPECT_EQ(option.GetCmdLineText(), S(R"( oracle_username="scott" oracle_password="tiger" oracle_database="db:1521:XE")"
                                         R"( oracle_mode="normal" oracle_unicode="False")"));
    option.Protocol = S("OCI Connect");
    EXPECT_TRUE(option.GetCmdLineText().contains(S(R"(oracle_database="XE")")));

    option.UseSSH = true;
    // UseSSH true is written in the log as -1.
    EXPECT_EQ(option.GetLogText(), S("DBType: Oracle, UseSSH: -1, UseUnicode: False"));

    // Each pair clears one required field and gives the message Validate must then leave in
    // ErrorMessage.
    const std::pair<std::function<void(TOracleDBLogonOption&)>, const char*> incomplete[] = {
        {[](TOracleDBLogonOption& o) { o.Username.clear(); }, "Please enter Username."},
        {[](TOracleDBLogonOption& o) { o.Password.clear(); }, "Please enter Password."},
        {[](TOracleDBLogonOption& o) { o.Database.clear(); }, "Please enter Database."},
    };
    EXPECT_TRUE(option.Validate());
    for (const auto& [spoil, message] : incomplete) {
        // The spoiled copy keeps `option` valid for the next case.
        TOracleDBLogonOption spoilt = option;
        spoil(spoilt);
        EXPECT_FALSE(spoilt.Validate());
        EXPECT_EQ(spoilt.ErrorMessage, S(message));
    }
}

TEST(OracleLogonOptionTest, SessionSectionStoresThePasswordProtected)
{
    test::TempDir dir;
    const QString file = dir.FilePath(S("s.jif"));
    TOracleDBLogonOption option;
    option.Username = S("scott");
    option.Password = S("tiger");
    option.Protocol = S("OCI Connect");
    option.Database = S("ORCL");
    option.UseUnicode = S("True");
    option.SaveToFile(file, S("TargetDB"));

    const TMyIniFile ini(file);
    // The password is stored protected, and still written, even though SavePassword was left unset
    // and is written as 0.
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("Password"), QString()), S("7e79a2e8a15a5b09"));
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("PasswordEncrypted"), QString()), S("1"));
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("SavePassword"), QString()), S("0"));
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("DBType"), QString()), S("Oracle"));
    EXPECT_EQ(ini.ReadString(S("TargetDB"), S("UseUnicode"), QString()), S("1"));
    // Without UseSSH, no SSH keys are written.
    EXPECT_FALSE(ini.ValueExists(S("TargetDB"), S("SSHHost")));
    // The plain password appears nowhere in the file.
    EXPECT_FALSE(QString::fromUtf8(dir.ReadFile(S("s.jif"))).contains(S("tiger")));

    TOracleDBLogonOption loaded;
    loaded.LoadFromFile(file, S("TargetDB"));
    EXPECT_EQ(loaded.Password, S("tiger"));
    EXPECT_EQ(loaded.Username, S("scott"));
    EXPECT_EQ(loaded.Database, S("ORCL"));
    EXPECT_EQ(loaded.UseUnicode, S("True"));

    // An empty password is still written, as an empty value, and still flagged as protected.
    option.Password.clear();
    option.SaveToFile(file, S("Empty"));
    EXPECT_TRUE(TMyIniFile(file).ValueExists(S("Empty"), S("Password")));
    EXPECT_EQ(TMyIniFile(file).ReadString(S("Empty"), S("Password"), S("x")), QString());
    EXPECT_EQ(TMyIniFile(file).ReadString(S("Empty"), S("PasswordEncrypted"), QString()), S("1"));
}

TEST(OracleLogonOptionTest, SessionSectionDefaultsAndSshKeys)
{
    test::TempDir dir;
    const QString file = dir.WriteFile(S("s.jif"),
                                       "[A]\r\nUseSSH=0\r\nSSHHost=h\r\nSSHPort=2222\r\n"
                                       "[B]\r\nUseSSH=1\r\nSSHHost=gate\r\nSSHUserName=me\r\n"
                                       "SSHPasswordEncrypted=1\r\nSSHPassword=7e79a2e8a15a5b09\r\n"
                                       "Password=plain\r\n");
    TOracleDBLogonOption a;
    a.LoadFromFile(file, S("A"));
    EXPECT_FALSE(a.UseSSH);
    // With UseSSH=0 the SSH keys in the section are ignored, and every SSH field keeps its
    // default.
    EXPECT_EQ(a.SSHOption, TSSHConnectionOption());
    // A section without Port or UseUnicode gives 1521 and "False".
    EXPECT_EQ(a.Port, S("1521"));
    EXPECT_EQ(a.UseUnicode, S("False"));

    TOracleDBLogonOption b;
    b.LoadFromFile(file, S("B"));
    EXPECT_TRUE(b.UseSSH);
    EXPECT_EQ(b.SSHOption.SSHHost, S("gate"));
    // SSHPort is absent from section B, so it defaults to 22.
    EXPECT_EQ(b.SSHOption.SSHPort, 22);
    EXPECT_EQ(b.SSHOption.SSHPassword, S("tiger"));
    EXPECT_EQ(b.Password, S("plain"));  // not marked protected: taken as it stands

    // Even with SSHSavePassword off, the SSH password is written, protected, as the check below
    // shows.
    b.SSHOption.SSHSavePassword = false;
    b.SaveToFile(file, S("C"));
    EXPECT_EQ(TMyIniFile(file).ReadString(S("C"), S("SSHPassword"), QString()), S("7e79a2e8a15a5b09"));
}
