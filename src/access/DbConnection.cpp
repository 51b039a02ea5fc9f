/*
 * Opening and closing shared by all drivers. Queries register themselves with the connection, so
 * Close can free each one's server statement before the driver disconnects.
 */
#include "access/DbConnection.h"

#include "access/DbErrors.h"
#include "access/DbQuery.h"

#include <algorithm>

namespace quillmar {

TDbConnection::~TDbConnection() = default;

void TDbConnection::Open()
{
    if (Connected())
        Close();
    DoOpen();
}

void TDbConnection::Close()
{
    if (!Connected())
        return;
    ReleaseQueries();
    DoClose();
}

void TDbConnection::ReleaseQueries()
{
    for (TDbQuery* query : FQueries) {
        // One statement failing to free must not stop the other queries or the disconnect that
        // follows.
        try {
            query->ReleaseServerResources();
        } catch (const EDatabaseError&) {
            // The session ends anyway, taking the statement with it.
        }
    }
}

void TDbConnection::DetachQuery(TDbQuery& query)
{
    FQueries.erase(std::remove(FQueries.begin(), FQueries.end(), &query), FQueries.end());
}

}  // namespace quillmar
