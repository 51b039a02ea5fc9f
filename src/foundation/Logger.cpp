/*
 * Keeps one process-wide registry that holds the loggers by lower-cased name, the debug memory log
 * attached to "Global", and the set of described keys. TLogger::Log either stores a message in the
 * calling thread's innermost TLogCapture or hands it to its appenders. Captures nest through
 * FOuter, and Replay later sends the stored entries back through their loggers.
 */
#include "foundation/Logger.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace quillmar {

namespace {

// Everything the logging layer keeps for the whole process. Built on first
// use, so it exists before any other code logs.
struct LogRegistry {
    TMemoryLogAppender debugMemoryLog;
    QSet<QString> describedKeys;  // lower-cased keys
    QHash<QString, std::shared_ptr<TLogger>> loggers;  // keyed by lower-cased name

    LogRegistry()
    {
        debugMemoryLog.SetMaxSize(TDebugHelper::DebugLogMaxSize);
        // Calls Get directly, because Registry() is still constructing this object.
        Get(QStringLiteral("Global")).AddAppender(debugMemoryLog);
    }

    TLogger& Get(const QString& name)
    {
        // operator[] inserts an empty pointer for a new name, and the spelling of that first
        // request becomes the logger's name. Because the logger lives on the heap, references to
        // it stay valid when the hash grows.
        auto& slot = loggers[name.toLower()];
        if (!slot)
            slot = std::make_shared<TLogger>(name);
        return *slot;
    }
};

LogRegistry& Registry()
{
    static LogRegistry registry;
    return registry;
}

thread_local TLogCapture* CurrentCapture = nullptr;

}  // namespace

TLogCapture::TLogCapture() : FOuter(CurrentCapture)
{
    CurrentCapture = this;
}

TLogCapture::~TLogCapture()
{
    // Restores the outer capture, so captures on one thread must end in the reverse order of their
    // creation.
    CurrentCapture = FOuter;
}

void TLogCapture::Replay(const std::vector<TEntry>& entries)
{
    for (const TEntry& entry : entries)
        entry.Logger->Log(entry.Level, entry.Text);
}

void TLogger::RemoveAppender(TLogAppender& appender)
{
    FAppenders.erase(std::remove(FAppenders.begin(), FAppenders.end(), &appender), FAppenders.end());
}

void TLogger::Log(TLogLevel level, const QString& text)
{
    if (CurrentCapture) {
        CurrentCapture->FEntries.push_back({this, level, text});
        return;
    }
    for (TLogAppender* appender : FAppenders) {
        if (appender->Level() <= level)
            appender->Append(LogLevelTag(level) + text);
    }
}

TLogger& TLog::GetLogger(const QString& name)
{
    return Registry().Get(name);
}

TLogger& TLog::Global()
{
    // Looked up once: reading threads log through it too.
    static TLogger& global = GetLogger(QStringLiteral("Global"));
    return global;
}

QString TDebugHelper::GetLogText()
{
    return Registry().debugMemoryLog.GetText();
}

void TDebugHelper::ClearLog()
{
    Registry().debugMemoryLog.Clear();
    // Clearing the keys lets each piece of information be described again.
    Registry().describedKeys.clear();
}

void TDebugHelper::MarkDescribed(const QString& key)
{
    Registry().describedKeys.insert(key.toLower());
}

bool TDebugHelper::IsDescribed(const QString& key)
{
    return Registry().describedKeys.contains(key.toLower());
}

}  // namespace quillmar

