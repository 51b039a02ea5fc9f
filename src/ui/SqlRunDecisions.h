#pragma once

#include <QString>

namespace quillmar::ui {

// Whether the query window opens the text as one result set (it begins
// with "select" or "pragma") rather than running it as a script.
bool IsResultSetText(const QString& script);

// Whether the record count is asked for the result set: when the dialect
// allows it, and never for a "pragma" or a text with " pivot".
bool CountsRecords(const QString& script, bool dialectAllows);

// The statement that counts the records of the result set.
QString RecordCountText(const QString& script);

// "Executing... " + total + " Affected".
QString ProgressText(qint64 total);

// Whether the total, going from `before` to `after`, reached another
// thousand, so that the progress text shows again. A statement that adds
// many rows at once passes several thousands in one step.
bool ReachesNextThousand(qint64 before, qint64 after);

}  // namespace quillmar::ui
