#pragma once

#include "access/postgres/PostgresConnection.h"

#include <memory>

namespace quillmar::test {

// Connection settings of the PostgreSQL test server started by the
// "postgres" ctest fixture; a failed test assertion when it is not running.
bool LoadPostgresTestSettings(TDbConnectParams& params);

// An open connection to a new, empty database on the test server.
std::unique_ptr<TDbConnection> ConnectToNewPostgresDatabase();

}  // namespace quillmar::test
