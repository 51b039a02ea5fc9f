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
// that rejected nothing. It never stops a conversion: its own failures are
// only logged.
class TBadFileCreator {
public:
    TBadFileCreator();
    ~TBadFileCreator();

    TBadFileCreator(const TBadFileCreator&) = delete;
    TBadFileCreator& operator=(const TBadFileCreator&) = delete;

    // Once per item, after the reader is opened.
    void InitForReader(TDataReader& reader);
    void StartCreate() { FHasRecords = false; }
    // Writes the reader's current record.
    void AddRecord();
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

    TDataReader* FReader = nullptr;
    QString FFileName;
    int FColumnCount = 0;
    QStringList FHeader;  // empty when the reader has no column names
    std::unique_ptr<QFile> FFile;
    bool FHasRecords = false;
};

}  // namespace quillmar
