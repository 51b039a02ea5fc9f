#pragma once

namespace quillmar {
class TDbConnection;
}

namespace quillmar::ui {

// The connections a query window's worker thread is using now. A
// connection serves one thread at a time, so the other windows on it wait.
// Asked and changed on the window thread only.
bool ConnectionBusy(const TDbConnection& connection);
void ClaimConnection(const TDbConnection& connection);
void ReleaseConnection(const TDbConnection& connection);

}  // namespace quillmar::ui
