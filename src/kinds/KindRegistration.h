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

// Registers everything Quillmar knows of one database kind, from the
// kind's description (TOracleKind, TSqliteKind, ...): its driver, its
// dialect, logon settings, dictionary, table creator and writer under the
// class names DbClassName gives, its date parser and its column types.
// Registering a kind again replaces it.
template <typename Kind>
void RegisterKind()
{
    const QString name = Kind::Name();
    const auto registerClass = [&name]<typename Class>(const char* role) {
        TClassRegistry::Register(DbClassName(name, QLatin1String(role)), [] { return std::make_unique<Class>(); });
    };
    TDbDriverRegistry::Register(name, [] { return std::make_unique<typename Kind::Driver>(); });
    registerClass.template operator()<typename Kind::Dialect>("DBHelper");
    registerClass.template operator()<typename Kind::LogonOption>("DBLogonOption");
    registerClass.template operator()<typename Kind::Dictionary>("DBDictionary");
    registerClass.template operator()<typename Kind::TableCreator>("TableCreator");
    registerClass.template operator()<typename Kind::Writer>("Writer");
    RegisterDateFormatParser(name, [] { return std::make_unique<typename Kind::DateFormatParser>(); });
    RegisterFieldTypes(name, Kind::FieldTypes());
    TDBObjectFactory::RegisterKind(name, [name] { return std::make_unique<TUniDBObjectFactory>(name); });
}

}  // namespace quillmar
