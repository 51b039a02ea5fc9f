/*
 * Tests the SSH tunnel settings of logon options. It covers how they are saved to and loaded from
 * a recent-list entry, how they pass between a TSSHConnectionOption and a TSSHConnection, and how
 * an option points a database connection at the tunnel's local end. WithTunnel builds a PostgreSQL
 * option with a tunnel and lets each test choose whether the SSH password is saved. The checks
 * look only at stored values and connection parameters; every tunnel built here is checked to be
 * inactive, and none is opened.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "connection/CryptUtil.h"
#include "connection/OracleDBLogonOption.h"
#include "connection/PostgresDBLogonOption.h"
#include "connection/RecentDatabases.h"
#include "connection/SSHConnection.h"
#include "foundation/UserRegistry.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Every tunnel field is set to a non-default value, including port 2222 rather than 22, so a round
// trip through the registry shows each one was written and read.
TPostgresDBLogonOption WithTunnel(bool savePassword)
{
    TPostgresDBLogonOption option;
    option.Server = S("db");
    option.Database = S("sales");
    option.Username = S("u");
    option.UseSSH = true;
    option.SSHOption.SSHHost = S("gate");
    option.SSHOption.SSHPort = 2222;
    option.SSHOption.SSHUserName = S("me");
    option.SSHOption.SSHPassword = S("tiger");
    option.SSHOption.SSHSavePassword = savePassword;
    return option;
}

}  // namespace

TEST(SSHConnectionOptionTest, RecentListKeepsTheSshPasswordProtectedAndOnlyWhenAskedTo)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "SSHSavePassword on" : "SSHSavePassword off");
        const TPostgresDBLogonOption option = WithTunnel(save);
        const QString entry = save ? S("with") : S("without");
        option.SaveToRegistry(entry);
        // The key is built with RegistryEntryKeyName, the same mapping the store uses for entry
        // names.
        const QString key = option.GetRegistryKey() + S("\\") + RegistryEntryKeyName(entry);
        EXPECT_EQ(ReadRegistryString(key, S("SSHHost")), S("gate"));
        EXPECT_EQ(ReadRegistryString(key, S("SSHPort")), S("2222"));
        EXPECT_EQ(ReadRegistryString(key, S("SSHUserName")), S("me"));
        EXPECT_EQ(ReadRegistryString(key, S("SSHSavePassword")), save ? S("1") : S("0"));
        // The entry is marked as encrypted whether or not a password is saved. The password itself
        // is the ProtectPassword form of "tiger" only when saving is on, and empty otherwise.
        EXPECT_EQ(ReadRegistryString(key, S("SSHPasswordEncrypted")), S("1"));
        EXPECT_EQ(ReadRegistryString(key, S("SSHPassword")), save ? ProtectPassword(S("tiger")) : QString());

        TPostgresDBLogonOption loaded;
        loaded.LoadFromRegistry(entry);
        EXPECT_TRUE(loaded.UseSSH);
        // After loading, the settings must equal the saved ones except for the encryption flag,
        // now set, and the password, dropped when saving was off.
        TSSHConnectionOption expected = option.SSHOption;
        expected.SSHPasswordEncrypted = true;
        if (!save)
            expected.SSHPassword.clear();
        EXPECT_EQ(loaded.SSHOption, expected);
    }
}

TEST(SSHConnectionOptionTest, RecentListEntriesWithoutTheTunnelOrTheProtectionFlag)
{
    TPostgresDBLogonOption option = WithTunnel(true);
    option.UseSSH = false;
    option.SaveToRegistry(S("plain"));
    const QString plainKey = option.GetRegistryKey() + S("\\plain");
    // With the tunnel off, UseSSH is stored as 0 and the host is not written, even though the
    // option still holds one.
    EXPECT_EQ(ReadRegistryString(plainKey, S("UseSSH")), S("0"));
    EXPECT_EQ(ReadRegistryString(plainKey, S("SSHHost")), QString());

    // An entry written by hand, without "SSHPasswordEncrypted": the password
    // is taken as it stands.
    const QString handKey = option.GetRegistryKey() + S("\\hand");
    WriteRegistryString(handKey, S("UseSSH"), S("1"));
    WriteRegistryString(handKey, S("SSHHost"), S("gate"));
    WriteRegistryString(handKey, S("SSHPassword"), S("7e79a2e8a15a5b09"));
    TPostgresDBLogonOption loaded;
    loaded.LoadFromRegistry(S("hand"));
    // With no "SSHPasswordEncrypted" value, the flag loads as false and the stored text becomes
    // the password unchanged.
    EXPECT_FALSE(loaded.SSHOption.SSHPasswordEncrypted);
    EXPECT_EQ(loaded.SSHOption.SSHPassword, S("7e79a2e8a15a5b09"));
}

TEST(SSHConnectionOptionTest, SettingsReachTheTunnelAndComeBack)
{
    TSSHConnectionOption settings;
    settings.SSHHost = S(" gate ");
    settings.SSHPort = 0;  // what a recent-list entry without the value reads
    settings.SSHUserName = S("me");
    settings.SSHPassword = S("tiger");
    TSSHConnection tunnel;
    // Before any settings are applied, the tunnel uses password authentication.
    EXPECT_EQ(tunnel.Authentication, TSSHConnection::PasswordAuthentication);
    EXPECT_EQ(tunnel.LocalPort, 4217);

    tunnel.ApplySettings(settings);
    // ApplySettings trims the host, turns port 0 into the standard SSH port 22, and chooses
    // password authentication because a password is set. ReadSettings then returns the corrected
    // values, not the ones given.
    EXPECT_EQ(tunnel.HostName, S("gate"));
    EXPECT_EQ(tunnel.Port, 22);
    EXPECT_EQ(tunnel.UserName, S("me"));
    EXPECT_EQ(tunnel.Password, S("tiger"));
    EXPECT_EQ(tunnel.Authentication, TSSHConnection::PasswordAuthentication);
    // Applying settings alone does not open the tunnel.
    EXPECT_FALSE(tunnel.IsActive());

    TSSHConnectionOption back;
    tunnel.ReadSettings(back);
    EXPECT_EQ(back.SSHHost, S("gate"));
    EXPECT_EQ(back.SSHPort, 22);
    EXPECT_EQ(back.SSHPassword, S("tiger"));

    // With the password cleared, applying the settings again switches the tunnel to public-key
    // authentication.
    settings.SSHPassword.clear();
    tunnel.ApplySettings(settings);
    EXPECT_EQ(tunnel.Authentication, TSSHConnection::PublicKeyAuthentication);
}

TEST(SSHConnectionOptionTest, TheTunnelTakesTheDatabasePortAndTheConnectionItsLocalEnd)
{
    struct Case {
        const char* kind;
        const char* protocol;  // Oracle only
        const char* database;
        int remotePort;
        const char* serverAfter;
        int portAfter;
    };
    const Case cases[] = {
        {"Oracle", "TCP/IP Connect", "ORCL", 1521, "127.0.0.1:4219:ORCL", 0},
        {"Oracle", "TCP/IP Connect", "db:1600:SALES", 1600, "127.0.0.1:4219:SALES", 0},
        {"Oracle", "OCI Connect", "ORCL", 0, "ORCL", 0},  // an alias names no port
        {"PostgreSQL", "", "sales", 5433, "127.0.0.1", 4219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.database);
        auto connection = TDbDriverRegistry::Instance().CreateConnection(S(c.kind));
        std::unique_ptr<TDBLogonOption> option;
        if (QByteArray(c.kind) == "Oracle") {
            auto oracle = std::make_unique<TOracleDBLogonOption>();
            oracle->Protocol = S(c.protocol);
            oracle->Server = S("db");
            oracle->Port = S("1521");
            oracle->Database = S(c.database);
            option = std::move(oracle);
        } else {
            auto postgres = std::make_unique<TPostgresDBLogonOption>();
            postgres->Server = S("db");
            postgres->Port = S("5433");
            postgres->Database = S(c.database);
            option = std::move(postgres);
        }
        // TunnelRemotePort is asked of the connection after the option has been applied to it.
        option->ApplyToConnection(*connection);
        EXPECT_EQ(option->TunnelRemotePort(*connection), c.remotePort);
        // 4219 plays the tunnel's local port, which every expected result refers to.
        option->UseTunnel(*connection, 4219);
        EXPECT_EQ(connection->Params().Server, S(c.serverAfter));
        EXPECT_EQ(connection->Params().Port, c.portAfter);
    }
}
