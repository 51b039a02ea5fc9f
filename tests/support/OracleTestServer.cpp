/*
 * Gives Oracle tests a database named by QUILLMAR_TEST_ORACLE. It parses that logon and skips the
 * tests when it is unset. Each call of ConnectToNewOracleSchema creates a new user with a random
 * name and password through the admin logon. Dropping that user is queued with AtTestProgramEnd,
 * so it runs after every test has finished.
 */
#include "support/OracleTestServer.h"

#include "access/DbQuery.h"
#include "access/oracle/OracleConnection.h"
#include "foundation/Exceptions.h"
#include "support/RunEnd.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <iostream>

namespace quillmar::test {

namespace {

const char* const Variable = "QUILLMAR_TEST_ORACLE";

void Execute(TDbConnection& connection, const QString& sql)
{
    const auto query = connection.CreateQuery();
    query->SetSQL(sql);
    query->Execute();
}

std::unique_ptr<TDbConnection> Connect(const TDbConnectParams& params)
{
    auto connection = std::make_unique<TOracleConnection>();
    connection->Params() = params;
    connection->Open();
    return connection;
}

// Drops the user with its objects; a user still logged on is refused, so
// the tests' connections are gone by now.
void DropUser(const TDbConnectParams& admin, const QString& user)
{
    try {
        Execute(*Connect(admin), QStringLiteral("drop user %1 cascade").arg(user));
    } catch (const Exception& e) {
        // The failure is only reported, so one leftover user does not stop the rest of the
        // end-of-run work.
        std::cerr << "Can not drop the Oracle test user " << user.toStdString() << ": " << e.what() << '\n';
    }
}

QString UniqueHex(int length)
{
    // Id128 gives 32 hex digits with no braces or dashes; the first `length` of them are kept, in
    // upper case.
    return QUuid::createUuid().toString(QUuid::Id128).left(length).toUpper();
}

}  // namespace

bool LoadOracleTestSettings(TDbConnectParams& params)
{
    const QString target = qEnvironmentVariable(Variable);
    if (target.isEmpty())
        return false;
    const qsizetype slash = target.indexOf(QLatin1Char('/'));
    // Slash is searched from the front and '@' from the back, so "u/a@b@db" gives user u, password
    // a@b and server db.
    const qsizetype at = target.lastIndexOf(QLatin1Char('@'));
    // Rejects an empty user (slash at 0) and a missing '@' after the slash; lastIndexOf gives -1
    // when there is none.
    if (slash <= 0 || at <= slash) {
        ADD_FAILURE() << Variable << " must read user/password@server";
        return false;
    }
    params.Username = target.left(slash);
    params.Password = target.mid(slash + 1, at - slash - 1);
    params.Server = target.mid(at + 1);
    return true;
}

void SkipWithoutOracleTestDatabase()
{
    if (qEnvironmentVariableIsEmpty(Variable))
        GTEST_SKIP() << Variable << " is not set (user/password@server): no Oracle database to test against.";
}

std::unique_ptr<TDbConnection> ConnectToNewOracleSchema()
{
    // GTEST_SKIP returns only from this helper, so the settings check below also catches an unset
    // variable and returns null.
    SkipWithoutOracleTestDatabase();
    TDbConnectParams admin;
    if (!LoadOracleTestSettings(admin))
        return nullptr;
    // Names of at most 30 characters; the password quoted, so any
    // characters do.
    const QString user = QStringLiteral("QT_") + UniqueHex(20);
    const QString password = UniqueHex(24);
    const auto connection = Connect(admin);
    Execute(*connection, QStringLiteral("create user %1 identified by \"%2\"").arg(user, password));
    // Registered before the grant, so the user is still dropped if the grant fails; QT_ plus 20
    // digits is 23 characters.
    AtTestProgramEnd([admin, user] { DropUser(admin, user); });
    Execute(*connection, QStringLiteral("grant create session, create table, create view, create sequence, "
                                        "create trigger, unlimited tablespace to %1")
                             .arg(user));
    TDbConnectParams own = admin;
    own.Username = user;
    own.Password = password;
    return Connect(own);
}

}  // namespace quillmar::test
