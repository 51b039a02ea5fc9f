#include "source/FileReader.h"

#include "foundation/BlockTextReader.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/LineCounter.h"
#include "foundation/Logger.h"

#include <QFile>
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

// The line count that shapes the debug log's sample of a file not counted
// in full: exact for a small file, "more than 100" when that many line
// breaks come in the first bytes, and "few" (sampled by characters) when a
// larger file's first bytes hold fewer: its lines are long.
qint64 SampleLineCount(const QString& path)
{
    constexpr qint64 scannedBytes = 1048576;
    // Read a sample block at a time, and only until enough line breaks
    // show: a file of short lines needs its first few kilobytes only.
    constexpr qint64 pieceBytes = TBlockTextReader::SampleBlockSize;
    constexpr qint64 manyLines = 101;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 scanned = 0;
    qint64 breaks = 0;
    char lastByte = '\n';
    while (scanned < scannedBytes) {
        const QByteArray piece = file.read(qMin(pieceBytes, scannedBytes - scanned));
        if (piece.isEmpty())
            break;
        scanned += piece.size();
        breaks += piece.count('\n');
        if (breaks >= manyLines)
            return manyLines;
        lastByte = piece.back();
    }
    if (file.size() > scanned)
        return 2;
    return breaks + (lastByte == '\n' ? 0 : 1);
}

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
        log.Debug(FileSample(FFileName, CountsLines() ? FLineCount : SampleLineCount(FFileName)));
    TDebugHelper::MarkDescribed(FFileName);
}

}  // namespace quillmar
