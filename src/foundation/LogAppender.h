#pragma once

#include <QString>
#include <QStringList>

#include <mutex>

namespace quillmar {

enum class TLogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

// The tag put before a message: the level word in brackets and a TAB.
QString LogLevelTag(TLogLevel level);

// Receives tagged lines from the loggers it is attached to. Loggers only
// refer to appenders; whoever creates one frees it.
class TLogAppender {
public:
    virtual ~TLogAppender() = default;

    virtual void Append(const QString& line) = 0;

    TLogLevel Level() const { return FLevel; }
    void SetLevel(TLogLevel level) { FLevel = level; }

private:
    TLogLevel FLevel = TLogLevel::Debug;
};

// Appends each line, time-stamped, to a file. An empty file name disables it.
class TFileLogAppender : public TLogAppender {
public:
    explicit TFileLogAppender(QString fileName) : FFileName(std::move(fileName)) {}

    void Append(const QString& line) override;
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// Keeps the lines in memory, trimmed to about MaxSize characters. The size
// is measured only every 1001st append: measuring the joined text on every
// call would make logging quadratic.
class TMemoryLogAppender : public TLogAppender {
public:
    void Append(const QString& line) override;

    void SetMaxSize(int maxSize) { FMaxSize = maxSize; }
    int MaxSize() const { return FMaxSize; }

    // Every line followed by CR LF.
    QString GetText() const;
    void Clear();
    const QStringList& Lines() const { return FLines; }

private:
    void TrimToMaxSize();
    QString TextOf() const;

    // A run on a worker thread logs while the window reads the log.
    mutable std::mutex FLock;
    QStringList FLines;
    int FMaxSize = 0;
    int FAppendCount = 0;
};

// Writes "[yyyy-mm-dd hh:mm:ss:zzz] " + text + CR LF to the end of a file,
// opening and closing it for every line under one process-wide lock, so a
// log is complete after every line. Raises EInOutError when the file cannot
// be written. Does nothing for an empty file name.
void AppendLogLine(const QString& fileName, const QString& text);

// Opens the log file for appending (creating it) and closes it again, so a
// run learns before it starts that its log cannot be written. Raises
// EInOutError naming the file and the reason; does nothing for an empty
// file name.
void CheckLogFileOpens(const QString& fileName);

// The time stamp every log line carries.
QString LogTimeStamp();

}  // namespace quillmar
