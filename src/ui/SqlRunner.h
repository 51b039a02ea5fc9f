#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace quillmar {
class TDbConnection;
class TDbQuery;
}  // namespace quillmar

namespace quillmar::ui {

// An open result set and its record count (-1 when not counted).
struct TOpenedResultSet {
    std::unique_ptr<TDbQuery> Query;
    qint64 RecordCount = -1;
};

// How a script ended: the rows its statements changed, the message of the
// statement that failed (empty when none did) and whether a stop request
// ended it before its last statement.
struct TScriptOutcome {
    qint64 Affected = 0;
    QString Error;
    bool Stopped = false;
};

// The statements of the query window, run on the window's connection. It
// does no window work, so it runs on a worker thread; the connection must
// not be used by anyone else meanwhile.
class TSqlRunner {
public:
    explicit TSqlRunner(TDbConnection& connection) : FConnection(connection) {}

    // Opens the text as a result set standing on its first row. With
    // counting, the records are counted first; a text that cannot be
    // counted opens uncounted. Raises the statement's error.
    TOpenedResultSet OpenResultSet(const QString& text, bool countRecords);

    // Runs the statements one by one, each committing by itself. After each
    // one the total of changed rows grows; `onThousand` hears it whenever it
    // reaches another thousand. The first failing statement ends the
    // script, and so does `stop` between two statements, so a statement is
    // either applied whole or not at all.
    TScriptOutcome RunScript(const QString& text, const std::function<void(qint64 total)>& onThousand,
                             const std::atomic<bool>& stop);

private:
    qint64 CountRecords(const QString& text);

    TDbConnection& FConnection;
};

}  // namespace quillmar::ui
