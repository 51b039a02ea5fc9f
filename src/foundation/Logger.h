#pragma once

#include "foundation/LogAppender.h"

#include <QString>

#include <utility>
#include <vector>

namespace quillmar {

// A named logger: tags each message with its level and hands it to the
// attached appenders whose threshold it reaches, in the order attached.
class TLogger {
public:
    explicit TLogger(QString name) : FName(std::move(name)) {}

    const QString& Name() const { return FName; }

    // The logger refers to the appender; it never frees it.
    void AddAppender(TLogAppender& appender) { FAppenders.push_back(&appender); }
    void RemoveAppender(TLogAppender& appender);

    void Log(TLogLevel level, const QString& text);
    void Debug(const QString& text) { Log(TLogLevel::Debug, text); }
    void Info(const QString& text) { Log(TLogLevel::Info, text); }
    void Error(const QString& text) { Log(TLogLevel::Error, text); }

private:
    QString FName;
    std::vector<TLogAppender*> FAppenders;
};

// The process-wide registry of loggers. Names compare without regard to
// case; a logger is created on first request and lives until the process
// ends. "Global" carries the debug memory log from the start.
class TLog {
public:
    TLog() = delete;

    static TLogger& GetLogger(const QString& name);
    static TLogger& Global();
};

// While one lives, what its thread logs is kept in it instead of logged,
// so that work done ahead on another thread can be logged later, at the
// point of the run where it would have been logged. Replay logs it.
class TLogCapture {
public:
    TLogCapture();
    ~TLogCapture();
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    struct TEntry {
        TLogger* Logger;
        TLogLevel Level;
        QString Text;
    };

    // The messages kept since the last Take, oldest first.
    std::vector<TEntry> Take() { return std::exchange(FEntries, {}); }
    static void Replay(const std::vector<TEntry>& entries);

private:
    friend class TLogger;
    TLogCapture* FOuter;
    std::vector<TEntry> FEntries;
};

// The debug memory log attached to "Global", and the set of keys already
// described in it so that a piece of information is logged once per run.
class TDebugHelper {
public:
    TDebugHelper() = delete;

    static constexpr int DebugLogMaxSize = 524288;

    static QString GetLogText();
    static void ClearLog();
    static void MarkDescribed(const QString& key);
    static bool IsDescribed(const QString& key);
};

}  // namespace quillmar
