/*
 * Checks the recent-databases list kept in the user registry. It covers how a connection
 * description is built from its parts, how entry names containing slashes or backslashes map to
 * registry keys and back, and how passwords are stored in an entry. Logon options write entries
 * with SaveToRegistry and read them with LoadFromRegistry, while the list helpers read entry names
 * and the last-used server from the same list key.
 */
#include "connection/PostgresDBLogonOption.h"
#include "connection/RecentDatabases.h"
#include "connection/SqliteDBLogonOption.h"
#include "access/DbConnection.h"
#include "foundation/UserRegistry.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

using quillmar::test::S;

TEST(RecentDatabasesTest, DescriptionJoinsTheSetPartsWithoutPassword)
{
    // Each description is built from a password-bearing parameter set; none of the expected
    // results contains it.
    const auto describe = [](const char* user, const char* server, int port, const char* database) {
        TDbConnectParams params;
        params.Username = S(user);
        params.Password = S("secret");
        params.Server = S(server);
        params.Port = port;
        params.Database = S(database);
        return ConnectionDescription(params);
    };
    // Empty or zero parts are left out along with their separator. User "scott" on "ORCL" with
    // port 0 and no database gives "scott@ORCL", and a database alone gives just its path.
    EXPECT_EQ(describe("u", "h", 5432, "db"), S("u@h:5432:db"));
    EXPECT_EQ(describe("scott", "ORCL", 0, ""), S("scott@ORCL"));
    EXPECT_EQ(describe("", "", 0, "/tmp/x.db"), S("/tmp/x.db"));
    EXPECT_EQ(describe("u", "h", 0, ""), S("u@h"));
}

TEST(RecentDatabasesTest, EntriesWithSlashesAreListedUnderTheirOwnNames)
{
    TPostgresDBLogonOption option;
    const QString listKey = option.GetRegistryKey();
    EXPECT_EQ(listKey, S("Software\\Karsett\\PostgreSQLList"));
    option.Username = S("u");
    option.Password = S("tiger");
    option.SavePassword = true;
    option.Server = S("h");
    option.Database = S("db");
    // One name has a backslash and one is a path with forward slashes. Each must come back from
    // the list under exactly the name it was saved with.
    const QString names[] = {S("u@h:5432:db"), S("DOMAIN\\u@h:5432:db"), S("/var/lib/x.db")};
    for (const QString& name : names)
        option.SaveToRegistry(name);
    // A "LastTime" subkey next to the entries; the expected list leaves it out, so
    // RecentDatabaseNames must not report it as an entry.
    WriteRegistryString(listKey + S("\\LastTime"), S("x"), S("y"));
    // The last-used name contains a backslash and must be read back unchanged.
    WriteLastServer(listKey, names[1]);

    QStringList listed = RecentDatabaseNames(listKey);
    listed.sort();
    QStringList expected(std::begin(names), std::end(names));
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(ReadLastServer(listKey), names[1]);
    EXPECT_EQ(EntryNameFromKeyName(S("DOMAIN//u")), S("DOMAIN\\u"));  // as older versions wrote it

    // The password is protected in the store and comes back plain.
    EXPECT_EQ(ReadRegistryString(listKey + S("\\") + RegistryEntryKeyName(names[1]), S("Password")),
              S("7ec34340edf9d5b0"));
    TPostgresDBLogonOption loaded;
    loaded.LoadFromRegistry(names[1]);
    EXPECT_EQ(loaded.Password, S("tiger"));
    EXPECT_TRUE(loaded.SavePassword);
    EXPECT_EQ(loaded.Database, S("db"));
}

// With SavePassword off, the entry stores an empty password but still marks it as encrypted and
// records "Save Password" as 0. Loading then yields an empty password and UseUnicode at "False".
TEST(RecentDatabasesTest, PasswordIsKeptOnlyWhenSavePasswordIsSet)
{
    TSqliteDBLogonOption option;
    option.Database = S("/data/a.db");
    option.Password = S("pw");
    option.SavePassword = false;
    option.SaveToRegistry(S("entry"));
    // The entry name "entry" has no slash, so it is used as the key name unchanged.
    const QString key = option.GetRegistryKey() + S("\\entry");
    EXPECT_EQ(ReadRegistryString(key, S("Password")), QString());
    EXPECT_EQ(ReadRegistryString(key, S("PasswordEncrypted")), S("1"));
    EXPECT_EQ(ReadRegistryString(key, S("Save Password")), S("0"));

    TSqliteDBLogonOption loaded;
    loaded.LoadFromRegistry(S("entry"));
    EXPECT_EQ(loaded.Database, S("/data/a.db"));
    EXPECT_EQ(loaded.Password, QString());
    EXPECT_FALSE(loaded.SavePassword);
    EXPECT_EQ(loaded.UseUnicode, S("False"));
}
