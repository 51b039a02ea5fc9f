/*
 * Lists the files of a folder source and maps them to item names relative to the folder, to full
 * paths and to table names. Loading reads the folder, filter, recursion and move settings, builds
 * a filter from an older extension key when none is stored, and then rescans the folder. Selecting
 * an item copies the file-name column settings into a file source and points it at the chosen
 * file. After a run, converted files can be moved into a separate folder, which the scan skips.
 */
#include "session/FolderChoiceOptions.h"

#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/Logger.h"
#include "foundation/MyIniFile.h"
#include "foundation/OptionFields.h"
#include "session/FileSourceOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmar {

namespace {

// Counts path separators from the start with IsPathSeparator and drops them; a text made only of
// separators becomes empty.
QString WithoutLeadingSeparators(QString text)
{
    qsizetype count = 0;
    while (count < text.size() && IsPathSeparator(text[count]))
        ++count;
    return text.mid(count);
}

// The platform separator is added only when the folder does not already end with a separator.
// Example: "in" and "a.csv" give "in/a.csv" where the separator is '/', and "in/" gives the same;
// an empty folder gives "/a.csv".
QString JoinPath(const QString& folder, const QString& name)
{
    if (!folder.isEmpty() && IsPathSeparator(folder.back()))
        return folder + name;
    return folder + QDir::separator() + name;
}

using TField = TOptionField<TFolderChoiceOptions>;
// The keys, in the order they are written. Moving the files afterwards
// does not make two folder choices differ.
const TOptionFields<TFolderChoiceOptions>& Fields()
{
    static const TOptionFields<TFolderChoiceOptions> fields = {
        TField::Text("DataFolder", &TFolderChoiceOptions::DataFolder),
        TField::Flag("Recursive", &TFolderChoiceOptions::Recursive),
        TField::Text("Filter", &TFolderChoiceOptions::Filter),
        TField::Flag("MoveFiles", &TFolderChoiceOptions::MoveFiles).NotCompared(),
        TField::Text("MoveToFolder", &TFolderChoiceOptions::MoveToFolder).NotCompared(),
    };
    return fields;
}

}  // namespace

void TFolderChoiceOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TFolderChoiceOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    const TMyIniFile ini(fileName);
    // A single ini object serves both the fields and the older Ext key below.
    Fields().Load(*this, ini, sectionName);
    if (Filter.isEmpty()) {
        // Older sessions stored only the extension.
        const QString ext = ini.ReadString(sectionName, QStringLiteral("Ext"), QString());
        // Example: Ext "csv" gives "*.csv"; a missing Ext or "all" gives "*.*".
        Filter = (ext.isEmpty() || ext == QLatin1String("all")) ? QStringLiteral("*.*") : QStringLiteral("*.") + ext;
    }
    AfterLoad();
}

bool TFolderChoiceOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TFolderChoiceOptions>(other);
    return that && Fields().Equal(*this, *that);
}

void TFolderChoiceOptions::AfterLoad()
{
    // The scanner is reset first so that no setting from an earlier scan carries over.
    FScanner.Reset();
    FScanner.Folder = DataFolder;
    FScanner.Mask = Filter;
    FScanner.Recursive = Recursive;
    // Files already moved there must not be imported again.
    FScanner.SkippedFolder = MoveFiles ? MoveToFolder : QString();
    FScanner.Scan();

    FItemNames.clear();
    // FItemNames keeps the scanner's file order, so an index here is the same index in Files().
    for (const QString& path : FScanner.Files())
        FItemNames.append(ItemName(path));
}

void TFolderChoiceOptions::CheckLocation() const
{
    if (!QFileInfo(DataFolder).isDir())
        throw Exception(QStringLiteral("Data folder not found: ") + DataFolder);
}

QString TFolderChoiceOptions::ItemName(const QString& path) const
{
    QString name = path;
    // Only the first occurrence of the folder text is removed, compared with letter case, and then
    // the separators after it. Example: DataFolder "C:\in" and path "C:\in\sub\a.csv" give
    // "sub\a.csv".
    const qsizetype at = name.indexOf(DataFolder);
    if (at >= 0)
        name.remove(at, DataFolder.size());
    return WithoutLeadingSeparators(name);
}

QString TFolderChoiceOptions::ItemPath(const QString& name) const
{
    // A name that already contains the folder text is taken as a full path; any other name is
    // joined onto the folder.
    if (name.contains(DataFolder))
        return name;
    return JoinPath(DataFolder, WithoutLeadingSeparators(name));
}

void TFolderChoiceOptions::SelectItem(TSourceOptions& itemOptions, int index)
{
    // index must fall within the scanner's current file list.
    if (index < 0 || index >= FScanner.FileCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    // Only file sources receive the column settings; other item options get just the path.
    if (auto* fileOptions = dynamic_cast<TFileSourceOptions*>(&itemOptions)) {
        fileOptions->FileNameAsColumn = FileNameAsColumn;
        fileOptions->WithoutExt = WithoutExt;
    }
    // A scanned path contains DataFolder, so ItemPath returns it unchanged.
    itemOptions.SetSource(ItemPath(FScanner.Files().at(index)));
}

int TFolderChoiceOptions::IndexOfItem(const QString& name) const
{
    // Answers -1 when no scanned file has exactly that path, letter case included.
    return static_cast<int>(FScanner.Files().indexOf(ItemPath(name)));
}

QString TFolderChoiceOptions::ItemTableName(const QString& path) const
{
    QString name = RemoveExt(ItemName(path));
    // Every separator becomes '\'. Example: "sub/a.csv" under the folder gives "sub\a".
    for (QChar& c : name) {
        if (IsPathSeparator(c))
            c = u'\\';
    }
    return name;
}

QStringList TFolderChoiceOptions::AfterConvert(const QStringList& paths)
{
    // There is nothing to report when moving is off or no file was converted.
    if (!MoveFiles || paths.isEmpty())
        return {};
    QStringList failures;
    // Each path is reported as a failure and left where it is.
    if (MoveToFolder.isEmpty()) {
        for (const QString& path : paths)
            failures << QStringLiteral("The file %1 was not moved: MoveToFolder is empty.").arg(path);
        return failures;
    }
    // Unattended runs get no check of the folder beforehand; a missing one
    // would leave every file in place, to be imported again next time.
    QDir().mkpath(MoveToFolder);
    for (const QString& path : paths) {
        // Only the file name is kept, so two converted files with the same name from different
        // subfolders share one target, and the second rename fails.
        const QString target = JoinPath(MoveToFolder, QFileInfo(path).fileName());
        TLog::Global().Debug(QStringLiteral("Move file ") + path + QStringLiteral(" to ") + target);
        // A file that cannot be moved stays where it is; the others still go.
        // QFile::rename never replaces an existing file.
        QFile file(path);
        if (!file.rename(target))
            failures << QStringLiteral("The file %1 was not moved to %2: %3.").arg(path, target, file.errorString());
    }
    return failures;
}

}  // namespace quillmar
