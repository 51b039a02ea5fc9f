#pragma once

#include "access/DbValue.h"

#include <map>
#include <vector>

namespace quillmar {
class TDBHelper;
class TDbConnection;
}  // namespace quillmar

namespace quillmar::ui {

struct TResultSource;

// Writes the changed fields of one result row to its table: an update of
// those columns where the key columns hold the row's values as read. The
// values are bound as parameters and the names quoted by the dialect.
// Raises the database's error, or an error naming the table when the key
// no longer names exactly one row (nothing is then changed).
void UpdateResultRow(TDbConnection& connection, const TDBHelper& helper, const TResultSource& source,
                     const std::vector<TDbValue>& readRow, const std::map<int, TDbValue>& changes);

}  // namespace quillmar::ui
