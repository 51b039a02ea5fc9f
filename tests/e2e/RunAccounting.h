#pragma once

#include <QString>

namespace quillmar::test {

class TCaseDatabase;
class TempDir;

// Writes big.json, records {"id": i, "name": "name i"} for i from 1 to
// count, one per line, and big.jif, the session that appends them to the
// table big (id, name).
void WriteNumberedImport(const TempDir& work, int count);

// The table of WriteNumberedImport, created in the database.
void CreateNumberedTable(TCaseDatabase& database);

// Checks the accounting of a numbered import that a failure of the run
// stopped part-way without rejecting any record: the run log's total is
// the number of rows in the table, those rows are the first ids, the log
// names the record after them as the first not written, and no record was
// blamed on its own.
void ExpectOnlyCommittedRowsCounted(const QString& log, TCaseDatabase& database);

}  // namespace quillmar::test
