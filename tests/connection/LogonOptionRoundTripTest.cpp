/*
 * Fills each of three logon option kinds with shared and kind-specific settings. Each is handed to
 * a round-trip helper together with the exact keys its file must hold. The passwords are set in
 * plain text while the expected keys hold the protected form. The round trip therefore also covers
 * protecting on save and unprotecting on load.
 */
#include "connection/OracleDBLogonOption.h"
#include "connection/PostgresDBLogonOption.h"
#include "connection/SqliteDBLogonOption.h"
#include "support/OptionsRoundTrip.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// "tiger", protected as every store keeps passwords.
const QByteArray ProtectedTiger = "7ec34340edf9d5b0";

// The shared settings with a tunnel, and the keys they are written as.
void FillShared(TDBLogonOption& option)
{
    option.Password = S("tiger");
    option.SavePassword = true;
    // UseUnicode is text here, and the shared keys expect "True" to be written as 1.
    option.UseUnicode = S("True");
    option.UseSSH = true;
    option.SSHOption.SSHHost = S("gate");
    option.SSHOption.SSHPort = 2222;
    option.SSHOption.SSHUserName = S("me");
    option.SSHOption.SSHSavePassword = true;
    option.SSHOption.SSHPassword = S("tiger");
}

QByteArray SharedKeys(const char* dbType)
{
    // Booleans are written as 1. Both passwords appear protected, each with its Encrypted flag set
    // to 1.
    return "SavePassword=1\r\nPasswordEncrypted=1\r\nPassword=" + ProtectedTiger + "\r\nUslNaokzgu=6\r\nRmwTVQ=0\r\n"
           + "DBType=" + dbType + "\r\n"
           + "SSHHost=gate\r\nSSHPort=2222\r\nSSHUserName=me\r\nSSHSavePassword=1\r\nSSHPasswordEncrypted=1\r\n"
           + "SSHPassword=" + ProtectedTiger + "\r\n";
}

// "DBType" is read by the logon, which makes the options of that kind.
const QStringList ReadByTheLogon = {S("DBType")};

}  // namespace

TEST(LogonOptionRoundTripTest, OracleSettings)
{
    TOracleDBLogonOption option;
    FillShared(option);
    option.Username = S("scott");
    option.Protocol = S("TCP/IP");
    option.Server = S("db");
    // Port is held as text, unlike SSHPort.
    option.Port = S("1600");
    option.Database = S("ORCL");
    option.Mode = S("SYSDBA");
    const QByteArray keys =
        "Username=scott\r\nProtocol=TCP/IP\r\nServer=db\r\nPort=1600\r\nDatabase=ORCL\r\nMode=SYSDBA\r\n";
    test::ExpectOptionsRoundTrip(option, SharedKeys("Oracle") + keys, ReadByTheLogon);
}

TEST(LogonOptionRoundTripTest, PostgresSettings)
{
    TPostgresDBLogonOption option;
    FillShared(option);
    option.Username = S("u");
    option.Server = S("db");
    option.Port = S("5433");
    option.Database = S("sales");
    const QByteArray keys = "Username=u\r\nServer=db\r\nPort=5433\r\nDatabase=sales\r\n";
    test::ExpectOptionsRoundTrip(option, SharedKeys("PostgreSQL") + keys, ReadByTheLogon);
}

TEST(LogonOptionRoundTripTest, SqliteSettings)
{
    TSqliteDBLogonOption option;
    FillShared(option);
    // SQLite keeps only a database path beyond the shared settings.
    option.Database = S("/data/a.db");
    test::ExpectOptionsRoundTrip(option, SharedKeys("SQLite") + "Database=/data/a.db\r\n", ReadByTheLogon);
}
