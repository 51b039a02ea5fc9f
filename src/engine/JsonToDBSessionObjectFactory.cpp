/*
 * Builds the session objects for converting JSON files and folders into tables. Create makes the
 * factory and runs Initialize on it before handing it out, so callers only ever hold an
 * initialised factory. The three Register overrides feed the base class's registration calls: file
 * extensions to session kinds, a settings entry per kind, and the class name behind each source
 * and destination role. Executors and outputers are made new on every call, and the path argument
 * is ignored.
 */
#include "engine/JsonToDBSessionObjectFactory.h"

#include "dbwrite/TableDestOptions.h"
#include "foundation/ClassRegistry.h"
#include "session/FolderChoiceOptions.h"
#include "session/JsonSourceOptions.h"

namespace quillmar {

std::unique_ptr<TJsonToDBSessionObjectFactory> TJsonToDBSessionObjectFactory::Create()
{
    // The constructor is protected, so std::make_unique cannot reach it and the object is made
    // with new here.
    std::unique_ptr<TJsonToDBSessionObjectFactory> factory(new TJsonToDBSessionObjectFactory());
    factory->Initialize();
    return factory;
}

std::unique_ptr<TConvertSessionExecutor> TJsonToDBSessionObjectFactory::CreateExecutor(const QString& /*path*/)
{
    return std::make_unique<TConvertSessionExecutor>();
}

std::unique_ptr<TLogConvertOutputer> TJsonToDBSessionObjectFactory::CreateOutputer(const QString& /*path*/,
                                                                                   const QString& logFile)
{
    return std::make_unique<TLogConvertOutputer>(logFile);
}

void TJsonToDBSessionObjectFactory::RegisterSessionExtensions()
{
    // The kind names given here are the keys that RegisterSessionFileSettings uses below, so the
    // two lists must spell them the same way.
    RegisterSessionExtension(QStringLiteral(".jif"), QStringLiteral("JsonToTable"));
    RegisterSessionExtension(QStringLiteral(".jin"), QStringLiteral("JsonSetToTable"));
}

void TJsonToDBSessionObjectFactory::RegisterSessionFileSettings()
{
    RegisterSessionFileSetting(QStringLiteral("JsonToTable"),
                               {QStringLiteral("1To1SessionList"), QStringLiteral("jif"), QStringLiteral("Load"),
                                QStringLiteral("1 To 1 Json Import Session (*.jif)|*.jif")});
    RegisterSessionFileSetting(QStringLiteral("JsonSetToTable"),
                               {QStringLiteral("NTo1SessionList"), QStringLiteral("jin"), QStringLiteral("Load"),
                                QStringLiteral("N To 1 Json Import Session (*.jin)|*.jin")});
}

void TJsonToDBSessionObjectFactory::RegisterClasses()
{
    const QString json = QStringLiteral("Json");
    // Each pair is a role and the class that fills it, all registered under the source type
    // "Json".
    const std::pair<const char*, const char*> sourceRoles[] = {
        {"SourceUIPackage", "JsonSourceUIPackage"},
        {"SourceOptions", "JsonSourceOptions"},
        {"SourceController", "JsonSourceController"},
        {"SourceSetChoiceUIPackage", "FolderChoiceUIPackage"},
        {"SourceSetChoiceOptions", "FolderChoiceOptions"},
        {"SourceSetChoiceController", "FolderChoiceController"},
    };
    for (const auto& [role, className] : sourceRoles)
        RegisterSourceClass(QLatin1String(role), json, QLatin1String(className));

    const QString table = QStringLiteral("Table");
    // The same pattern for the destination side, under the type "Table".
    const std::pair<const char*, const char*> destRoles[] = {
        {"DestUIPackage", "TableDestUIPackage"},
        {"DestOptions", "TableDestOptions"},
        {"DestController", "TableDestController"},
    };
    for (const auto& [role, className] : destRoles)
        RegisterDestClass(QLatin1String(role), table, QLatin1String(className));

    // Only the three options classes are registered by name here, with the same names given for
    // the option roles above.
    TClassRegistry::RegisterClass<TJsonSourceOptions>(QStringLiteral("JsonSourceOptions"));
    TClassRegistry::RegisterClass<TFolderChoiceOptions>(QStringLiteral("FolderChoiceOptions"));
    TClassRegistry::RegisterClass<TTableDestOptions>(QStringLiteral("TableDestOptions"));
}

}  // namespace quillmar
