#pragma once

#include "connection/DBObjectFactory.h"
#include "support/TempDir.h"

#include <QString>

#include <memory>

namespace quillmar::test {

// A SQLite file with the table orders(id, name, qty) of `rows` rows (ids
// 1..rows, qty 0), logged on through a SQLite database object factory.
class TSqlTestDatabase {
public:
    explicit TSqlTestDatabase(int rows = 3);

    TDBObjectFactory& Factory() { return *FFactory; }
    // The first column of the first row of the statement.
    QString Scalar(const QString& sql);
    void Execute(const QString& sql);

private:
    TempDir FDir;
    std::unique_ptr<TDBObjectFactory> FFactory;
};

}  // namespace quillmar::test
