/*
 * Reads and writes the program-wide load settings. Type lists and defaults come from the table
 * creator for the given database kind, and the date language comes from TConfig. StoreLoadOptions
 * writes both values back to the config file.
 */
#include "ui/LoadOptions.h"

#include "foundation/Config.h"
#include "schema/TableCreatorRegistry.h"

namespace quillmar::ui {

QStringList NlsDateLanguages()
{
    return {QStringLiteral("AMERICAN"), QStringLiteral("ENGLISH"),  QStringLiteral("FRENCH"),
            QStringLiteral("GERMAN"),   QStringLiteral("JAPANESE"), QStringLiteral("KOREAN"),
            QStringLiteral("RUSSIAN"),  QStringLiteral("SPANISH"),  QStringLiteral("SIMPLIFIED CHINESE"),
            QStringLiteral("TRADITIONAL CHINESE")};
}

QStringList FieldTypeNames(const QString& dbType)
{
    // A creator is made for each call, so each call reflects the kind passed in at that time.
    return CreateTableCreator(dbType)->TypeNames();
}

QString CurrentDefaultFieldType(const QString& dbType)
{
    return CreateTableCreator(dbType)->DefaultType();
}

QString CurrentNlsDateLanguage()
{
    const QString language = TConfig::NlsDateLanguage().trimmed();
    // A blank or whitespace-only setting falls back to the first list entry, "AMERICAN".
    return language.isEmpty() ? NlsDateLanguages().first() : language;
}

void StoreLoadOptions(const QString& defaultFieldType, const QString& nlsDateLanguage)
{
    const QString configFile = TConfig::ConfigFilePath();
    // Both settings go to the same file path, fetched once, language first and field type second.
    TConfig::SetNlsDateLanguage(configFile, nlsDateLanguage);
    TConfig::SetDefaultFieldType(configFile, defaultFieldType);
}

}  // namespace quillmar::ui
