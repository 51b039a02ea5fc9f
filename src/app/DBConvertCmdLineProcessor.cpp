/*
 * Runs an unattended database job. Execute in the base calls Process, which first reads the
 * session path, then logs on, then publishes the destination's writer factory process-wide. After
 * that, exactly one of a workspace, a session or a SQL script runs, checked in that order. Each
 * session runs under a TSessionRunLock and through a TConvertSessionCmdHandler, and RecordOutcome
 * keeps the worst outcome. CheckLogFileUse runs before anything is logged and refuses a log file
 * that is a source of a session about to run.
 */
#include "app/DBConvertCmdLineProcessor.h"

#include "app/ConvertSessionCmdHandler.h"
#include "app/SessionRunLock.h"
#include "connection/DBObjectFactory.h"
#include "dbwrite/ConvertObjectFactory.h"
#include "foundation/Exceptions.h"
#include "foundation/FileUtil.h"
#include "foundation/Logger.h"
#include "foundation/MyIniFile.h"
#include "session/LogFileCheck.h"
#include "session/SessionObjectFactory.h"

#include <QFileInfo>

namespace quillmar {

namespace {

// The INI section names that hold the source and destination logon settings in a session file.
const QString SourceDB = QStringLiteral("SourceDB");
const QString TargetDB = QStringLiteral("TargetDB");

// The session paths of a workspace file: each line as it stands, untrimmed,
// so a blank line is an empty path.
QStringList WorkspaceSessions(const QString& workspaceFile)
{
    const QString text = ReadTextFile(workspaceFile);
    // Lines split only on CRLF, so a file with bare LF line ends gives one long path. A trailing
    // CRLF gives an empty last path, which RunSession logs as a missing file and counts as a
    // failure.
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

}  // namespace

TDBConvertCmdLineProcessor::TDBConvertCmdLineProcessor(QStringList params,
                                                       TSessionObjectFactory& sessionObjectFactory,
                                                       TDBObjectFactory* sourceDbFactory,
                                                       TDBObjectFactory* targetDbFactory)
    : TCmdLineProcessor(std::move(params), sessionObjectFactory),
      FSourceDbFactory(sourceDbFactory),
      FTargetDbFactory(targetDbFactory)
{
}

// The process-wide destination is cleared only while it still points at this processor's factory,
// which is destroyed with it.
TDBConvertCmdLineProcessor::~TDBConvertCmdLineProcessor()
{
    if (TDBConvertObjectFactory::Destination() == FTargetConvertFactory.get())
        TDBConvertObjectFactory::SetDestination(nullptr);
}

bool TDBConvertCmdLineProcessor::Process()
{
    // The session path is read before logging on, because LogonSource and LogonTarget read their
    // INI sections from it.
    FSessionFile = Params().Value(QStringLiteral("session"));
    if (!Logon()) {
        // Returning true stops the failed logon from being treated as "nothing to do"; the
        // recorded Failure carries the result.
        RecordOutcome(TRunOutcome::Failure);
        return true;
    }
    BindDestination();

    FWorkspaceFile = Params().Value(QStringLiteral("workspace"));
    if (!FWorkspaceFile.isEmpty()) {
        RunWorkspace();
        return true;
    }
    if (!FSessionFile.isEmpty()) {
        RunSession(FSessionFile);
        return true;
    }

    // Each pair maps a parameter name to the target that ExecuteSqlFile resolves. The first name
    // present wins, so source_sql= beats dest_sql= and sql=.
    const std::pair<const char*, const char*> sqlParams[] = {
        {"source_sql", "source"}, {"dest_sql", "dest"}, {"sql", "check"}};
    for (const auto& [name, target] : sqlParams) {
        FSqlFile = Params().Value(QLatin1String(name));
        if (!FSqlFile.isEmpty()) {
            FSqlTarget = QLatin1String(target);
            ExecuteSqlFile();
            return true;
        }
    }
    return false;
}

void TDBConvertCmdLineProcessor::CheckLogFileUse()
{
    if (LogFile().isEmpty())
        return;
    // This follows the same choice as Process: when workspace= is given, session= is ignored.
    const QString workspace = Params().Value(QStringLiteral("workspace"));
    QStringList sessions;
    if (workspace.isEmpty())
        sessions << Params().Value(QStringLiteral("session"));
    else if (QFileInfo(workspace).isFile())
        sessions = WorkspaceSessions(workspace);
    for (const QString& session : sessions) {
        // Missing, invalid or unreadable sessions are skipped here and reported by RunSession
        // instead.
        if (!QFileInfo(session).isFile() || !SessionObjectFactory().IsValidSessionFile(session))
            continue;  // the run reports it in the log
        QStringList sources;
        try {
            sources = SessionObjectFactory().SourceFilesOf(session);
        } catch (const Exception&) {
            continue;  // a session that cannot be read: the run reports why in the log
        }
        for (const QString& source : sources)
            CheckLogFileIsNotSource(source, LogFile(),
                                    QStringLiteral("\"%1\" is a source of the session \"%2\".").arg(LogFile(), session));
    }
}

bool TDBConvertCmdLineProcessor::Logon()
{
    if (!FSourceDbFactory && !FTargetDbFactory)
        return true;
    try {
        // Names are matched by substring, so oracle_database= or server= switches both logons to
        // the command-line parameters, ignoring the session's sections.
        const bool useParams = Params().AnyNameContains(QStringLiteral("database"))
                               || Params().AnyNameContains(QStringLiteral("server"));
        if (FSourceDbFactory && !LogonSource(useParams))
            return false;
        // When the source and destination share one factory, only one logon happens.
        if (FTargetDbFactory == FSourceDbFactory)
            return true;  // one connection serves both; the source result stands
        return !FTargetDbFactory || LogonTarget(useParams);
    } catch (const Exception& e) {
        // An exception is logged and the function falls through to return false, so Process
        // records a Failure.
        LogError(e.Message());
    } catch (const std::exception& e) {
        LogError(QString::fromUtf8(e.what()));
    }
    return false;
}

void TDBConvertCmdLineProcessor::BindDestination()
{
    // The logon may have switched the database kind, and with it the
    // connection: the writers must use the one now open.
    if (!FTargetDbFactory || !FTargetDbFactory->Logon().IsConnected())
        return;
    // Nothing is bound when the destination is missing or not connected; the previous destination
    // stays as it was.
    FTargetConvertFactory =
        std::make_unique<TDBConvertObjectFactory>(FTargetDbFactory->DbType(), FTargetDbFactory->Connection());
    TDBConvertObjectFactory::SetDestination(FTargetConvertFactory.get());
}

bool TDBConvertCmdLineProcessor::LogonSource(bool useParams)
{
    TDBLogon& logon = FSourceDbFactory->Logon();
    if (useParams)
        return logon.LogonFromParams(Params().All());
    if (SessionHasSection(SourceDB))
        return logon.LogonFromIni(FSessionFile, SourceDB);
    // With one shared factory, a session that has only a TargetDB section still supplies the
    // logon.
    if (FTargetDbFactory == FSourceDbFactory && SessionHasSection(TargetDB))
        return logon.LogonFromIni(FSessionFile, TargetDB);
    LogError(QStringLiteral("Can not logon Source DB, no cmd params, no ini values."));
    return false;
}

bool TDBConvertCmdLineProcessor::LogonTarget(bool useParams)
{
    TDBLogon& logon = FTargetDbFactory->Logon();
    if (useParams)
        return logon.LogonFromParams(Params().All());
    if (SessionHasSection(TargetDB))
        return logon.LogonFromIni(FSessionFile, TargetDB);
    LogError(QStringLiteral("Can not logon Target DB, no cmd params, no ini values."));
    return false;
}

bool TDBConvertCmdLineProcessor::SessionHasSection(const QString& section) const
{
    // Without session=, for example with workspace=, no section is found, so logging on needs
    // command-line parameters.
    return !FSessionFile.isEmpty() && TMyIniFile(FSessionFile).SectionExists(section);
}

void TDBConvertCmdLineProcessor::RunWorkspace()
{
    // LogError also marks the run failed, so a missing workspace exits as a failure.
    if (!QFileInfo::exists(FWorkspaceFile)) {
        LogError(QStringLiteral("workspace file: ") + FWorkspaceFile + QStringLiteral(" not exists."));
        return;
    }
    Logger().Info(FWorkspaceFile);
    for (const QString& line : WorkspaceSessions(FWorkspaceFile))
        RunSession(line);
}

void TDBConvertCmdLineProcessor::RunSession(const QString& sessionPath)
{
    if (!QFileInfo(sessionPath).isFile()) {
        LogError(QStringLiteral("session file: ") + sessionPath + QStringLiteral(" not exists."));
        return;
    }
    Logger().Info(sessionPath);
    // A file without a single INI section holds no settings to run (a JSON
    // file saved under a session name, say).
    if (!SessionObjectFactory().IsValidSessionFile(sessionPath) || TMyIniFile(sessionPath).ReadSections().isEmpty()) {
        LogError(QStringLiteral("invalid session file: ") + sessionPath);
        return;
    }
    // The lock lives until this function returns, so it covers the whole handler run.
    const TSessionRunLock lock(sessionPath);
    if (!lock.IsHeld()) {
        LogError(lock.Problem());
        return;
    }
    TConvertSessionCmdHandler handler(SessionObjectFactory());
    // Value trims the text, so " 1" counts, but "yes" or "true" does not.
    if (Params().Value(QStringLiteral("create_table")) == QLatin1String("1") && FTargetDbFactory)
        handler.SetTableCreation(FTargetDbFactory);
    // A workspace of three sessions ending Success, Failure and Success still leaves the run
    // failed.
    RecordOutcome(handler.Run(sessionPath, LogFile()));
}

void TDBConvertCmdLineProcessor::ExecuteSqlFile()
{
    // source and dest select exactly that factory. The plain sql= target takes the source and
    // falls back to the destination only when there is no source factory.
    TDBObjectFactory* factory = nullptr;
    if (FSqlTarget == QLatin1String("source"))
        factory = FSourceDbFactory;
    else if (FSqlTarget == QLatin1String("dest"))
        factory = FTargetDbFactory;
    else
        factory = FSourceDbFactory ? FSourceDbFactory : FTargetDbFactory;

    if (!factory) {
        LogError(QStringLiteral("can not execute sql file, check your parameter sql/source_sql/dest_sql."));
        return;
    }
    Logger().Info(QStringLiteral("start execute sql."));
    // Errors from reading or running the script are logged and mark the run failed, and the
    // closing "end execute sql." line is still written.
    try {
        const QString script = ReadTextFile(FSqlFile);
        Logger().Info(script);
        factory->ScriptExecutor().ExecuteScript(script);
    } catch (const Exception& e) {
        LogError(QStringLiteral("exception: ") + e.Message());
    } catch (const std::exception& e) {
        LogError(QStringLiteral("exception: ") + QString::fromUtf8(e.what()));
    }
    Logger().Info(QStringLiteral("end execute sql."));
}

}  // namespace quillmar
