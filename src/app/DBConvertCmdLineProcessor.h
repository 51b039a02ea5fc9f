#pragma once

#include "app/CmdLineProcessor.h"

#include <memory>

namespace quillmar {

class TDBConvertObjectFactory;
class TDBObjectFactory;

// The runner of a database program: logs on, then runs a workspace, a
// session or a SQL file, the first of them the command line names.
class TDBConvertCmdLineProcessor : public TCmdLineProcessor {
public:
    // The factories are not owned; either may be absent.
    TDBConvertCmdLineProcessor(QStringList params, TSessionObjectFactory& sessionObjectFactory,
                               TDBObjectFactory* sourceDbFactory, TDBObjectFactory* targetDbFactory);
    ~TDBConvertCmdLineProcessor() override;

protected:
    bool Process() override;
    // Refuses a run log that is a data file of a session to run.
    void CheckLogFileUse() override;

private:
    bool Logon();
    // Publishes the writer factory of the database just logged on to.
    void BindDestination();
    bool LogonSource(bool useParams);
    bool LogonTarget(bool useParams);
    bool SessionHasSection(const QString& section) const;

    void RunWorkspace();
    void RunSession(const QString& sessionPath);
    void ExecuteSqlFile();

    QString FWorkspaceFile;
    QString FSessionFile;
    QString FSqlFile;
    QString FSqlTarget;
    TDBObjectFactory* FSourceDbFactory;
    TDBObjectFactory* FTargetDbFactory;
    std::unique_ptr<TDBConvertObjectFactory> FTargetConvertFactory;
};

}  // namespace quillmar
