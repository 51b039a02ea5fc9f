/*
 * Gathers the classes that make up the SQLite kind under the names RegisterKind reads. Each part
 * is reached through one alias, and FieldTypes supplies the column types.
 */
#pragma once

#include "access/sqlite/SqliteConnection.h"
#include "connection/SqliteDBLogonOption.h"
#include "dbwrite/UniDBWriter.h"
#include "dialect/SqliteDBHelper.h"
#include "schema/DelphiFieldTypeMap.h"
#include "schema/SqliteDBDictionary.h"
#include "schema/SqliteTableCreator.h"
#include "values/SqliteDateFormatParser.h"

#include <QString>

namespace quillmar {

// SQLite, a database in one file.
struct TSqliteKind {
    // The kind's name; registration keys every part of the kind by it.
    static QString Name() { return QStringLiteral("SQLite"); }
    using Driver = TSqliteConnection;
    using Dialect = TSqliteDBHelper;
    using LogonOption = TSqliteDBLogonOption;
    using Dictionary = TSqliteDBDictionary;
    using TableCreator = TSqliteTableCreator;
    using Writer = TSqliteWriter;
    using DateFormatParser = TSqliteDateFormatParser;
    static TKindFieldTypes FieldTypes();
};

}  // namespace quillmar
