#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

struct TConvertStatus;

// The console's progress line: "<converted> of <total> records, <rate>
// records/s, elapsed <time>", with "?" for a total the reader cannot know.
QString ProgressText(const TConvertStatus& status);

// What a run log says at the end of an item: the source and destination
// descriptions (when both are set), then "<n> records    Elapsed: <time>",
// with ".  <n> rows can not convert." after records were rejected.
QStringList ItemSummaryLines(const TConvertStatus& status);

// Where a run's messages go: time-stamped lines in the log file when
// there is one, and whatever a subclass shows.
class TOutputer {
public:
    explicit TOutputer(QString logFile) : FLogFile(std::move(logFile)) {}
    virtual ~TOutputer() = default;

    virtual void Bind() = 0;
    virtual void Clear() {}
    virtual void Output(const QString& text);

    const QString& LogFile() const { return FLogFile; }
    // Set between runs, never while one outputs.
    void SetLogFile(const QString& logFile) { FLogFile = logFile; }

private:
    QString FLogFile;
};

// An outputer that follows a converter's status through its hooks.
class TConvertOutputer : public TOutputer {
public:
    using TOutputer::TOutputer;

    void SetStatus(TConvertStatus& status) { FStatus = &status; }
    // Points the status hooks at this outputer's events.
    void Bind() override;

protected:
    virtual void OnError() = 0;
    virtual void OnMessage() = 0;
    virtual void OnStart() = 0;
    virtual void OnEnd() = 0;
    virtual void OnProgress() = 0;

    const TConvertStatus& Status() const { return *FStatus; }

private:
    TConvertStatus* FStatus = nullptr;
};

// The run log of unattended runs: errors, stop reasons and each item's
// summary. Started from a terminal, it also shows them there with a
// progress line.
class TLogConvertOutputer : public TConvertOutputer {
public:
    using TConvertOutputer::TConvertOutputer;

    void Output(const QString& text) override;

protected:
    void OnError() override;
    void OnMessage() override;
    void OnStart() override { FLastProgressTick = 0; }
    void OnEnd() override;
    void OnProgress() override;

private:
    qint64 FLastProgressTick = 0;
};

}  // namespace quillmar
