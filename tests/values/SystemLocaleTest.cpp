/*
 * Tests TSystemLocale, which reads a QLocale's decimal separator, short month names and AM/PM
 * texts. It also tests TDateLocaleTranslator, which uses those words to find local month and
 * meridian words in date text and replace them with English words or month numbers.
 * TSystemLocale::Current follows a LocaleGuard while the guard lives and returns to the system
 * locale after it.
 */
#include "values/DateLocaleTranslator.h"
#include "values/SystemLocale.h"

#include "support/QtPrinting.h"
#include "values/LocaleGuard.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(SystemLocale, ReadsSeparatorMonthsAndMeridianWordsFromTheLocale)
{
    const TSystemLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator(), QLatin1Char(','));
    // The size is asserted first so that at(2), the third month, is a valid index.
    ASSERT_EQ(german.ShortMonthNames().size(), 12);
    EXPECT_EQ(german.ShortMonthNames().at(2), QString::fromUtf8("M\xC3\xA4rz"));

    const TSystemLocale chinese(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(chinese.AmText(), QString::fromUtf8("\xE4\xB8\x8A\xE5\x8D\x88"));  // 上午
    EXPECT_EQ(chinese.PmText(), QString::fromUtf8("\xE4\xB8\x8B\xE5\x8D\x88"));  // 下午
}

TEST(SystemLocale, ReplacementLastsUntilRestored)
{
    // The separator is captured before any guard is active, as the value to expect once the guard
    // is gone.
    const QChar systemSeparator = TSystemLocale(QLocale::system()).DecimalSeparator();
    {
        test::LocaleGuard guard(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(TSystemLocale::Current().DecimalSeparator(), QLatin1Char(','));
    }
    EXPECT_EQ(TSystemLocale::Current().DecimalSeparator(), systemSeparator);
}

TEST(DateLocaleTranslator, TurnsLocalMonthsAndMeridianWordsIntoEnglish)
{
    const TDateLocaleTranslator german(TSystemLocale(QLocale(QLocale::German, QLocale::Germany)));
    const QString march = QString::fromUtf8("04 M\xC3\xA4rz 2021");
    EXPECT_TRUE(german.HasLocalMonth(march));
    EXPECT_FALSE(german.HasLocalMonth(QStringLiteral("04 03 2021")));
    EXPECT_EQ(german.ToEnglishMonth(march), QStringLiteral("04 mar 2021"));
    // MonthNumber writes the month without padding, so the March word becomes "3", and an English
    // name such as Dec is also turned into "12".
    EXPECT_EQ(german.MonthNumber(march), QStringLiteral("04 3 2021"));
    EXPECT_EQ(german.MonthNumber(QStringLiteral("Dec")), QStringLiteral("12"));

    const TDateLocaleTranslator chinese(TSystemLocale(QLocale(QLocale::Chinese, QLocale::China)));
    const QString evening = QString::fromUtf8("09:15 \xE4\xB8\x8B\xE5\x8D\x88");
    EXPECT_TRUE(chinese.HasLocalMeridian(evening));
    EXPECT_FALSE(chinese.HasLocalMeridian(QStringLiteral("09:15 PM")));
    EXPECT_EQ(chinese.ToEnglishMeridian(evening), QStringLiteral("09:15 PM"));
}

}  // namespace
}  // namespace quillmar
