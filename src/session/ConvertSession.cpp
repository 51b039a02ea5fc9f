/*
 * Holds one import's six options objects and drives item-by-item setup. The constructor asks the
 * factory for the source set, destination set and item map classes that fit the convert type's
 * kind, then links the map to both sets. Options() gives a fixed order, and Equals, Save and Load
 * all walk that order. During a run, ConfigureItem selects an item in the map and points the
 * shared FConvertItem at that item's options. AfterItem then hands control back to the map. The
 * output-file clash is only computed when index 0 is configured, so a run must configure item 0
 * first.
 */
#include "session/ConvertSession.h"

#include "foundation/Exceptions.h"
#include "foundation/Logger.h"
#include "session/ConvertSessionObjectFactory.h"
#include "session/FileSourceOptions.h"
#include "session/LogFileCheck.h"

#include <QFileInfo>

namespace quillmar {

// The factory calls below dereference FConvertTypeOptions. Members are built in declaration order,
// so it must stay declared before the three set and map members.
TConvertSession::TConvertSession(std::unique_ptr<TConvertTypeOptions> convertTypeOptions,
                                 const TSessionFileSetting& setting, TConvertSessionObjectFactory& factory)
    : TTaskSession(setting),
      FFactory(factory),
      FSetting(setting),
      FConvertTypeOptions(std::move(convertTypeOptions)),
      FSourceSetOptions(factory.NewSourceSetOptions(*FConvertTypeOptions)),
      FDestSetOptions(factory.NewDestSetOptions(*FConvertTypeOptions)),
      FItemMapOptions(factory.NewItemMapOptions(*FConvertTypeOptions)),
      FRowsSelectOptions(std::make_unique<TConvertRowsSelectOptions>()),
      FMiscOptions(std::make_unique<TConvertMiscOptions>())
{
    // The map keeps references to both sets. It is declared after them, so it is destroyed first
    // and never outlives them.
    FItemMapOptions->SetSourceSet(*FSourceSetOptions);
    FItemMapOptions->SetDestSet(*FDestSetOptions);
}

TConvertSession::~TConvertSession() = default;

std::array<TDataConvertModel*, 6> TConvertSession::Options() const
{
    return {FConvertTypeOptions.get(), FSourceSetOptions.get(), FDestSetOptions.get(),
            FItemMapOptions.get(),     FRowsSelectOptions.get(), FMiscOptions.get()};
}

bool TConvertSession::Equals(const TTaskSession& other) const
{
    // A session of another class never compares equal.
    const auto* that = dynamic_cast<const TConvertSession*>(&other);
    if (!that)
        return false;
    const auto mine = Options();
    const auto theirs = that->Options();
    // The objects are compared by position in Options(); the first mismatch returns false.
    for (size_t i = 0; i < mine.size(); ++i) {
        if (!mine[i]->Equals(*theirs[i]))
            return false;
    }
    return true;
}

void TConvertSession::Save(const QString& fileName) const
{
    // Every options object writes its own keys into the same file and section.
    for (const TDataConvertModel* options : Options())
        options->SaveToFile(fileName, SectionName());
}

void TConvertSession::Load(const QString& fileName)
{
    for (TDataConvertModel* options : Options()) {
        options->LoadFromFile(fileName, SectionName());
        // Each object finishes its AfterLoad before the next one loads.
        options->AfterLoad();
    }
    if (FConvertTypeOptions->ConvertType.isEmpty()) {
        const QString suffix = QFileInfo(fileName).suffix();
        // When the file gave no ConvertType, it is looked up from the extension: "job.abc" is
        // looked up as ".abc", and a file without a suffix is looked up with an empty string.
        const QString convertType = FFactory.GetConvertTypeByExt(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        FConvertTypeOptions->ConvertType = convertType;
        // The session's sets were built for this type: saving must write a
        // complete type too.
        FConvertTypeOptions->CompleteTypes();
    }
}

bool TConvertSession::IsBlank() const
{
    // A session counts as blank only if it has no file name, and also either its destination has
    // no description or it has no items.
    return FileName().isEmpty()
           && (FDestSetOptions->ItemOptions().GetDescription().isEmpty() || ItemCount() == 0);
}

std::unique_ptr<TTaskSession> TConvertSession::CreateBlank() const
{
    // The new session comes from the factory, so its set and map classes match this session's
    // convert type.
    return FFactory.NewSession(*FConvertTypeOptions->Clone());
}

QString TConvertSession::Describe() const
{
    return QStringLiteral("From : ") + FSourceSetOptions->GetSourceDescription() + QStringLiteral("\r\nTo : ")
           + FDestSetOptions->ItemOptions().GetDescription();
}

int TConvertSession::ItemCount() const
{
    return FItemMapOptions->ItemCount();
}

void TConvertSession::ConfigureItem(int index)
{
    FItemMapOptions->SelectItem(index);
    // The first item opens the output file for the whole run, so every
    // source is checked then; the later items are refused alike.
    if (index == 0)
        FSourceAtOutputFile = SourceAtOutputFile();
    if (!FSourceAtOutputFile.isEmpty())
        throw Exception(QStringLiteral("SaveToSqlFile names the source file \"%1\": the SQL script would overwrite "
                                       "the data it is made from. Choose another SQL file.")
                            .arg(FSourceAtOutputFile));
    for (const TDataConvertModel* options : Options())
        TLog::Global().Debug(options->Describe());

    FConvertItem.IsMultiItem = ItemCount() > 1;
    // These pointers refer to whatever the sets return for the item just selected, so they should
    // be read only after this call for the current item.
    FConvertItem.SourceOptions = &FSourceSetOptions->ItemOptions();
    FConvertItem.DestOptions = &FDestSetOptions->ItemOptions();
    FConvertItem.RowsSelectOptions = FRowsSelectOptions.get();
    FConvertItem.MiscOptions = FMiscOptions.get();

    // Only file sources have a path that the log file could overwrite.
    const auto* fileSource = dynamic_cast<const TFileSourceOptions*>(&FSourceSetOptions->ItemOptions());
    if (fileSource)
        CheckLogFileIsNotSource(fileSource->SourceFile, FMiscOptions->LogFile);
}

QString TConvertSession::SourceAtOutputFile() const
{
    const QString outputFile = FDestSetOptions->ItemOptions().OutputFile();
    // A destination without an output file cannot clash with any source.
    if (outputFile.isEmpty())
        return {};
    for (const QString& source : FSourceSetOptions->SourceFiles()) {
        // The first source that is the same file as the output is returned; the remaining sources
        // are not checked.
        if (IsSameFile(source, outputFile))
            return source;
    }
    return {};
}

void TConvertSession::AfterItem(int index)
{
    FItemMapOptions->AfterItem(index);
}

QString TConvertSession::ItemSourceText() const
{
    return FSourceSetOptions->ItemOptions().GetSourceName();
}

QString TConvertSession::ItemDestText() const
{
    return FDestSetOptions->ItemOptions().GetTableName().trimmed();
}

}  // namespace quillmar
