/*
 * Gathers the classes that make up the Oracle kind under the names RegisterKind reads: the name,
 * driver, dialect, logon settings, dictionary, table creator, writer, date parser and column
 * types.
 */
#pragma once

#include "access/oracle/OracleConnection.h"
#include "connection/OracleDBLogonOption.h"
#include "dbwrite/UniDBWriter.h"
#include "dialect/OracleDBHelper.h"
#include "schema/DelphiFieldTypeMap.h"
#include "schema/OracleDBDictionary.h"
#include "schema/OracleTableCreator.h"
#include "values/OracleDateFormatParser.h"

#include <QString>

namespace quillmar {

// Oracle through OCI, loaded at run time.
struct TOracleKind {
    // The kind's name; registration keys every part of the kind by it.
    static QString Name() { return QStringLiteral("Oracle"); }
    using Driver = TOracleConnection;
    using Dialect = TOracleDBHelper;
    using LogonOption = TOracleDBLogonOption;
    using Dictionary = TOracleDBDictionary;
    using TableCreator = TOracleTableCreator;
    using Writer = TOracleWriter;
    using DateFormatParser = TOracleDateFormatParser;
    // Defined in the matching source file.
    static TKindFieldTypes FieldTypes();
};

}  // namespace quillmar
