#include "kinds/DatabaseKinds.h"
#include "support/RunEnd.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test process gets a throw-away home.
int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quillmar-test-home-XXXXXX"));
    if (!quillmar::test::UseThrowAwayHome(home))
        return 2;

    QCoreApplication app(argc, argv);
    // As the program does at start: the database kinds fill the registries.
    quillmar::RegisterDatabaseKinds();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    quillmar::test::RunTestProgramEnd();
    return result;
}
