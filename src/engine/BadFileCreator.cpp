/*
 * Writes rejected records to a UTF-8 comma-separated file. InitForReader takes the file name,
 * column count and header from the reader. AddRecord opens the file on the first record and
 * appends the reader's current values, and EndCreate closes it and deletes it when no record was
 * written. Failures while opening, writing or closing are caught and logged at debug level.
 */
#include "engine/BadFileCreator.h"

#include "foundation/AppFolders.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/Logger.h"
#include "json/DataReader.h"

#include <QDir>
#include <QFileInfo>

namespace quillmar {

TBadFileCreator::TBadFileCreator() = default;

TBadFileCreator::~TBadFileCreator() = default;

QByteArray TBadFileCreator::CsvLine(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    // Each value is taken by copy, so the replacements leave the caller's list unchanged.
    for (QString value : values) {
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.remove(QLatin1Char('\n'));
        quoted << QLatin1Char('"') + value + QLatin1Char('"');
    }
    // Lines end with CRLF. For example, the values a and b"c give "a","b""c".
    return (quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

void TBadFileCreator::InitForReader(TDataReader& reader)
{
    FReader = &reader;
    FFileName = reader.BadFileName();
    FColumnCount = reader.ColumnCount();
    FHeader.clear();
    // Without column names the header stays empty, and Open writes no header line.
    if (reader.HasColumnNames()) {
        for (int i = 0; i < FColumnCount; ++i)
            FHeader << reader.ColumnName(i);
    }
}

void TBadFileCreator::Open()
{
    FHasRecords = false;
    // A source folder we cannot write to sends the bad file to the documents folder.
    if (!CheckWritable(FFileName).isEmpty()) {
        const QString folder = DocumentsFolder() + QStringLiteral("/Quillmar/");
        QDir().mkpath(folder);
        FFileName = folder + QFileInfo(FFileName).fileName();
    }
    auto file = std::make_unique<QFile>(FFileName);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(file->errorString());
    file->write("\xEF\xBB\xBF");
    if (!FHeader.isEmpty())
        file->write(CsvLine(FHeader));
    // FFile is set only after a successful open. A failed open leaves it empty, so the next
    // AddRecord tries to open the file again.
    FFile = std::move(file);
}

void TBadFileCreator::AddRecord()
{
    try {
        if (!FFile) {
            try {
                Open();
            } catch (const Exception& e) {
                TLog::Global().Debug(QStringLiteral("Create bad file error: ") + e.Message());
                // On a failed open the record is dropped and the file stays closed.
                return;
            }
        }
        QStringList values;
        for (int i = 0; i < FColumnCount; ++i)
            values << FReader->ColumnValue(i);
        const QByteArray line = CsvLine(values);
        // A short write counts as a failure. The outer catch logs it, and FHasRecords is left as
        // it was.
        if (FFile->write(line) != line.size())
            throw EInOutError(FFile->errorString());
        FHasRecords = true;
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("Write bad file error: ") + e.Message());
    }
}

void TBadFileCreator::EndCreate()
{
    if (FFile) {
        if (!FFile->flush())
            TLog::Global().Debug(QStringLiteral("Close bad file error: ") + FFile->errorString());
        FFile.reset();
    }
    // A file that never received a record is deleted, including one opened with only a header in
    // it.
    if (!FHasRecords && !FFileName.isEmpty())
        QFile::remove(FFileName);
}

}  // namespace quillmar
