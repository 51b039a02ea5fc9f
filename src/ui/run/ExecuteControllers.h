#pragma once

#include "engine/ConvertSessionExecutor.h"
#include "ui/wizard/DataConvertController.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace quillmar {
class TBatchOutputer;
class TConvertSession;
class TDBLogon;
class TMemoryLogAppender;
}  // namespace quillmar

class QThreadPool;

namespace quillmar::ui {

class TProgressConvertOutputer;

// A database connection a run needs: whether it is usable (opening it
// again when it is not), and how to name it when it is not.
struct TConnectionCheck {
    QString Description;
    std::function<bool()> Check;
};

// The connections of the application: the source's when it has one, then
// the destination's; none without an application object.
std::vector<TConnectionCheck> ApplicationConnectionChecks();
// The check of one logon.
TConnectionCheck LogonCheck(TDBLogon& logon);

// Runs the session from the run page: checks the connections, points the
// run log at the session's log file and runs the same session executor as
// an unattended run, on a worker thread, while the page shows the progress
// and keeps handling its events (Stop among them).
class TConvertSessionExecuteController : public TDataConvertController {
public:
    static constexpr const char* StoppedTitle = "QuillmarConvert Stop";

    TConvertSessionExecuteController();
    ~TConvertSessionExecuteController() override;

    // Before Init: the run's session.
    void SetSession(TConvertSession& session);
    void SetConnectionChecks(std::vector<TConnectionCheck> checks) { FChecks = std::move(checks); }
    // The window's error log whose errors are offered as a report after a
    // run; none by default.
    void SetErrorLog(TMemoryLogAppender* errors) { FErrors = errors; }
    // Asked at the start of each run: makes way for it among the source
    // page's readings and gives the thread it must run on; without it, or
    // when it gives none, the run gets a thread of its own.
    void SetMakeWayForRun(std::function<QThreadPool*()> makeWay) { FMakeWayForRun = std::move(makeWay); }

    // Returns when the run has ended; false when a connection failed (said
    // in a message box) or the run failed outside its items.
    bool Execute();
    // Asks the run to end before its next record, or not to start when it
    // still waits for its thread.
    void Stop();
    bool Running() const { return FRunning; }

    TProgressConvertOutputer& Outputer() const { return *FOutputer; }

protected:
    void InitUI() override;
    TConvertSession& Session() const { return *FSession; }
    TConvertSessionExecutor& Executor() { return FExecutor; }

private:
    bool CheckConnections();
    bool RunOffWindowThread();

    TConvertSession* FSession = nullptr;
    TConvertSessionExecutor FExecutor;
    std::unique_ptr<TProgressConvertOutputer> FOutputer;
    std::vector<TConnectionCheck> FChecks;
    TMemoryLogAppender* FErrors = nullptr;
    std::function<QThreadPool*()> FMakeWayForRun;
    bool FRunning = false;
    // Stop before the executor started, which would forget it.
    std::atomic<bool> FStopRequested = false;
    QString FDisplayName;
};

// As above for a run of many items, with the items' progress on the page.
class TNItemConvertSessionExecuteController : public TConvertSessionExecuteController {
public:
    TNItemConvertSessionExecuteController();
    ~TNItemConvertSessionExecuteController() override;

    TBatchOutputer& BatchOutputer() const { return *FBatchOutputer; }

protected:
    void InitUI() override;

private:
    std::unique_ptr<TBatchOutputer> FBatchOutputer;
    // The executor's: hands the worker's calls to FBatchOutputer.
    std::unique_ptr<TBatchOutputer> FQueuedOutputer;
};

}  // namespace quillmar::ui
