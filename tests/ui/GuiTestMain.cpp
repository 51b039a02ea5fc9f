#include "foundation/RunMode.h"
#include "kinds/DatabaseKinds.h"
#include "support/RunEnd.h"
#include "support/TestHome.h"
#include "ui/DesktopApplication.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The window tests' main: a throw-away home as every test gets, and a
// windowing application on the offscreen platform, the program's own.
int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillmar-gui-test-home-XXXXXX"));
    if (!quillmar::test::UseThrowAwayHome(home))
        return 2;

    quillmar::ui::TDesktopApplication app(argc, argv);
    // As the program does when it opens its window: the database kinds fill
    // the registries, and the run is one a person watches.
    quillmar::RegisterDatabaseKinds();
    quillmar::SetWindowModeRun(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    quillmar::test::RunTestProgramEnd();
    return result;
}
