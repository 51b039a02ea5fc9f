#include "source/FileReader.h"

#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/LineCounter.h"
#include "foundation/Logger.h"

#include <QFileInfo>

namespace quillmar {

int TFileReader::ColumnCount() const
{
    return static_cast<int>(FColumns.size()) + (FFileNameAsColumn ? 1 : 0);
}

QString TFileReader::ColumnName(int index) const
{
    if (IsFileNameColumn(index))
        return FileNameColumnName();
    return FColumns.at(index);
}

QString TFileReader::ColumnValue(int index) const
{
    if (IsFileNameColumn(index))
        return FWithoutExt ? FileNameWithoutExt(FFileName) : QFileInfo(FFileName).fileName();
    return ColumnValueNoFileName(index);
}

QString TFileReader::Description() const
{
    return QStringLiteral("From File: ") + FFileName;
}

namespace {

QString BadFileEnding(const QString& suffix)
{
    const bool spreadsheetLike = suffix == QLatin1String("txt") || suffix == QLatin1String("xls")
        || suffix == QLatin1String("xlsx");
    return QStringLiteral("_bad") + (spreadsheetLike ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

}  // namespace

QString TFileReader::BadFileName() const
{
    const QFileInfo info(FFileName);
    const QString suffix = info.suffix();
    // The path up to the extension's dot; a name without one stays whole.
    const QString stem = info.fileName().contains(QLatin1Char('.'))
        ? FFileName.left(FFileName.size() - suffix.size() - 1)
        : FFileName;
    return stem + BadFileEnding(suffix);
}

QString TFileReader::DistinctBadFileName() const
{
    return FFileName + BadFileEnding(QFileInfo(FFileName).suffix());
}

bool TFileReader::LogsFileSample() const
{
    return true;
}

bool TFileReader::CountsLines() const
{
    return true;
}

void TFileReader::SetFileName(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw Exception(QStringLiteral("Can not find file: ") + path);
    if (info.size() == 0)
        throw Exception(QStringLiteral("The file is empty: ") + path);
    FFileName = path;
    if (CountsLines())
        FLineCount = GetLineCount(path);
}

void TFileReader::LogFileInfo() const
{
    if (TDebugHelper::IsDescribed(FFileName))
        return;
    TLogger& log = TLog::Global();
    log.Debug(FFileName);
    log.Debug(QStringLiteral("Size: ") + FileSizeText(FFileName) + QStringLiteral(", Modified: ")
              + GetFileDateTime(FFileName).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    if (CountsLines())
        log.Debug(QString::number(FLineCount) + QStringLiteral(" lines"));
    if (LogsFileSample())
        log.Debug(FileSample(FFileName, FLineCount));
    TDebugHelper::MarkDescribed(FFileName);
}

}  // namespace quillmar
