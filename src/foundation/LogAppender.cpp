/*
 * Formats log lines and delivers them to a file or to memory. File output opens, appends, flushes
 * and closes the file for each line, under one mutex shared by all log files, and encodes in the
 * system's 8-bit code page. CheckLogFileOpens takes the same open path, so an unwritable log shows
 * up before a run. The memory appender keeps its lines under its own mutex and trims the joined
 * text to its maximum only now and then.
 */
#include "foundation/LogAppender.h"

#include "foundation/Exceptions.h"
#include "foundation/WriteOpen.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include <mutex>

namespace quillmar {

namespace {

std::mutex& LogFileLock()
{
    static std::mutex lock;
    return lock;
}

const QString CRLF = QStringLiteral("\r\n");

void OpenForAppend(QFile& file)
{
    const QString problem = OpenForWritingWithoutLink(file, QIODevice::WriteOnly | QIODevice::Append);
    if (!problem.isEmpty())
        throw EInOutError(QStringLiteral("Cannot open log file \"%1\": %2").arg(file.fileName(), problem));
}

}  // namespace

QString LogLevelTag(TLogLevel level)
{
    switch (level) {
    case TLogLevel::Info: return QStringLiteral("[info]\t");
    case TLogLevel::Warn: return QStringLiteral("[warn]\t");
    case TLogLevel::Error: return QStringLiteral("[error]\t");
    case TLogLevel::Fatal: return QStringLiteral("[fatal]\t");
    case TLogLevel::Debug: break;
    }
    return QStringLiteral("[debug]\t");
}

QString LogTimeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
}

void AppendLogLine(const QString& fileName, const QString& text)
{
    if (fileName.isEmpty())
        return;
    // The guard is declared before the QFile, so the file is closed before the lock is released.
    const std::lock_guard guard(LogFileLock());
    QFile file(fileName);
    OpenForAppend(file);
    // Log files are written in the system's 8-bit encoding.
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(QLatin1Char('[') + LogTimeStamp() + QStringLiteral("] ") + text + CRLF);
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(QStringLiteral("Cannot write log file \"%1\": %2").arg(fileName, file.errorString()));
}

void CheckLogFileOpens(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const std::lock_guard guard(LogFileLock());
    QFile file(fileName);
    OpenForAppend(file);
}

void TFileLogAppender::Append(const QString& line)
{
    AppendLogLine(FFileName, line);
}

void TMemoryLogAppender::Append(const QString& line)
{
    const std::lock_guard guard(FLock);
    FLines << LogTimeStamp() + QLatin1Char('\t') + line;
    // A maximum of 0 turns trimming off.
    if (FMaxSize == 0)
        return;
    // Appends only count up to 1000; the next one resets the counter and measures the text.
    if (FAppendCount < 1000) {
        ++FAppendCount;
        return;
    }
    FAppendCount = 0;
    TrimToMaxSize();
}

void TMemoryLogAppender::TrimToMaxSize()
{
    // TextOf is used here instead of GetText because FLock is already held and std::mutex is not
    // recursive.
    const QString text = TextOf();
    if (text.size() <= FMaxSize)
        return;
    // Keeps exactly FMaxSize characters: with a maximum of 20 and a 50-character text, that is
    // "......" plus the last 14. The first kept line may be cut mid-line.
    const QString kept = QStringLiteral("......") + text.right(FMaxSize - 6);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    FLines = kept.split(lineBreak);
    // The kept text ends with a line break, which makes no empty last line.
    if (!FLines.isEmpty() && FLines.constLast().isEmpty())
        FLines.removeLast();
}

QString TMemoryLogAppender::GetText() const
{
    const std::lock_guard guard(FLock);
    return TextOf();
}

QString TMemoryLogAppender::TextOf() const
{
    QString text;
    for (const QString& line : FLines)
        text += line + CRLF;
    return text;
}

void TMemoryLogAppender::Clear()
{
    const std::lock_guard guard(FLock);
    FLines.clear();
}

}  // namespace quillmar
