/*
 * Holds a session's convert type and its source, destination and store type names. The kind
 * follows from whether the source and destination names contain "Set". The four fields are read,
 * written and compared through one field table in a fixed key order. A session file's kind is
 * found by scanning its text for a known section header. CompleteTypes fills missing source and
 * destination types by splitting ConvertType at "To".
 */
#include "session/ConvertTypeOptions.h"

#include "foundation/FileUtil.h"
#include "foundation/OptionFields.h"

#include <QFileInfo>

namespace quillmar {

namespace {

const QString SetWord = QStringLiteral("Set");

bool HasSet(const QString& typeName)
{
    // The match is case-sensitive and can fall anywhere in the name, so "set" does not count.
    return typeName.contains(SetWord, Qt::CaseSensitive);
}

using TField = TOptionField<TConvertTypeOptions>;
// The keys, in the order they are written.
const TOptionFields<TConvertTypeOptions>& Fields()
{
    static const TOptionFields<TConvertTypeOptions> fields = {
        TField::Text("ConvertType", &TConvertTypeOptions::ConvertType),
        TField::Text("SourceType", &TConvertTypeOptions::SourceType),
        TField::Text("DestType", &TConvertTypeOptions::DestType),
        TField::Text("SourceStoreType", &TConvertTypeOptions::SourceStoreType),
    };
    return fields;
}

}  // namespace

QString TypeWithoutSet(const QString& typeName)
{
    // The name is cut at its first "Set": "JsonSet" gives "Json", and a name without "Set" comes
    // back unchanged.
    const qsizetype at = typeName.indexOf(SetWord);
    return at < 0 ? typeName : typeName.left(at);
}

void TConvertTypeOptions::CompleteTypes()
{
    const QString to = QStringLiteral("To");
    // The split is at the first "To": "TxtToTable" gives "Txt" and "Table", while a ConvertType
    // without "To" changes nothing.
    const qsizetype at = ConvertType.indexOf(to);
    if (at < 0)
        return;
    // Only empty fields are filled, so types loaded from a file are kept.
    if (SourceType.isEmpty())
        SourceType = ConvertType.left(at);
    if (DestType.isEmpty())
        DestType = ConvertType.mid(at + to.size());
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::FromConvertType(const QString& convertType)
{
    auto options = std::make_unique<TConvertTypeOptions>();
    options->ConvertType = convertType;
    options->CompleteTypes();
    return options;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::FromSessionFile(const QString& fileName)
{
    const QString section = GetSessionKind(fileName);
    if (section.isEmpty())
        return nullptr;
    auto options = std::make_unique<TConvertTypeOptions>();
    options->LoadFromFile(fileName, section);
    // A partial result returns null, which lets callers fall back to the extension.
    if (options->SourceType.isEmpty() || options->DestType.isEmpty())
        return nullptr;
    return options;
}

QString TConvertTypeOptions::GetSessionKind(const QString& fileName)
{
    // A path that is missing or is a directory has no kind.
    if (!QFileInfo(fileName).isFile())
        return {};
    const QString text = ReadTextFile(fileName).toLower();
    // The whole text is lowercased and headers are tried in this list's order, so the first listed
    // name present wins wherever it appears. "[IMPORT]" yields "Import".
    for (const char* section : {"Load", "Unload", "Import", "Export", "Convert"}) {
        const QString name = QLatin1String(section);
        if (text.contains(QLatin1Char('[') + name.toLower() + QLatin1Char(']')))
            return name;
    }
    return {};
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Clone() const
{
    auto copy = std::make_unique<TConvertTypeOptions>(*this);
    // The copy completes its types, so a clone built from only a ConvertType still names both
    // sides.
    copy->CompleteTypes();
    return copy;
}

bool TConvertTypeOptions::Is1To1() const
{
    return !HasSet(SourceType) && !HasSet(DestType);
}

bool TConvertTypeOptions::IsNTo1() const
{
    return HasSet(SourceType) && !HasSet(DestType);
}

bool TConvertTypeOptions::IsNToN() const
{
    // A plain source with a set destination matches none of the three kinds.
    return HasSet(SourceType) && HasSet(DestType);
}

QString TConvertTypeOptions::DescriptionText() const
{
    return QStringLiteral("ConvertType: %1, SourceType: %2, DestType: %3, SourceStoreType: %4")
        .arg(ConvertType, SourceType, DestType, SourceStoreType);
}

void TConvertTypeOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TConvertTypeOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    Fields().LoadFromFile(*this, fileName, sectionName);
}

bool TConvertTypeOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TConvertTypeOptions>(other);
    return that && Fields().Equal(*this, *that);
}

}  // namespace quillmar
