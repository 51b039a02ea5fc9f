#pragma once

#include <QString>

namespace quillmar {

// Names of database kinds. A kind is named in logon sections ("DBType"),
// on the command line ("dbtype") and by the access layer's drivers
// ("Oracle", "SQLite", "PostgreSQL").

// The kind assumed when nothing names one.
inline const QString DefaultDbKind = QStringLiteral("Oracle");

// The driver's spelling of a kind named in any case ("sqlite" -> "SQLite");
// empty names give the default kind. Raises EDatabaseError "Unknown database
// kind: <name>" for a kind that is not built in.
QString CanonicalDbKind(const QString& name);

// The type part of class names: a name containing "postgres", "sql server",
// "mysql", "sqlite" or "dbf" (any case) becomes "Postgres", "MsSql",
// "Mysql", "Sqlite", "DBF"; any other name stays.
QString NormalizeDbTypeName(const QString& dbType);

// The key of a kind in tables kept per kind: the normalised name, trimmed
// and in lower case, so every spelling of a kind finds the same entry.
QString DbKindKey(const QString& dbType);

// "U" + T + kind + ".T" + T + kind for the normalised type T, the name
// under which a kind's class ("DBLogonOption", "DBDictionary", ...) is
// registered: ("SQLite", "DBDictionary") -> "USqliteDBDictionary.TSqliteDBDictionary".
QString DbClassName(const QString& dbType, const QString& classKind);

}  // namespace quillmar
