/*
 * Holds the dialog-free logic of the batch-file dialog. A creator knows how to reach the source
 * and target connection settings and turns them into fresh TLogonBatchOptions; free functions
 * derive file names and panel texts. The logon-based constructor looks the settings up through the
 * logon each time NewOptions runs, so it follows a logon that has replaced its settings object.
 */
#include "tasks/BatchFileCreator.h"

#include "connection/DBObjectFactory.h"
#include "connection/LogonOption.h"

#include <QFileInfo>

namespace quillmar {

namespace {

// The role is appended to the kind's name: a kind named X gives "X (Source DB)".
QString DBTypeText(const TDBLogonOption* connection, const char* role)
{
    if (!connection || connection->GetDBTypeName().isEmpty())
        return {};
    return connection->GetDBTypeName() + QLatin1String(role);
}

// Only the last suffix is replaced: "run.ses" gives "run.log", "run" gives "run.log", "run." drops
// its trailing dot and gives "run.log", and "a.tar.gz" gives "a.tar.log".
QString WithExtension(const QString& fileName, const QString& extension)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() && !fileName.endsWith(QLatin1Char('.')) ? fileName
                                                                                    : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + QLatin1Char('.') + extension;
}

}  // namespace

TLogonBatchFileCreator::TLogonBatchFileCreator(TDBLogonOption* sourceDB, TDBLogonOption* targetDB, QString keyWordOverride)
    : FKeyWordOverride(std::move(keyWordOverride)), FSourceDB([sourceDB] { return sourceDB; }),
      FTargetDB([targetDB] { return targetDB; })
{
}

TLogonBatchFileCreator::TLogonBatchFileCreator(TDBLogon* sourceLogon, TDBLogon* targetLogon, QString keyWordOverride)
    : FKeyWordOverride(std::move(keyWordOverride)),
      FSourceDB([sourceLogon] { return sourceLogon ? &sourceLogon->LogonOption() : nullptr; }),
      FTargetDB([targetLogon] { return targetLogon ? &targetLogon->LogonOption() : nullptr; })
{
}

bool TLogonBatchFileCreator::IsTaskOverride() const
{
    // Case-insensitive, so "Task" also selects task mode; any other text keeps the options'
    // default key word.
    return FKeyWordOverride.toLower() == QLatin1String("task");
}

std::unique_ptr<TLogonBatchOptions> TLogonBatchFileCreator::NewOptions() const
{
    auto options = std::make_unique<TLogonBatchOptions>();
    // Asked again on each call, so options made later see the logon's current settings.
    options->SourceDB = FSourceDB();
    options->TargetDB = FTargetDB();
    if (IsTaskOverride())
        options->KeyWord = QStringLiteral("task");
    return options;
}

QString TLogonBatchFileCreator::SessionFileLabel() const
{
    return IsTaskOverride() ? QStringLiteral("Task File") : QStringLiteral("Session File");
}

void ProposeBatchFiles(TBatchOptions& options, const QString& sessionFile)
{
    options.SessionFile = sessionFile;
    options.LogFile = WithExtension(sessionFile, QStringLiteral("log"));
    // Uses the launcher kind already on the options, so LauncherKind must be set before names are
    // proposed.
    options.BatchFile = WithExtension(sessionFile, LauncherExtension(options.LauncherKind));
}

QString LauncherExtension(TLauncherKind kind)
{
    return kind == TLauncherKind::Bat ? QStringLiteral("bat") : QStringLiteral("sh");
}

QString SourceDBTypeText(const TDBLogonOption* connection)
{
    return DBTypeText(connection, " (Source DB)");
}

QString TargetDBTypeText(const TDBLogonOption* connection)
{
    return DBTypeText(connection, " (Target DB)");
}

QString DBOptionText(const TDBLogonOption* connection)
{
    // Only the password value is hidden; the rest of the command-line text is shown as it is.
    return connection ? MaskPassword(connection->GetCmdLineText()) : QString();
}

}  // namespace quillmar
