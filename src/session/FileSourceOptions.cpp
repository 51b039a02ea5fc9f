/*
 * Persists a file source's path and download address, downloads the file again on load when
 * needed, and hands the file-name column settings to the file reader. The path is loaded through
 * SetSource, so the display name follows it. Copies carry every setting plus the display name, and
 * a refresh takes back only the name the reader chose. The file or address counts in equality only
 * for a single-file source.
 */
#include "session/FileSourceOptions.h"

#include "foundation/FileUtil.h"
#include "foundation/MyIniFile.h"
#include "foundation/OptionFields.h"
#include "foundation/RunMode.h"
#include "foundation/UrlText.h"
#include "source/FileDownloader.h"
#include "source/FileReader.h"
#include "values/TableStruct.h"

#include <QFileInfo>

namespace quillmar {

namespace {

// Older sessions named the data file "DataFile".
const char* const SourceFileKey = "SourceFile";
// Given to the SourceFile field below and read by ReadSourceFile, which tries it only when
// SourceFile is empty.
const char* const OlderSourceFileKey = "DataFile";

using TField = TOptionField<TFileSourceOptions>;
// The keys, in the order they are written. Neither is compared on its own:
// Equals compares the source as a whole.
const TOptionFields<TFileSourceOptions>& Fields()
{
    // SourceFile is loaded through SetSource, which also rebuilds the display name from the path.
    static const TOptionFields<TFileSourceOptions> fields = {
        TField::Coded(
            SourceFileKey, [](const TFileSourceOptions& o) { return o.SourceFile; },
            [](TFileSourceOptions& o, const QString& text) { o.SetSource(text); }, nullptr, OlderSourceFileKey),
        TField::Text("SourceUrl", &TFileSourceOptions::SourceUrl).NotCompared(),
    };
    return fields;
}

}  // namespace

void TFileSourceOptions::SaveToFile(const QString& fileName, const QString& sectionName) const
{
    // The base source's keys come first, then this class's keys in the same section.
    TSourceOptions::SaveToFile(fileName, sectionName);
    Fields().SaveToFile(*this, fileName, sectionName);
}

void TFileSourceOptions::LoadFromFile(const QString& fileName, const QString& sectionName)
{
    TSourceOptions::LoadFromFile(fileName, sectionName);
    Fields().LoadFromFile(*this, fileName, sectionName);

    // An unattended run always takes the current content of the address.
    if (!SourceUrl.isEmpty() && (!IsWindowModeRun() || !QFileInfo::exists(SourceFile)))
        DownloadSourceFile(SourceUrl, SourceFile);
}

QString TFileSourceOptions::ReadSourceFile(const TMyIniFile& ini, const QString& sectionName)
{
    // An empty SourceFile value counts as absent, so the older key is tried next.
    const QString file = ini.ReadString(sectionName, QString::fromLatin1(SourceFileKey), QString());
    return file.isEmpty() ? ini.ReadString(sectionName, QString::fromLatin1(OlderSourceFileKey), QString()) : file;
}

bool TFileSourceOptions::Equals(const TDataConvertModel& other) const
{
    const auto* that = AsSameClass<TFileSourceOptions>(other);
    if (!that)
        return false;
    // One source of one file is the same when it names the same address, or
    // the same file when it has none; the file of a set changes per item.
    if (SetType == QLatin1String("SetType1To1")) {
        // Example: two single sources with the same address but different local files are equal;
        // with no address, the file paths decide.
        if (!SourceUrl.isEmpty() ? SourceUrl != that->SourceUrl : SourceFile != that->SourceFile)
            return false;
    }
    return TSourceOptions::Equals(other);
}

QString TFileSourceOptions::Describe() const
{
    return TSourceOptions::Describe() + QStringLiteral("\r\nSource:") + GetSourceText();
}

TFileReader& TFileSourceOptions::FileReader()
{
    // The reference cast throws std::bad_cast when the current reader is not a file reader.
    return dynamic_cast<TFileReader&>(Reader());
}

void TFileSourceOptions::ConfigureReader()
{
    TFileReader& reader = FileReader();
    reader.SetFileNameAsColumn(FileNameAsColumn);
    reader.SetWithoutExt(WithoutExt);
}

void TFileSourceOptions::CopySettingsInto(TSourceOptions& copy) const
{
    TSourceOptions::CopySettingsInto(copy);
    // copy must be a TFileSourceOptions, or this reference cast throws std::bad_cast.
    auto& file = dynamic_cast<TFileSourceOptions&>(copy);
    file.SourceFile = SourceFile;
    file.SourceUrl = SourceUrl;
    file.FileNameAsColumn = FileNameAsColumn;
    file.WithoutExt = WithoutExt;
    // The display name is copied as it stands, not rebuilt from SourceFile.
    file.FDisplayName = FDisplayName;
}

void TFileSourceOptions::TakeRefreshed(const TSourceOptions& refreshed)
{
    TSourceOptions::TakeRefreshed(refreshed);
    // The reader names the source after the records it found.
    FDisplayName = dynamic_cast<const TFileSourceOptions&>(refreshed).FDisplayName;
}

void TFileSourceOptions::SelectAllColumns()
{
    // Field types are sampled last, from PreviewRows, after both the file reader's and the base
    // selection have run.
    SelectEveryColumn();
    TSourceOptions::SelectAllColumns();
    TableStruct().SampleFieldTypes(PreviewRows);
}

QString TFileSourceOptions::GetSourceText() const
{
    // When there is an address, it is shown in place of the file, with its password removed.
    return SourceUrl.isEmpty() ? SourceFile : UrlWithoutPassword(SourceUrl);
}

QString TFileSourceOptions::GetSourceName() const
{
    // Only the last path element is used, with its extension.
    return QFileInfo(SourceFile).fileName();
}

void TFileSourceOptions::SetSource(const QString& text)
{
    SourceFile = text;
    // FileNameWithoutExt rebuilds the display name from the path, replacing any name a reader or
    // data item set earlier.
    FDisplayName = FileNameWithoutExt(text);
}

void TFileSourceOptions::SetParam(const QString& name, const QString& value)
{
    // Names match without regard to letter case; only "url" can be set, and other names are
    // ignored.
    if (name.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        SourceUrl = value;
}

QString TFileSourceOptions::GetParam(const QString& name) const
{
    if (name.compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        return SourceUrl;
    // "datafile" reads the file path but cannot set it through SetParam.
    if (name.compare(QLatin1String("datafile"), Qt::CaseInsensitive) == 0)
        return SourceFile;
    return {};
}

}  // namespace quillmar
