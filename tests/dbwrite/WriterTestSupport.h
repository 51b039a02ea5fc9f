#pragma once

#include "session/DataWriter.h"

#include <QString>
#include <QStringList>

#include <functional>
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

// What became of each record a writer that groups records was given, in
// record order: "written", or the message of its rejection.
struct TGroupRun {
    QStringList Outcomes;
    // The message of a failure of the whole run, empty when none.
    QString RunFailure;
};

// Feeds rows to a writer as RunWriter does, with an outcome sink set before
// BeforeWork (so that the writer may group records). The sink answers
// "stop" at the rejection after `allowedRejections` of them (-1: never).
// `beforeRow` runs before the record of that index is written.
TGroupRun RunGroupedWriter(TDataWriter& writer, const TRows& rows, int allowedRejections = -1,
                           const std::function<void(size_t)>& beforeRow = {});

// Runs a statement; raises on failure.
void Execute(TDbConnection& connection, const QString& sql);

// Every row of a query, each value as text, NULL as "<null>".
TRows Select(TDbConnection& connection, const QString& sql);

}  // namespace quillmar::test
