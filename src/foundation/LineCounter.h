#pragma once

#include <QHash>
#include <QString>

namespace quillmar {

// Counts the lines of a file from its raw bytes, without decoding: LF bytes,
// or for UTF-16 (as DetectEncoding reports it) the LF code units, plus one
// for a last line without a line break. A file that cannot be opened has 0
// lines.
class TTxtFileLineCounter {
public:
    static constexpr qint64 DefaultChunkSize = 67108864;  // 64 MiB

    explicit TTxtFileLineCounter(QString fileName, qint64 chunkSize = DefaultChunkSize);

    const QString& FileName() const { return FFileName; }
    qint64 Count() const;

private:
    QString FFileName;
    qint64 FChunkSize;
};

// The process-wide cache of line counts, keyed by file path and checked
// against the file's last-write time, so that repeated runs over unchanged
// files do not count again. Used from the main thread only.
class TFileLineCountCache {
public:
    TFileLineCountCache() = delete;

    static qint64 GetLineCount(const QString& fileName);

private:
    struct Entry {
        qint64 LineCount;
        QString TimeText;
    };
    static QHash<QString, Entry>& Entries();
};

// The line count through TFileLineCountCache.
qint64 GetLineCount(const QString& fileName);

}  // namespace quillmar
