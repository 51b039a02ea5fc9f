/*
 * Checks how AppNameFromExecutable derives the application name from an executable path. Also
 * checks that the singleton accessors of TApp, TConvertApp and TDBConvertApp throw with their own
 * messages while no instance exists.
 */
#include "app/DBConvertApp.h"
#include "foundation/Exceptions.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quillmar;

TEST(AppTest, NameDropsTheFolderAndTheFirstLowerCaseExe)
{
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"/opt/quillmar/bin/quillmar", "quillmar"},
        {"C:/Program Files/Quillmar/Quillmar.exe", "Quillmar"},
        {"C:/Tools/QUILLMAR.EXE", "QUILLMAR.EXE"},  // the removal is case-sensitive
        {"/x/my.exe.tool.exe", "my.tool.exe"},      // only the first occurrence
    };
    // For "/x/my.exe.tool.exe" the folder is dropped and then the first ".exe" is removed, leaving
    // "my.tool.exe".
    for (const Case& c : cases)
        EXPECT_EQ(AppNameFromExecutable(QString::fromUtf8(c.path)), QString::fromUtf8(c.name)) << c.path;
}

TEST(AppTest, AccessorsBeforeConstructionRaiseTheirOwnTexts)
{
    // ASSERT stops the test if an instance already exists in this process, since the accessor
    // texts could then not be observed.
    ASSERT_FALSE(TApp::HasInstance());
    EXPECT_FALSE(TApp::IsWindowMode());
    EXPECT_EQ(test::MessageOf([] { TApp::Instance(); }), QStringLiteral("TApp not create."));
    EXPECT_EQ(test::MessageOf([] { TConvertApp::ConvertInstance(); }), QStringLiteral("TConvertApp not create."));
    EXPECT_EQ(test::MessageOf([] { TDBConvertApp::DBConvertInstance(); }), QStringLiteral("TDBConvertApp not create."));
}
