#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillmar {

class TDataReader;

// Writes the records the destination rejected, with their raw source
// values, to a comma-separated file beside the source. The file is created
// with the first rejected record and removed again at the end of an item
// that rejected nothing. A record that cannot be written to it raises
// EInOutError: the record would otherwise be lost. Each source of an item
// and each item of the process has a bad file of its own, even where two
// would share a name (see TBadFileClaims).
class TBadFileCreator {
public:
    TBadFileCreator();
    ~TBadFileCreator();

    TBadFileCreator(const TBadFileCreator&) = delete;
    TBadFileCreator& operator=(const TBadFileCreator&) = delete;

    // Once per item, after the reader is opened.
    void InitForReader(TDataReader& reader);
    void StartCreate() { FHasRecords = false; }
    // Writes one record's raw source values (the reader's ColumnValue of
    // each column) and flushes it to the disk.
    void AddRecord(const QStringList& values);
    // Closes the file, and removes it when it holds no record.
    void EndCreate();

    bool HasRecords() const { return FHasRecords; }
    const QString& FileName() const { return FFileName; }
    bool IsOpen() const { return FFile != nullptr; }

    // One record as a line: every value quoted, quotes doubled, CR as a
    // blank and LF dropped so that a record stays on one line.
    static QByteArray CsvLine(const QStringList& values);

private:
    void Open();
    void WriteThrough(const QByteArray& bytes);
    QString Claim(const QString& name, const QString& distinct);

    const int FOwner;
    QString FSource;
    QString FFileName;
    QString FDistinctName;
    int FColumnCount = 0;
    QStringList FHeader;  // empty when the reader has no column names
    std::unique_ptr<QFile> FFile;
    bool FHasRecords = false;
};

}  // namespace quillmar
