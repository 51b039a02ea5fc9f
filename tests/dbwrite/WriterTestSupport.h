#pragma once

#include "session/DataWriter.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace quillmar {
class TDbConnection;
}

namespace quillmar::test {

using TRows = std::vector<QStringList>;

// Feeds rows to a writer the way the conversion loop does (BeforeWork,
// NewRecord / SetValue / Write per record, AfterWork) and returns the
// messages of the records that failed, in order.
QStringList RunWriter(TDataWriter& writer, const TRows& rows);

// Runs a statement; raises on failure.
void Execute(TDbConnection& connection, const QString& sql);

// Every row of a query, each value as text, NULL as "<null>".
TRows Select(TDbConnection& connection, const QString& sql);

}  // namespace quillmar::test
