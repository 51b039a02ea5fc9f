// Opens a 1,000,000-row, 10-column table the way the query window's grid
// does (the select standing on its first row, then the grid's first batch
// of 256 rows) and prints the time to those rows and the peak resident
// memory of the process before and after:
//
//     sqlgrid_first_rows sqlite FILE [fill] [whole]
//     sqlgrid_first_rows postgres [fill] [whole]
//
// "fill" first creates the table grid_bench with its rows (run it once, in
// a run of its own, so that the filling's memory is not measured). "whole"
// reads results the way the import path does (FetchOnDemand off), for
// comparison. PostgreSQL's settings come from QUILLMAR_PG_HOST, _PORT,
// _USER, _PASSWORD and _DATABASE, as scripts/services/postgres.sh writes
// them.

#include "access/DbQuery.h"
#include "access/DbScript.h"
#include "access/postgres/PostgresConnection.h"
#include "access/sqlite/SqliteConnection.h"
#include "foundation/Exceptions.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <memory>

using namespace quillmar;

namespace {

constexpr int GridBatch = 256;

// VmHWM of /proc/self/status: the peak resident set so far, in MB.
double PeakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

std::unique_ptr<TDbConnection> Connect(const QString& kind, const QString& file)
{
    if (kind == QStringLiteral("sqlite")) {
        auto connection = std::make_unique<TSqliteConnection>();
        connection->Params().Database = file;
        connection->Open();
        return connection;
    }
    auto connection = std::make_unique<TPostgresConnection>();
    TDbConnectParams& params = connection->Params();
    params.Server = qEnvironmentVariable("QUILLMAR_PG_HOST");
    params.Port = qEnvironmentVariableIntValue("QUILLMAR_PG_PORT");
    params.Username = qEnvironmentVariable("QUILLMAR_PG_USER");
    params.Password = qEnvironmentVariable("QUILLMAR_PG_PASSWORD");
    params.Database = qEnvironmentVariable("QUILLMAR_PG_DATABASE");
    connection->Open();
    return connection;
}

// Ten columns: the key, four numbers and five texts of 20 to 40 characters.
void Fill(TDbConnection& connection, bool sqlite)
{
    const QString columns = QStringLiteral(
        "id, n1, n2, n3, n4, t1, t2, t3, t4, t5) select n, n * 2, n % 1000, n * 7 % 100003, n / 3, "
        "'first text of row ' || n, 'second text, a little longer, ' || n, 'third ' || n, "
        "'fourth text of the row number ' || n, 'fifth ' || (n * 31)");
    const QString create = QStringLiteral(
        "drop table if exists grid_bench; create table grid_bench (id integer primary key, n1 integer, "
        "n2 integer, n3 integer, n4 integer, t1 varchar(60), t2 varchar(60), t3 varchar(60), t4 varchar(60), "
        "t5 varchar(60));");
    const QString rows = sqlite ? QStringLiteral("insert into grid_bench (%1 from (with recursive s(n) as "
                                                 "(select 1 union all select n + 1 from s where n < 1000000) "
                                                 "select n from s)")
                                      .arg(columns)
                                : QStringLiteral("insert into grid_bench (%1 from generate_series(1, 1000000) as n")
                                      .arg(columns);
    TDbScript(connection).Execute(create + rows);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const QString kind = args.value(0);
    const bool sqlite = kind == QStringLiteral("sqlite");
    if ((!sqlite && kind != QStringLiteral("postgres")) || (sqlite && args.size() < 2)) {
        std::fprintf(stderr, "usage: %s sqlite FILE [fill] [whole] | postgres [fill] [whole]\n", argv[0]);
        return 2;
    }
    try {
        const std::unique_ptr<TDbConnection> connection = Connect(kind, sqlite ? args.at(1) : QString());
        if (args.contains(QStringLiteral("fill"))) {
            Fill(*connection, sqlite);
            return 0;
        }
        const double before = PeakResidentMb();
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<TDbQuery> query = connection->CreateQuery();
        query->SetParamCheck(false);
        query->SetFetchOnDemand(!args.contains(QStringLiteral("whole")));
        query->SetSQL(QStringLiteral("select * from grid_bench"));
        query->Open();
        int rows = 0;
        for (; rows < GridBatch && !query->Eof(); ++rows) {
            for (int column = 0; column < query->FieldCount(); ++column)
                (void)query->Value(column);
            query->Next();
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        std::printf("%s %s: %d rows of %d columns in %.4f s; peak resident %.1f MB (%.1f MB before the select)\n",
                    qPrintable(kind), query->FetchOnDemand() ? "on demand" : "whole result", rows,
                    query->FieldCount(), seconds, PeakResidentMb(), before);
        query->Close();
        std::printf("closed after %.4f s\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
