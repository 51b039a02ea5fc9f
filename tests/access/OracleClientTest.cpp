/*
 * Tests how an Oracle server string becomes a connect string, and how a connection reports a
 * client library it cannot load. A plain alias is trimmed, and host:port/service passes through
 * unchanged. host:port:SID is wrapped in a descriptor, and values that would inject parentheses,
 * spaces, a non-numeric port or an empty host are refused. The client test points ORACLE_HOME at a
 * temporary directory holding a fake library, through a scoped environment variable that is
 * restored on exit.
 */
#include "access/DbErrors.h"
#include "access/oracle/OciLibrary.h"
#include "access/oracle/OracleConnection.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"

#include <QLibrary>

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(OracleConnectString, AliasPassesAndHostPortSidBecomesADescriptor)
{
    EXPECT_EQ(OracleConnectString(QStringLiteral(" ORCL ")), QStringLiteral("ORCL"));
    EXPECT_EQ(OracleConnectString(QStringLiteral("dbhost:1521/service")), QStringLiteral("dbhost:1521/service"));
    EXPECT_EQ(OracleConnectString(QStringLiteral("db.example.com:1522:XE")),
              QStringLiteral("(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=db.example.com)(PORT=1522))"
                             "(CONNECT_DATA=(SID=XE)))"));
}

TEST(OracleConnectString, ValuesThatWouldAlterTheDescriptorAreRefused)
{
    // Each value would put parentheses, a space, a non-digit port or an empty host into the
    // descriptor; streaming the string names the one that was accepted.
    for (const char* server : {"host)(PORT=1):1521:XE", "host:15x21:XE", "host:1521:XE)(SERVER=DEDICATED",
                               "host:1521:X E", ":1521:XE"})
        EXPECT_THROW(OracleConnectString(QString::fromLatin1(server)), EDatabaseError) << server;
}

// An environment variable set for one test and restored afterwards.
class ScopedEnv {
public:
    // FHad and FOld are captured before qputenv, so the destructor can tell a variable that was
    // unset from one that held an empty value.
    ScopedEnv(const char* name, const QByteArray& value)
        : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

TEST(OracleClient, MissingClientSaysWhatToInstallAndWhereItLooked)
{
    QLibrary installed(QStringLiteral("libclntsh.so"));
    // If the real library loads, the fake file is never reached and no missing-client error can
    // occur, so the test skips rather than fails.
    if (installed.load())
        GTEST_SKIP() << "An Oracle client is installed on this machine; the missing-client path cannot be shown.";

    test::TempDir home;
    // A file by the right name that is no library: its load error is the reason given.
    home.WriteFile(QStringLiteral("lib/libclntsh.so"), "not a shared object");
    const ScopedEnv oracleHome("ORACLE_HOME", home.Path().toUtf8());

    TOracleConnection connection;
    connection.Params().Server = QStringLiteral("ORCL");
    connection.Params().Username = QStringLiteral("scott");
    try {
        // Open must throw, because the library file it finds cannot be loaded.
        connection.Open();
        FAIL() << "connected without an Oracle client";
    } catch (const EDbClientLibraryError& error) {
        const QString message = error.Message();
        EXPECT_TRUE(message.contains(QStringLiteral("Oracle Instant Client"))) << error.what();
        EXPECT_TRUE(message.contains(QStringLiteral("libclntsh.so"))) << error.what();
        EXPECT_TRUE(message.contains(home.Path())) << error.what();
        EXPECT_TRUE(message.contains(QStringLiteral("LD_LIBRARY_PATH"))) << error.what();
        EXPECT_TRUE(message.contains(home.FilePath(QStringLiteral("lib/libclntsh.so")))) << error.what();
    }
    EXPECT_FALSE(connection.Connected());
    // The fake path must be among the files the loader tries, which shows that ORACLE_HOME/lib is
    // searched.
    EXPECT_TRUE(TOciLibrary::CandidateFiles().contains(home.FilePath(QStringLiteral("lib/libclntsh.so"))));
}

}  // namespace
}  // namespace quillmar
