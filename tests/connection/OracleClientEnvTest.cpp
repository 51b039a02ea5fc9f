/*
 * Tests the helpers that find an Oracle client: parsing tnsnames.ora text for aliases, and reading
 * an Oracle home from oratab text. It also covers dequoting names, joining paths, and looking up
 * ORACLE_HOME, TNS_ADMIN, the loader and the alias list from the environment. EnvGuard records
 * each variable before changing it and restores it when the guard goes out of scope, so tests do
 * not leak environment changes.
 */
#include "connection/OracleClientEnv.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// Sets environment variables for one test and restores them after.
class EnvGuard {
public:
    void Set(const char* name, const QString& value)
    {
        // Records the name, the old value and whether it was set at all, so an unset variable is
        // unset again later, not set to empty.
        FSaved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        qputenv(name, value.toLocal8Bit());
    }
    void Unset(const char* name)
    {
        FSaved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        qunsetenv(name);
    }
    ~EnvGuard()
    {
        // Restoring in reverse gives a variable changed twice its earliest value back.
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) {
            const auto& [name, value, wasSet] = *it;
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

private:
    std::vector<std::tuple<const char*, QByteArray, bool>> FSaved;
};

// From this text only ORCL, SALES-DB and HR.PROD.EAST come out. The indented lines and both
// comment lines give nothing, and ORCL.WORLD is reported as ORCL.
const char* const TnsNames = R"(# a comment line = (ignored)
ORCL.WORLD =
  (DESCRIPTION =
    (ADDRESS_LIST =
      (ADDRESS = (PROTOCOL = TCP)(HOST = db1)(PORT = 1521))
      (ADDRESS = (PROTOCOL = TCP)(HOST = db2)(PORT = 1521)))
    (CONNECT_DATA = (SERVICE_NAME = orcl)))
  # NOT_AN_ALIAS = (x)
SALES-DB = (DESCRIPTION = (ADDRESS = (HOST = s)(PORT = 1)))
HR.PROD.EAST=(DESCRIPTION=(CONNECT_DATA=(SID=hr)))
)";

}  // namespace

TEST(OracleClientEnvTest, TnsNamesGiveOnlyTopLevelAliases)
{
    EXPECT_EQ(ParseTnsAliases(S(TnsNames)), (QStringList{S("ORCL"), S("SALES-DB"), S("HR.PROD.EAST")}));
    EXPECT_TRUE(ParseTnsAliases(QString()).isEmpty());
}

TEST(OracleClientEnvTest, OratabNamesTheFirstHome)
{
    // The home comes from the first entry that is not a comment, even when its SID field is "*".
    // Text with no entry gives an empty string.
    EXPECT_EQ(OracleHomeFromOratab(S("# comment\n\n*:/u01/app/oracle/product/19c:N\nXE:/opt/xe:Y\n")),
              S("/u01/app/oracle/product/19c"));
    EXPECT_EQ(OracleHomeFromOratab(S("# nothing\n")), QString());
}

TEST(OracleClientEnvTest, DequoteAndJoin)
{
    const std::pair<const char*, const char*> names[] = {
        {"  Orders ", "Orders"}, {"\"Orders\"", "Orders"}, {" \"My \"\"big\"\" table\" ", "My \"big\" table"},
        {"plain\"quote", "plain\"quote"}};
    for (const auto& [given, expected] : names)
        EXPECT_EQ(DequoteName(S(given)), S(expected)) << given;
    const QString sep = QDir::separator();
    EXPECT_EQ(JoinPath(S("a"), S("b")), S("a") + sep + S("b"));
    // A first part that already ends in the separator does not get a second one.
    EXPECT_EQ(JoinPath(S("a") + sep, S("b")), S("a") + sep + S("b"));
}

TEST(OracleClientEnvTest, WithoutAClientNothingIsFound)
{
    EnvGuard env;
    env.Unset("ORACLE_HOME");
    env.Unset("TNS_ADMIN");
    if (QFile::exists(S("/etc/oratab")))
        GTEST_SKIP() << "this machine lists an Oracle home in /etc/oratab";
    EXPECT_EQ(GetOracleHome(), QString());
    EXPECT_FALSE(HasOracleLoader());
    // With no client, the alias list is left as it was. A home without tnsnames.ora instead
    // empties it, as the next test shows.
    QStringList aliases{S("kept")};
    GetTnsAliases(aliases);
    EXPECT_EQ(aliases, QStringList{S("kept")});
}

TEST(OracleClientEnvTest, TheHomeAndTnsAdminComeFromTheEnvironment)
{
    test::TempDir home;
    EnvGuard env;
    env.Set("ORACLE_HOME", home.Path());
    env.Unset("TNS_ADMIN");
    EXPECT_EQ(GetOracleHome(), home.Path());
    EXPECT_FALSE(HasOracleLoader());
    QDir(home.Path()).mkpath(S("bin"));
    // The loader counts as present once bin/sqlldr exists in the home, even as an empty file.
    home.WriteFile(S("bin/sqlldr"), "");
    EXPECT_TRUE(HasOracleLoader());

    // A home without tnsnames.ora: the list is emptied.
    QStringList aliases{S("old")};
    GetTnsAliases(aliases);
    EXPECT_TRUE(aliases.isEmpty());

    QDir(home.Path()).mkpath(S("network/admin"));
    home.WriteFile(S("network/admin/tnsnames.ora"), "HOMEALIAS = (x)\n");
    GetTnsAliases(aliases);
    EXPECT_EQ(aliases, QStringList{S("HOMEALIAS")});

    // TNS_ADMIN wins over the home's own file.
    test::TempDir admin;
    admin.WriteFile(S("tnsnames.ora"), TnsNames);
    env.Set("TNS_ADMIN", admin.Path());
    // Once set, TNS_ADMIN is where the aliases are read from.
    EXPECT_EQ(GetTnsAdmin(), admin.Path());
    GetTnsAliases(aliases);
    EXPECT_EQ(aliases, (QStringList{S("ORCL"), S("SALES-DB"), S("HR.PROD.EAST")}));
}
