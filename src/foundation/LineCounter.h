#pragma once

#include <QHash>
#include <QString>

namespace quillmar {

// What one pass over a file's bytes counts.
struct TLineCounts {
    qint64 Lines = 0;
};

// Counts the lines of a file from its raw bytes, without decoding: LF bytes,
// or for UTF-16 (as DetectEncoding reports it) the LF code units, plus one
// for a last line without a line break. A file that cannot be opened has 0
// lines.
class TTxtFileLineCounter {
public:
    static constexpr qint64 DefaultChunkSize = 4194304;  // 4 MiB

    explicit TTxtFileLineCounter(QString fileName, qint64 chunkSize = DefaultChunkSize);

    const QString& FileName() const { return FFileName; }
    qint64 Count() const { return Counts().Lines; }
    TLineCounts Counts() const;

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
    static TLineCounts GetCounts(const QString& fileName);

private:
    struct Entry {
        TLineCounts Counts;
        QString TimeText;
    };
    static QHash<QString, Entry>& Entries();
};

// The line count through TFileLineCountCache.
qint64 GetLineCount(const QString& fileName);

}  // namespace quillmar
