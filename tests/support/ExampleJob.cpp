/*
 * Builds a working copy of the bundled orders example in a folder. It copies the JSON data and the
 * session file, creates a SQLite database beside them from orders.sql, and points the session's
 * SourceFile at the copied JSON, so the job no longer refers to examples/.
 */
#include "support/ExampleJob.h"

#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbScript.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"

#include <QDir>
#include <QFile>

namespace quillmar::test {

namespace {

const QString ExamplesFolder = QStringLiteral(QUILLMAR_TEST_DATA_DIR "/../examples/");

}  // namespace

TExampleJob CopyExampleJob(const QString& folder)
{
    QDir().mkpath(folder);
    for (const char* name : {"orders.json", "orders.jif"}) {
        const QString target = folder + QLatin1Char('/') + QLatin1String(name);
        // QFile::copy does not overwrite an existing file, so a copy left from an earlier call is
        // removed first.
        QFile::remove(target);
        if (!QFile::copy(ExamplesFolder + QLatin1String(name), target))
            throw Exception(QStringLiteral("Can not copy the example ") + QLatin1String(name) + QStringLiteral(" to ") + folder);
    }
    TExampleJob job{folder + QStringLiteral("/orders.jif"), folder + QStringLiteral("/orders.db")};
    auto connection = TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("SQLite"));
    connection->Params().Database = job.Database;
    connection->Open();
    QFile script(ExamplesFolder + QStringLiteral("orders.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Can not read the example's orders.sql"));
    TDbScript(*connection).Execute(QString::fromUtf8(script.readAll()));
    TMyIniFile(job.Session).WriteString(QStringLiteral("Load"), QStringLiteral("SourceFile"), folder + QStringLiteral("/orders.json"));
    return job;
}

}  // namespace quillmar::test
