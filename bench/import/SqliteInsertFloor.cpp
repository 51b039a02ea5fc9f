// The fastest any importer can write these rows into SQLite here: the rows
// of an already imported table are held in memory, then inserted into an
// empty copy of the table through one prepared statement in one
// transaction, with nothing read or converted on the way. The whole-import
// benchmark prints it beside the importers' rates, since no importer into
// SQLite can go faster.
//
//   sqlite_insert_floor SOURCE.db TABLE TARGET.db

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Deleters that let std::unique_ptr close the database, finalize statements and free copied values
// whenever a handle leaves scope, including when Check throws partway through main.
struct TDatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
struct TStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
// Values made by sqlite3_value_dup are owned by the caller and must be released with
// sqlite3_value_free, which this deleter does.
struct TValueFreer {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using TDatabase = std::unique_ptr<sqlite3, TDatabaseCloser>;
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementFinalizer>;
using TValue = std::unique_ptr<sqlite3_value, TValueFreer>;

void Check(sqlite3* database, int code)
{
    // SQLITE_ROW and SQLITE_DONE pass as success because the per-row sqlite3_step results in main
    // go through this same check.
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(database));
}

TDatabase Open(const char* path)
{
    sqlite3* database = nullptr;
    // sqlite3_open can hand back a handle even when it fails, so it is owned before Check runs;
    // the handle is then closed when Check throws, and sqlite3_errmsg can still read the error
    // from it.
    const int code = sqlite3_open(path, &database);
    TDatabase owned(database);
    Check(database, code);
    return owned;
}

TStatement Prepare(sqlite3* database, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    Check(database, sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr));
    return TStatement(statement);
}

std::string TableDefinition(sqlite3* database, const std::string& table)
{
    TStatement statement = Prepare(database, "select sql from sqlite_master where type = 'table' and name = ?");
    sqlite3_bind_text(statement.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_ROW)
        throw std::runtime_error("no table " + table);
    // The column text is copied into the returned std::string here, while the statement is still
    // alive; the statement is finalized when the function returns.
    return reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s SOURCE.db TABLE TARGET.db\n", argv[0]);
        return 2;
    }
    try {
        const std::string table = argv[2];
        TDatabase source = Open(argv[1]);
        const std::string definition = TableDefinition(source.get(), table);

        std::vector<std::vector<TValue>> rows;
        TStatement select = Prepare(source.get(), "select * from \"" + table + "\"");
        const int columns = sqlite3_column_count(select.get());
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            std::vector<TValue>& row = rows.emplace_back();
            for (int column = 0; column < columns; ++column)
                row.emplace_back(sqlite3_value_dup(sqlite3_column_value(select.get(), column)));
        }

        // The old target file is removed so that the copied CREATE TABLE runs on an empty
        // database; a missing file just makes remove fail, and its result is ignored.
        std::remove(argv[3]);
        TDatabase target = Open(argv[3]);
        Check(target.get(), sqlite3_exec(target.get(), definition.c_str(), nullptr, nullptr, nullptr));
        // One placeholder per column of the source select, in table order, e.g. three columns give
        // values (?, ?, ?).
        std::string insert = "insert into \"" + table + "\" values (?";
        for (int column = 1; column < columns; ++column)
            insert += ", ?";
        insert += ")";

        // Timing starts only after the rows are loaded and the table is created, so only the
        // inserts and the commit are measured.
        const auto started = std::chrono::steady_clock::now();
        Check(target.get(), sqlite3_exec(target.get(), "begin", nullptr, nullptr, nullptr));
        TStatement statement = Prepare(target.get(), insert);
        for (const std::vector<TValue>& row : rows) {
            for (int column = 0; column < columns; ++column)
                sqlite3_bind_value(statement.get(), column + 1, row[column].get());
            Check(target.get(), sqlite3_step(statement.get()));
            // Reset lets the one prepared statement run again for the next row; every column is
            // bound again each time.
            sqlite3_reset(statement.get());
        }
        Check(target.get(), sqlite3_exec(target.get(), "commit", nullptr, nullptr, nullptr));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        std::printf("%zu rows in %.2f s: %.0f rows/s\n", rows.size(), seconds, rows.size() / seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sqlite_insert_floor: %s\n", error.what());
        return 1;
    }
    return 0;
}
