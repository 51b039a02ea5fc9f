/*
 * Turns type names and session files into session objects, using four registries that a subclass
 * fills through Initialize. The registries map session extension to convert type, convert type to
 * file setting, and, per role, source or destination type to class name. LoadSession checks the
 * file's ConvertType and reads the type options from the file's kind section, falling back to its
 * extension. It resolves "SelectFile" destinations and then builds a TConvertSession, whose
 * constructor calls back into NewSourceSetOptions, NewDestSetOptions and NewItemMapOptions. Option
 * objects are created by class name through TClassRegistry after a role and type lookup. Until
 * Initialize has run, lookups find nothing and raise or return empty values.
 */
#include "session/ConvertSessionObjectFactory.h"

#include "foundation/ClassRegistry.h"
#include "foundation/Exceptions.h"
#include "foundation/MyIniFile.h"
#include "session/ConvertSession.h"
#include "session/FileSourceOptions.h"
#include "session/SourceSetChoiceOptions.h"

#include <QFileInfo>

namespace quillmar {

namespace {

// This prefix starts every error raised by this factory, followed by the operation's name.
const QString FactoryPrefix = QStringLiteral("TConvertSessionObjectFactory.");

// Export sessions name their file type in the "Unload" section.
QString FileExportType(const QString& sessionFile)
{
    const TMyIniFile ini(sessionFile);
    const QString unload = QStringLiteral("Unload");
    // A DestType that is empty or "SelectFile" defers to FileType. A CSV type in any case becomes
    // "Txt" and other values pass through unchanged: "csv" gives "Txt", "Json" gives "Json".
    QString type = ini.ReadString(unload, QStringLiteral("DestType"), QString());
    if (type.isEmpty() || type == QLatin1String("SelectFile"))
        type = ini.ReadString(unload, QStringLiteral("FileType"), QString());
    return type.toUpper() == QLatin1String("CSV") ? QStringLiteral("Txt") : type;
}

QString ExtensionOf(const QString& path)
{
    // QFileInfo::suffix takes the text after the last dot, so "a.tar.gz" gives ".gz". A name
    // without a suffix gives an empty string, never a lone dot.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

QString LookUpClass(const QHash<QString, TNameValueList>& registry, const char* operation, const char* typeWord,
                    const QString& typeName, const QString& key, const QString& role)
{
    // The detail names the requested type, which can differ from the key: a "Csv" lookup in role
    // "SourceOptions" reports "SourceType/ClassType: Csv/SourceOptions".
    const QString detail = QLatin1String(typeWord) + QStringLiteral("/ClassType: ") + typeName + QLatin1Char('/') + role;
    const auto classes = registry.constFind(role);
    if (classes == registry.constEnd())
        throw Exception(FactoryPrefix + QLatin1String(operation) + QStringLiteral(" TryGetValue False Error ") + detail);
    const QString className = classes->Value(key);
    if (className.isEmpty())
        throw Exception(FactoryPrefix + QLatin1String(operation) + QStringLiteral(" Result Empty Error ") + detail);
    return className;
}

}  // namespace

TConvertSessionObjectFactory::~TConvertSessionObjectFactory() = default;

void TConvertSessionObjectFactory::Initialize()
{
    // Extensions and file settings are registered before forms and classes.
    RegisterSessionExtensions();
    RegisterSessionFileSettings();
    RegisterForms();
    RegisterClasses();
}

void TConvertSessionObjectFactory::RegisterSessionExtension(const QString& extension, const QString& convertType)
{
    FSessionExtensions.SetValue(extension, convertType);
}

void TConvertSessionObjectFactory::RegisterSessionFileSetting(const QString& convertType,
                                                              const TSessionFileSetting& setting)
{
    // QHash::insert replaces any setting already registered for the same convert type.
    FSessionFileSettings.insert(convertType, setting);
}

void TConvertSessionObjectFactory::RegisterSourceClass(const QString& role, const QString& sourceType,
                                                       const QString& className)
{
    // operator[] creates the role's list on the first registration for that role.
    FSourceClassNames[role].SetValue(sourceType, className);
}

void TConvertSessionObjectFactory::RegisterDestClass(const QString& role, const QString& destType,
                                                     const QString& className)
{
    FDestClassNames[role].SetValue(destType, className);
}

bool TConvertSessionObjectFactory::IsValidSessionFile(const QString& path) const
{
    const QString extension = ExtensionOf(path);
    // The extension is compared with each registered name by plain QString equality. A file
    // without a suffix passes only if an empty extension is registered.
    for (const QString& registered : FSessionExtensions.Names()) {
        if (registered == extension)
            return true;
    }
    return false;
}

QString TConvertSessionObjectFactory::GetConvertTypeByExt(const QString& extension) const
{
    return FSessionExtensions.Value(extension);
}

TSessionFileSetting TConvertSessionObjectFactory::GetSessionFileSetting(const QString& convertType) const
{
    // QHash::value returns a default-constructed setting for an unregistered convert type.
    return FSessionFileSettings.value(convertType);
}

QString TConvertSessionObjectFactory::GetSourceTypeClass(const QString& sourceType, const QString& role) const
{
    // Csv and Tsv share the classes registered under "Txt": "Tsv" in role "SourceOptions" is
    // looked up under key "Txt".
    const bool delimitedText = sourceType == QLatin1String("Csv") || sourceType == QLatin1String("Tsv");
    return LookUpClass(FSourceClassNames, "GetSourceTypeClass", "SourceType", sourceType,
                       delimitedText ? QStringLiteral("Txt") : sourceType, role);
}

QString TConvertSessionObjectFactory::GetDestTypeClass(const QString& destType, const QString& role) const
{
    return LookUpClass(FDestClassNames, "GetDestTypeClass", "DestType", destType, destType, role);
}

bool TConvertSessionObjectFactory::IsFileType(const QString& typeName)
{
    static const QStringList fileTypes = {QStringLiteral("Txt"), QStringLiteral("Csv"),   QStringLiteral("Tsv"),
                                          QStringLiteral("Ini"), QStringLiteral("Excel"), QStringLiteral("Xml"),
                                          QStringLiteral("Json"), QStringLiteral("Rdf")};
    // The match is exact and case-sensitive, and set types such as "TxtSet" are not in the list.
    return fileTypes.contains(typeName);
}

QString TConvertSessionObjectFactory::GetItemWord(const QString& typeName)
{
    if (typeName == QLatin1String("TableSet"))
        return QStringLiteral("tables");
    if (typeName == QLatin1String("MongoCollectionSet"))
        return QStringLiteral("collections");
    // Every name other than the two set kinds gets "files".
    return QStringLiteral("files");
}

QString TConvertSessionObjectFactory::WizardDialogClass(const QString& itemType, const QString& page) const
{
    // The checks run in this order and the first match wins. "Summary" and "Convert" accept any
    // item type; "Convert" picks the all-items dialog for any type containing "Set".
    if (page == QLatin1String("Source") && itemType == QLatin1String("Json"))
        return QStringLiteral("TOpenJsonDlg");
    if (page == QLatin1String("SourceFirst") && itemType == QLatin1String("JsonSet"))
        return QStringLiteral("TOpenJsonDlg");
    if (page == QLatin1String("SourceSet") && itemType == QLatin1String("JsonSet"))
        return QStringLiteral("TOpenFolderDlg");
    if (page == QLatin1String("Dest") && itemType == QLatin1String("Table"))
        return QStringLiteral("TSetTableDlg");
    if (page == QLatin1String("Summary"))
        return itemType == QLatin1String("Table") ? QStringLiteral("TPreviewSummaryDlg") : QStringLiteral("TSimpleSummaryDlg");
    if (page == QLatin1String("Convert"))
        return itemType.contains(QLatin1String("Set")) ? QStringLiteral("TOutputAllDlg") : QStringLiteral("TOutputDlg");
    throw Exception(QStringLiteral("Error ItemType/DlgType: ") + itemType + QLatin1Char('/') + page);
}

std::unique_ptr<TConvertTypeOptions> TConvertSessionObjectFactory::ConvertTypeOptionsOf(const QString& path) const
{
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::FromSessionFile(path);
    // FromSessionFile returns null when the file has no kind section or lacks a source or
    // destination type. FromConvertType always allocates, so the result is never null.
    if (!options)
        options = TConvertTypeOptions::FromConvertType(GetConvertTypeByExt(ExtensionOf(path)));
    return options;
}

QStringList TConvertSessionObjectFactory::SourceFilesOf(const QString& path)
{
    const std::unique_ptr<TConvertTypeOptions> options = ConvertTypeOptionsOf(path);
    const QString section = SessionSectionName(GetSessionFileSetting(options->ConvertType));
    // For a set source, a chooser for the base type ("TxtSet" becomes "Txt") loads the session's
    // items, and each item's path is returned in the chooser's order.
    if (options->SourceType.contains(QLatin1String("Set"))) {
        const std::unique_ptr<TSourceSetChoiceOptions> chooser = NewSourceSetChoiceOptions(TypeWithoutSet(options->SourceType));
        chooser->LoadFromFile(path, section);
        QStringList files;
        for (const QString& name : chooser->ItemNames())
            files << chooser->ItemPath(name);
        return files;
    }
    // Non-file sources such as tables have no source files, so they yield an empty list.
    if (!IsFileType(options->SourceType))
        return {};
    return {TFileSourceOptions::ReadSourceFile(TMyIniFile(path), section)};
}

void TConvertSessionObjectFactory::CheckConvertType(const QString& path) const
{
    const QString section = TConvertTypeOptions::GetSessionKind(path);
    // Files without a kind section, or without a ConvertType, skip the check and rely on the
    // extension instead.
    if (section.isEmpty())
        return;
    const QString convertType = TMyIniFile(path).ReadString(section, QStringLiteral("ConvertType"), QString()).trimmed();
    if (convertType.isEmpty() || FSessionFileSettings.contains(convertType))
        return;
    QStringList known = FSessionFileSettings.keys();
    // The known types are sorted so the message lists them in a stable order.
    known.sort();
    throw Exception(QStringLiteral("The session file \"%1\" names the ConvertType \"%2\", which is not one of %3.")
                        .arg(path, convertType, known.join(QStringLiteral(", "))));
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::LoadSession(const QString& path)
{
    // A convert type no kind is registered for would build a session of
    // another kind, or fail far from the cause.
    CheckConvertType(path);
    std::unique_ptr<TConvertTypeOptions> options = ConvertTypeOptionsOf(path);
    // The destination must be concrete before the session is built, because the destination set
    // class follows from it: "SelectFileSet" with FileType "CSV" becomes "TxtSet".
    if (options->DestType == QLatin1String("SelectFile"))
        options->DestType = FileExportType(path);
    else if (options->DestType == QLatin1String("SelectFileSet"))
        options->DestType = FileExportType(path) + QStringLiteral("Set");

    std::unique_ptr<TConvertSession> session = NewSession(*options);
    // The session is built from the resolved types first and only then reads the file.
    session->Open(path);
    return session;
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(const TConvertTypeOptions& convertTypeOptions)
{
    // The options are copied into the session. An unregistered convert type gets an empty file
    // setting.
    return std::make_unique<TConvertSession>(std::make_unique<TConvertTypeOptions>(convertTypeOptions),
                                             GetSessionFileSetting(convertTypeOptions.ConvertType), *this);
}

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const QString& sourceType)
{
    const QString name = GetSourceTypeClass(sourceType, QStringLiteral("SourceOptions"));
    // The registered short name is qualified and then instantiated as the requested base class.
    return TClassRegistry::CreateAs<TSourceOptions>(TClassRegistry::QualifiedName(name));
}

std::unique_ptr<TSourceSetChoiceOptions> TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const QString& sourceType)
{
    const QString name = GetSourceTypeClass(sourceType, QStringLiteral("SourceSetChoiceOptions"));
    return TClassRegistry::CreateAs<TSourceSetChoiceOptions>(TClassRegistry::QualifiedName(name));
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const QString& destType)
{
    const QString name = GetDestTypeClass(destType, QStringLiteral("DestOptions"));
    return TClassRegistry::CreateAs<TDestOptions>(TClassRegistry::QualifiedName(name));
}

void TConvertSessionObjectFactory::RaiseInvalidKind(const char* operation, const TConvertTypeOptions& options) const
{
    // The message carries all four type fields, so the offending combination is visible.
    throw Exception(FactoryPrefix + QLatin1String(operation) + QStringLiteral(" Error ConvertTypeOptions: ")
                    + options.DescriptionText());
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions& options)
{
    // The kind follows from "Set" in the type names: "TxtSet" to "Table" is N To 1.
    if (options.Is1To1())
        return std::make_unique<T1ItemSourceSetOptions>(options.SourceType, *this);
    if (options.IsNTo1())
        return std::make_unique<TNItemSourceSetOptions>(options.SourceType, QStringLiteral("SetTypeNTo1"), *this);
    // No convert type of this program pairs a set of sources with a set of
    // destinations.
    RaiseInvalidKind("NewSourceSetOptions", options);
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions& options)
{
    // Both supported kinds write to a single destination item.
    if (options.Is1To1() || options.IsNTo1())
        return std::make_unique<T1ItemDestSetOptions>(options.DestType, *this);
    RaiseInvalidKind("NewDestSetOptions", options);
}

std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions& options)
{
    if (options.Is1To1())
        return std::make_unique<T1To1ItemMapOptions>();
    if (options.IsNTo1())
        return std::make_unique<TNTo1ItemMapOptions>();
    RaiseInvalidKind("NewItemMapOptions", options);
}

}  // namespace quillmar
