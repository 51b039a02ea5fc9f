#pragma once

#include "access/DbDriverRegistry.h"
#include "access/DbKindName.h"
#include "connection/DBObjectFactory.h"
#include "foundation/ClassRegistry.h"
#include "schema/DelphiFieldTypeMap.h"
#include "schema/UniDBObjectFactory.h"
#include "values/DateFormatParserFactory.h"

#include <memory>

namespace quillmar {

// Registers one part of a kind under the class name DbClassName gives it
// ("USqliteDBHelper.TSqliteDBHelper").
template <typename Class>
void RegisterKindClass(const QString& kind, const char* role)
{
    TClassRegistry::Register(DbClassName(kind, QLatin1String(role)), [] { return std::make_unique<Class>(); });
}

// Registers everything Quillmar knows of one database kind, from the
// kind's description (TOracleKind, TSqliteKind, ...): its driver, its
// dialect, logon settings, dictionary, table creator and writer under the
// class names DbClassName gives, its date parser and its column types.
// Registering a kind again replaces it.
template <typename Kind>
void RegisterKind()
{
    const QString name = Kind::Name();
    TDbDriverRegistry::Register(name, [] { return std::make_unique<typename Kind::Driver>(); });
    RegisterKindClass<typename Kind::Dialect>(name, "DBHelper");
    RegisterKindClass<typename Kind::LogonOption>(name, "DBLogonOption");
    RegisterKindClass<typename Kind::Dictionary>(name, "DBDictionary");
    RegisterKindClass<typename Kind::TableCreator>(name, "TableCreator");
    RegisterKindClass<typename Kind::Writer>(name, "Writer");
    RegisterDateFormatParser(name, [] { return std::make_unique<typename Kind::DateFormatParser>(); });
    RegisterFieldTypes(name, Kind::FieldTypes());
    TDBObjectFactory::RegisterKind(name, [name] { return std::make_unique<TUniDBObjectFactory>(name); });
}

}  // namespace quillmar
