#pragma once

#include "ui/wizard/DataConvertController.h"

#include <QObject>

namespace quillmar::ui {

// Why a log file cannot be written: empty when it can. Creates a missing
// file; an existing one is opened for appending and left as it was.
QString LogFileProblem(const QString& fileName);
// "Can not create log file "<file>": <reason>, please select another file."
QString LogFileProblemMessage(const QString& fileName, const QString& reason);

// The error allowance and the run's log file. It has no view: the two
// controls are simple enough to work on directly. The log file is chosen
// with the browse button only; a new session proposes one named after
// today in the program's data folder.
class TConvertMiscController : public TDataConvertController {
public:
    // The log file can be written; when not, says so, empties the name and
    // focuses it.
    bool CheckLogFile();

protected:
    void InitUI() override;
    void DoSaveSessionOptions() override;
    void DoLoadSessionOptions() override;
    bool CheckOptions() override { return CheckLogFile(); }

private:
    void BrowseLogFile();

    QObject FConnections;
    bool FLoading = false;
};

}  // namespace quillmar::ui
