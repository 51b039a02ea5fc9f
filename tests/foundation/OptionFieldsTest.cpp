#include "foundation/MyIniFile.h"
#include "foundation/OptionFields.h"
#include "foundation/UserRegistry.h"
#include "support/OptionsRoundTrip.h"
#include "support/QtPrinting.h"
#include "support/TempDir.h"
#include "support/Utf8Text.h"

#include <gtest/gtest.h>

using namespace quillmar;

namespace {

using quillmar::test::S;

// One field of every kind and modifier.
struct TSample {
    QString Name;
    QString Port;
    int Count = 0;
    bool On = false;
    QStringList Items;
    QString Key;  // written only while On
    QString Note;  // not compared

    bool IsOn() const { return On; }

    static const TOptionFields<TSample>& Fields()
    {
        using F = TOptionField<TSample>;
        static const TOptionFields<TSample> fields = {
            F::Text("Name", &TSample::Name, {}, "OldName"),
            F::Text("Port", &TSample::Port, S("1521")),
            F::Integer("Count", &TSample::Count, 7),
            F::Flag("On", &TSample::On),
            F::Coded(
                "Items", [](const TSample& o) { return o.Items.join(QLatin1Char('|')); },
                [](TSample& o, const QString& text) {
                    o.Items = text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
                },
                [](const TSample& a, const TSample& b) { return a.Items == b.Items; }),
            F::Text("Key", &TSample::Key).WrittenWhen(&TSample::IsOn),
            F::Text("Note", &TSample::Note).NotCompared(),
        };
        return fields;
    }

    void SaveToFile(const QString& fileName, const QString& section) const
    {
        TMyIniFile ini(fileName);
        Fields().Save(*this, ini, section);
    }
    void LoadFromFile(const QString& fileName, const QString& section)
    {
        Fields().Load(*this, TMyIniFile(fileName), section);
    }
    bool Equals(const TSample& other) const { return Fields().Equal(*this, other); }
};

TSample Filled()
{
    TSample sample;
    sample.Name = S("orders");
    sample.Port = S("1600");
    sample.Count = -3;
    sample.On = true;
    sample.Items = {S("a"), S("b")};
    sample.Key = S("ID");
    sample.Note = S("n");
    return sample;
}

}  // namespace

TEST(OptionFieldsTest, WritesTheFieldsInTableOrderAndReadsEveryOneBack)
{
    test::ExpectOptionsRoundTrip(Filled(),
                                 "Name=orders\r\nPort=1600\r\nCount=-3\r\nOn=1\r\nItems=a|b\r\nKey=ID\r\nNote=n\r\n");
}

TEST(OptionFieldsTest, MissingKeysGiveTheDefaultsAndAnOlderNameStandsIn)
{
    struct Case {
        const char* keys;
        const char* name;
        const char* port;
        int count;
        bool on;
    } const cases[] = {
        {"", "", "1521", 7, false},
        {"OldName=legacy\r\nCount=x\r\nOn=yes\r\n", "legacy", "1521", 7, false},
        {"Name=new\r\nOldName=legacy\r\nPort=\r\nCount=$10\r\nOn=2\r\n", "new", "", 16, true},
        {"Name=\r\nOldName=legacy\r\n", "legacy", "1521", 7, false},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TSample loaded = Filled();
        loaded.LoadFromFile(dir.WriteFile(S("s.jif"), QByteArray("[Load]\r\n") + c.keys), S("Load"));
        EXPECT_EQ(loaded.Name, S(c.name));
        EXPECT_EQ(loaded.Port, S(c.port));
        EXPECT_EQ(loaded.Count, c.count);
        EXPECT_EQ(loaded.On, c.on);
        EXPECT_TRUE(loaded.Items.isEmpty());
        EXPECT_TRUE(loaded.Key.isEmpty());
    }
}

TEST(OptionFieldsTest, AConditionalKeyIsLeftOutWhileItsConditionFails)
{
    test::TempDir dir;
    TSample sample = Filled();
    sample.On = false;
    const QString file = dir.FilePath(S("s.jif"));
    sample.SaveToFile(file, S("Load"));
    EXPECT_EQ(dir.ReadFile(S("s.jif")),
              QByteArray("[Load]\r\nName=orders\r\nPort=1600\r\nCount=-3\r\nOn=0\r\nItems=a|b\r\nNote=n\r\n"));
}

TEST(OptionFieldsTest, EqualComparesEveryFieldButTheOnesLeftOut)
{
    const TSample base = Filled();
    TSample noted = base;
    noted.Note = S("other");
    EXPECT_TRUE(base.Equals(noted));

    for (auto change : {+[](TSample& o) { o.Name = S("Orders"); }, +[](TSample& o) { o.Port.clear(); },
                        +[](TSample& o) { o.Count = 0; }, +[](TSample& o) { o.On = false; },
                        +[](TSample& o) { o.Items.removeLast(); }, +[](TSample& o) { o.Key = S("id"); }}) {
        TSample changed = base;
        change(changed);
        EXPECT_FALSE(base.Equals(changed));
    }
}

TEST(OptionFieldsTest, RegistryValuesAreReadAsTheyStandWithoutDefaults)
{
    const QString key = S("Software\\Karsett\\OptionFieldsTest");
    DeleteRegistryKey(key);
    TSample::Fields().SaveToRegistry(Filled(), key);
    EXPECT_EQ(ReadRegistryString(key, S("Count")), S("-3"));
    EXPECT_EQ(ReadRegistryString(key, S("On")), S("1"));
    EXPECT_EQ(ReadRegistryString(key, S("Items")), S("a|b"));
    TSample loaded;
    TSample::Fields().LoadFromRegistry(loaded, key);
    EXPECT_TRUE(loaded.Equals(Filled()));
    EXPECT_EQ(loaded.Note, S("n"));

    const QString emptyKey = key + S("\\Empty");
    TSample fromNothing = Filled();
    TSample::Fields().LoadFromRegistry(fromNothing, emptyKey);
    EXPECT_EQ(fromNothing.Port, QString());
    EXPECT_EQ(fromNothing.Count, 0);
    EXPECT_FALSE(fromNothing.On);
    EXPECT_TRUE(fromNothing.Items.isEmpty());
    DeleteRegistryKey(key);
}
