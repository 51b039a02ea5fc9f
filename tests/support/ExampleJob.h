#pragma once

#include <QString>

namespace quillmar::test {

// The example import of examples/ copied into a folder: its session file,
// pointing at the JSON file copied beside it, and a SQLite database there
// holding the example's table.
struct TExampleJob {
    QString Session;
    QString Database;
};

// Raises an Exception when a file cannot be copied or the table made.
TExampleJob CopyExampleJob(const QString& folder);

}  // namespace quillmar::test
