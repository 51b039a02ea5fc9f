#pragma once

#include "access/DbConnection.h"

#include <memory>

namespace quillmar::test {

// The Oracle database that QUILLMAR_TEST_ORACLE names as
// user/password@server, the server a TNS alias or host:port:SID. No test
// starts an Oracle server: without the variable the Oracle tests skip.

// The logon it names; false, with a failed assertion, when it is not of
// that form, and false as well when the variable is not set.
bool LoadOracleTestSettings(TDbConnectParams& params);

// Skips the current test, saying why, when QUILLMAR_TEST_ORACLE is not set.
void SkipWithoutOracleTestDatabase();

// An open connection to an empty schema of its own: a user made for the
// call, dropped with everything in it when the test program ends (so the
// configured user needs to create and drop users). Null when the current
// test skips or fails because there is no database to test against.
std::unique_ptr<TDbConnection> ConnectToNewOracleSchema();

}  // namespace quillmar::test
