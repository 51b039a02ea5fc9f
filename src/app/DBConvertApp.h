#pragma once

#include "app/ConvertApp.h"
#include "connection/DBObjectFactory.h"
#include "tasks/BatchFileCreator.h"

namespace quillmar {


// The base of programs that convert into or out of databases: owns the
// database object factories of the source and destination kinds.
class TDBConvertApp : public TConvertApp {
public:
    ~TDBConvertApp() override;

    // Raises "TDBConvertApp not create." when there is no instance.
    static TDBConvertApp& DBConvertInstance();

    TRunOutcome RunCommandLine() override;

    const QString& SourceDbType() const { return FSourceDbType; }
    const QString& TargetDbType() const { return FTargetDbType; }
    TDBObjectFactory* SourceDbFactory() const { return FSourceDbFactory.get(); }
    TDBObjectFactory* TargetDbFactory() const;
    // Makes the launchers of saved sessions over the connections' settings.
    TLogonBatchFileCreator& LogonBatchFileCreator() const { return *FLogonBatchFileCreator; }

protected:
    using TConvertApp::TConvertApp;

    void CreateObjects() override;

    virtual QString InitSourceDbType() const = 0;
    virtual QString InitTargetDbType() const { return QStringLiteral("Oracle"); }
    virtual bool IsSameDatabase() const { return false; }

private:
    QString FSourceDbType;
    QString FTargetDbType;
    std::unique_ptr<TDBObjectFactory> FSourceDbFactory;
    // Empty when the destination shares the source factory.
    std::unique_ptr<TDBObjectFactory> FTargetDbFactory;
    std::unique_ptr<TLogonBatchFileCreator> FLogonBatchFileCreator;
};

}  // namespace quillmar
