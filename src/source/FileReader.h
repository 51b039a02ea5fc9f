#pragma once

#include "source/DataReader.h"

#include <QStringList>

namespace quillmar {

// A reader of one source file: the file checks, the optional last column
// "FileName" holding the source file's name, and the bad-file name.
class TFileReader : public TDataReader {
public:
    int ColumnCount() const override;
    QString ColumnName(int index) const override;
    QString ColumnValue(int index) const override;
    QString Description() const override;
    QString BadFileName() const override;
    // The whole source file name, extension included, before "_bad".
    QString DistinctBadFileName() const override;

    // When true, opening logs a sample of the file's text.
    virtual bool LogsFileSample() const;
    // When true, setting the file name counts its lines and opening logs them.
    virtual bool CountsLines() const;
    // The name of the optional last column.
    static QString FileNameColumnName() { return QStringLiteral("FileName"); }
    // A data column's value in the current row ("FileName" excluded).
    virtual QString ColumnValueNoFileName(int index) const = 0;

    // Refuses a missing or empty file before anything is read from it.
    void SetFileName(const QString& path);
    const QString& FileName() const { return FFileName; }

    bool FileNameAsColumn() const { return FFileNameAsColumn; }
    void SetFileNameAsColumn(bool value) { FFileNameAsColumn = value; }
    bool WithoutExt() const { return FWithoutExt; }
    void SetWithoutExt(bool value) { FWithoutExt = value; }

    qint64 LineCount() const { return FLineCount; }
    // The data columns the concrete reader found, without "FileName".
    const QStringList& Columns() const { return FColumns; }

protected:
    // Logs the file's description once per program run; concrete readers
    // call it at the start of Open.
    void LogFileInfo() const;

    QStringList FColumns;

private:
    bool IsFileNameColumn(int index) const
    {
        return FFileNameAsColumn && index == FColumns.size();
    }

    QString FFileName;
    bool FFileNameAsColumn = false;
    bool FWithoutExt = false;
    qint64 FLineCount = 0;
};

}  // namespace quillmar
