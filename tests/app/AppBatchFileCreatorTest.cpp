#include "app/Quillmar.h"
#include "connection/LogonOption.h"
#include "connection/UniDBLogon.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

// The application's batch file creator hands each new dialog the settings
// the destination logon holds then, also after the user switched kinds.
TEST(AppBatchFileCreatorTest, NewOptionsCarryTheTargetLogonsCurrentSettings)
{
    TQuillmar& app = TQuillmar::Instance();
    auto& logon = dynamic_cast<TUniDBLogon&>(app.TargetDbFactory()->Logon());
    EXPECT_EQ(app.LogonBatchFileCreator().NewOptions()->TargetDB, &logon.LogonOption());
    logon.SetDbType(QStringLiteral("SQLite"));
    const auto options = app.LogonBatchFileCreator().NewOptions();
    EXPECT_EQ(options->TargetDB, &logon.LogonOption());
    EXPECT_EQ(options->TargetDB->GetDBType(), QStringLiteral("SQLite"));
    EXPECT_EQ(options->SourceDB, nullptr);
    TApp::FreeInstance();
}
