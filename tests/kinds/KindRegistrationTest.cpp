/*
 * Tests that registering a database kind makes it reachable by name in every registry the program
 * consults: connection drivers, dialect helpers, table creators, date-format parsers, role
 * classes, object factories and field-type maps. A kind built from SQLite's parts under a new name
 * shows that one RegisterKind call is enough. The built-in kinds are checked under each of their
 * accepted spellings.
 */
#include "access/DbDriverRegistry.h"
#include "access/DbKindName.h"
#include "connection/DBObjectFactory.h"
#include "dialect/DBHelperRegistry.h"
#include "foundation/ClassRegistry.h"
#include "kinds/KindRegistration.h"
#include "kinds/OracleKind.h"
#include "kinds/PostgresKind.h"
#include "kinds/SqliteKind.h"
#include "schema/DelphiFieldTypeMap.h"
#include "schema/TableCreatorRegistry.h"
#include "support/QtPrinting.h"
#include "support/Utf8Text.h"
#include "values/DateFormatParserFactory.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace quillmar {
namespace {

using test::S;

// A kind the program does not know, made of SQLite's parts under a name of
// its own: whatever the registration unit names must be found by that name
// alone, and nothing else is needed to add it.
struct TQuilliteKind : TSqliteKind {
    // Lookups below use "QUILLITE" and "quillite", so the registries must match this name without
    // regard to case.
    static QString Name() { return S("Quillite"); }
    // Only "string" and "unknown" get entries; the test expects ftBlob, which has none of its own,
    // to map to the "unknown" type quill_any.
    static TKindFieldTypes FieldTypes()
    {
        TKindFieldTypes types;
        types.Types.Append(S("string"), S("quill_text"));
        types.Types.Append(S("unknown"), S("quill_any"));
        types.Offered = {S("quill_text"), S("quill_any")};
        return types;
    }
};

TEST(KindRegistrationTest, ANewKindsOneRegistrationReachesEveryRegistry)
{
    RegisterKind<TQuilliteKind>();

    EXPECT_EQ(CanonicalDbKind(S("QUILLITE")), S("Quillite"));
    EXPECT_NE(TDbDriverRegistry::Instance().CreateConnection(S("quillite")), nullptr);
    // The helper comes from the inherited SQLite parts, so its class name is still
    // TSqliteDBHelper.
    EXPECT_EQ(CreateDBHelper(S("Quillite"))->ClassName(), S("TSqliteDBHelper"));
    EXPECT_NE(CreateTableCreator(S("Quillite")), nullptr);
    EXPECT_NE(dynamic_cast<TSqliteDateFormatParser*>(CreateDateFormatParser(S("quillite")).get()), nullptr);
    // Each role class must be registered under the name DbClassName builds from the kind and the
    // role.
    for (const char* role : {"DBLogonOption", "DBDictionary", "Writer"})
        EXPECT_TRUE(TClassRegistry::IsRegistered(DbClassName(S("Quillite"), S(role)))) << role;
    EXPECT_NE(TDBObjectFactory::Create(S("Quillite")), nullptr);

    TDelphiFieldTypeMap map;
    map.SelectDatabase(S("quillite"));
    EXPECT_EQ(map.MapFieldType(S("ftString")), S("quill_text"));
    EXPECT_EQ(map.MapFieldType(S("ftBlob")), S("quill_any"));
    EXPECT_EQ(OfferedTypeNames(S("Quillite")), QStringList({S("quill_text"), S("quill_any")}));
}

// "sqlite" and "postgres" are extra spellings that must reach the same parts as the canonical
// names.
TEST(KindRegistrationTest, EachBuiltInKindHasEveryPartUnderEverySpellingOfItsName)
{
    // The test main registers the built-in kinds as the program does.
    const struct {
        const char* Spelling;
        const char* Dialect;
    } cases[] = {
        {"Oracle", "TOracleDBHelper"},       {"SQLite", "TSqliteDBHelper"},     {"sqlite", "TSqliteDBHelper"},
        {"PostgreSQL", "TPostgresDBHelper"}, {"postgres", "TPostgresDBHelper"},
    };
    for (const auto& kind : cases) {
        const QString name = S(kind.Spelling);
        EXPECT_EQ(CreateDBHelper(name)->ClassName(), S(kind.Dialect)) << kind.Spelling;
        EXPECT_NE(CreateTableCreator(name), nullptr) << kind.Spelling;
        EXPECT_FALSE(OfferedTypeNames(name).isEmpty()) << kind.Spelling;
        const std::unique_ptr<TDateFormatParser> parser = CreateDateFormatParser(name);
        // Comparing dynamic types shows that each kind gets a parser subclass of its own and not
        // the base parser.
        EXPECT_NE(typeid(*parser), typeid(TDateFormatParser)) << kind.Spelling;  // its own flavour
    }
    // An all-uppercase spelling must come back as the canonical name with its original case.
    for (const char* name : {"Oracle", "SQLite", "PostgreSQL"})
        EXPECT_EQ(CanonicalDbKind(S(name).toUpper()), S(name));
}

}  // namespace
}  // namespace quillmar
