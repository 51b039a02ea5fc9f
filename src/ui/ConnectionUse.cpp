/*
 * Tracks busy connections by address in one process-wide set.
 */
#include "ui/ConnectionUse.h"

#include <set>

namespace quillmar::ui {

namespace {

std::set<const TDbConnection*>& BusyConnections()
{
    // It is a set, not a count: claiming a connection twice and releasing it once leaves it free.
    static std::set<const TDbConnection*> busy;
    return busy;
}

}  // namespace

bool ConnectionBusy(const TDbConnection& connection)
{
    return BusyConnections().count(&connection) > 0;
}

void ClaimConnection(const TDbConnection& connection)
{
    BusyConnections().insert(&connection);
}

void ReleaseConnection(const TDbConnection& connection)
{
    BusyConnections().erase(&connection);
}

}  // namespace quillmar::ui
