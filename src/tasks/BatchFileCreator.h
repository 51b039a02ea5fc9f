#pragma once

#include "tasks/BatchOptions.h"

#include <QString>

#include <functional>
#include <memory>

namespace quillmar {

class TDBLogon;

// The window-free half of the batch file dialog: the options it edits, the
// names it proposes and the texts of its connection panels.
class TLogonBatchFileCreator {
public:
    TLogonBatchFileCreator(TDBLogonOption* sourceDB, TDBLogonOption* targetDB, QString keyWordOverride = QString());
    // Over the logons' settings as they are when a dialog opens: a logon
    // replaces its settings when the user switches the database kind.
    TLogonBatchFileCreator(TDBLogon* sourceLogon, TDBLogon* targetLogon, QString keyWordOverride = QString());

    // Options for a new dialog: the creator's connections, and the key
    // word "task" when the override says so, "session" otherwise.
    std::unique_ptr<TLogonBatchOptions> NewOptions() const;
    // "Task File" under the "task" override, else "Session File".
    QString SessionFileLabel() const;

private:
    bool IsTaskOverride() const;

    using TSettingsSource = std::function<TDBLogonOption*()>;

    QString FKeyWordOverride;
    TSettingsSource FSourceDB;  // the settings are not owned
    TSettingsSource FTargetDB;
};

// Fills the log and launcher names from the session file: its name with the
// extension replaced by ".log", and by the launcher's extension.
void ProposeBatchFiles(TBatchOptions& options, const QString& sessionFile);

// The launcher's extension without dot: "bat" or "sh".
QString LauncherExtension(TLauncherKind kind);

// The type label of a connection panel: the kind's name and " (Source DB)"
// or " (Target DB)"; empty for no connection or a kind without name.
QString SourceDBTypeText(const TDBLogonOption* connection);
QString TargetDBTypeText(const TDBLogonOption* connection);

// The connection's command-line text with its password masked; empty for
// no connection.
QString DBOptionText(const TDBLogonOption* connection);

}  // namespace quillmar
