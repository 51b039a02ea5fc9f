/*
 * Gathers the classes that make up the PostgreSQL kind under the names RegisterKind reads. Each
 * part is reached through one alias, and FieldTypes supplies the column types.
 */
#pragma once

#include "access/postgres/PostgresConnection.h"
#include "connection/PostgresDBLogonOption.h"
#include "dbwrite/UniDBWriter.h"
#include "dialect/PostgresDBHelper.h"
#include "schema/DelphiFieldTypeMap.h"
#include "schema/PostgresDBDictionary.h"
#include "schema/PostgresTableCreator.h"
#include "values/PostgresDateFormatParser.h"

#include <QString>

namespace quillmar {

// PostgreSQL, 15 and later.
struct TPostgresKind {
    // The kind's name; registration keys every part of the kind by it.
    static QString Name() { return QStringLiteral("PostgreSQL"); }
    using Driver = TPostgresConnection;
    using Dialect = TPostgresDBHelper;
    using LogonOption = TPostgresDBLogonOption;
    using Dictionary = TPostgresDBDictionary;
    using TableCreator = TPostgresTableCreator;
    using Writer = TPostgresWriter;
    using DateFormatParser = TPostgresDateFormatParser;
    // Defined in the matching source file.
    static TKindFieldTypes FieldTypes();
};

}  // namespace quillmar
