/*
 * Writes rejected records to a claimed bad file that opens lazily on the first record.
 * InitForReader claims the name and takes the header; AddRecord opens the file when needed and
 * flushes each line at once. EndCreate closes the file and deletes it when nothing was written.
 * The destructor hands the owner's empty claims back to TBadFileClaims.
 */
#include "session/BadFileCreator.h"

#include "foundation/AppFolders.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/Logger.h"
#include "foundation/WriteOpen.h"
#include "session/BadFileClaims.h"
#include "source/DataReader.h"

#include <QDir>
#include <QFileInfo>

namespace quillmar {

TBadFileCreator::TBadFileCreator() : FOwner(TBadFileClaims::Global().NewOwner()) {}

TBadFileCreator::~TBadFileCreator()
{
    TBadFileClaims::Global().ReleaseEmpty(FOwner);
}

QByteArray TBadFileCreator::CsvLine(const QStringList& values)
{
    QStringList quoted;
    quoted.reserve(values.size());
    for (QString value : values) {
        // Example: say "hi" followed by CR LF becomes "say ""hi"" " on one line.
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.remove(QLatin1Char('\n'));
        quoted << QLatin1Char('"') + value + QLatin1Char('"');
    }
    // Each line ends with CR LF and is UTF-8, matching the byte-order mark that Open writes.
    return (quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n")).toUtf8();
}

QString TBadFileCreator::Claim(const QString& name, const QString& distinct)
{
    return TBadFileClaims::Global().Claim(FOwner, FSource, name, distinct);
}

void TBadFileCreator::InitForReader(TDataReader& reader)
{
    FSource = reader.Description();
    FDistinctName = reader.DistinctBadFileName();
    // The reader's description serves as the source, so two sources asking for one name get
    // different files.
    FFileName = Claim(reader.BadFileName(), FDistinctName);
    FColumnCount = reader.ColumnCount();
    FHeader.clear();
    if (reader.HasColumnNames()) {
        for (int i = 0; i < FColumnCount; ++i)
            FHeader << reader.ColumnName(i);
    }
}

void TBadFileCreator::Open()
{
    FHasRecords = false;
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate;
    auto file = std::make_unique<QFile>(FFileName);
    QString problem = OpenForWritingWithoutLink(*file, mode);
    // A source folder we cannot write to sends the bad file to the documents
    // folder; a link planted at its name is refused instead.
    if (!problem.isEmpty() && !QFileInfo(FFileName).isSymLink()) {
        const QString folder = DocumentsFolder() + QStringLiteral("/Quillmar/");
        QDir().mkpath(folder);
        // The fallback name is claimed again, because the documents folder gathers bad files from
        // many sources.
        FFileName = Claim(folder + QFileInfo(FFileName).fileName(), folder + QFileInfo(FDistinctName).fileName());
        file = std::make_unique<QFile>(FFileName);
        problem = OpenForWritingWithoutLink(*file, mode);
    }
    if (!problem.isEmpty())
        throw EInOutError(problem);
    // A UTF-8 byte-order mark, then the header line when the reader has column names.
    QByteArray start("\xEF\xBB\xBF");
    if (!FHeader.isEmpty())
        start += CsvLine(FHeader);
    // FFile is set only after a successful open, so after a failure IsOpen stays false and the
    // next record tries again.
    FFile = std::move(file);
    WriteThrough(start);
}

// Written and flushed at once: a full disk must show at this record, not
// when the file is closed after the run.
void TBadFileCreator::WriteThrough(const QByteArray& bytes)
{
    if (FFile->write(bytes) != bytes.size() || !FFile->flush())
        throw EInOutError(FFile->errorString());
}

void TBadFileCreator::AddRecord(const QStringList& values)
{
    try {
        if (!FFile)
            Open();
        // Values beyond the reader's column count are dropped.
        WriteThrough(CsvLine(values.mid(0, FColumnCount)));
        // The claim is marked on the first record only, which keeps the file out of ReleaseEmpty.
        if (!FHasRecords)
            TBadFileClaims::Global().SetHoldsRecords(FFileName, true);
        FHasRecords = true;
    } catch (const Exception& e) {
        TLog::Global().Debug(QStringLiteral("Write bad file error: ") + e.Message());
        throw EInOutError(QStringLiteral("The bad file \"%1\" cannot be written: %2").arg(FFileName, e.Message()));
    }
}

void TBadFileCreator::EndCreate()
{
    if (FFile) {
        // A failed final flush is only logged, because each record was flushed when it was
        // written.
        if (!FFile->flush())
            TLog::Global().Debug(QStringLiteral("Close bad file error: ") + FFile->errorString());
        FFile.reset();
    }
    // An empty name means no file was claimed. Otherwise an unused file is removed and its claim
    // marked empty, so ReleaseEmpty can free it.
    if (!FHasRecords && !FFileName.isEmpty()) {
        QFile::remove(FFileName);
        TBadFileClaims::Global().SetHoldsRecords(FFileName, false);
    }
}

}  // namespace quillmar
