/*
 * Tests the driver registry singleton. It must list exactly three kinds in a fixed order and
 * create an unconnected connection for each kind. It must also raise a database error that names
 * any kind it does not know.
 */
#include "access/DbConnection.h"
#include "access/DbDriverRegistry.h"
#include "access/DbErrors.h"
#include "support/ExceptionMessage.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

TEST(DbDriverRegistry, CreatesEachKindByNameInAnyCase)
{
    const TDbDriverRegistry& registry = TDbDriverRegistry::Instance();
    EXPECT_EQ(registry.Kinds(), (QStringList{QStringLiteral("Oracle"), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}));
    for (const QString& kind : registry.Kinds()) {
        // Lower-casing each listed name, e.g. "PostgreSQL" to "postgresql", checks that lookup
        // ignores case while the provider name keeps the listed spelling.
        const auto connection = registry.CreateConnection(kind.toLower());
        EXPECT_EQ(connection->ProviderName(), kind);
        EXPECT_FALSE(connection->Connected());
    }
}

TEST(DbDriverRegistry, UnknownKindRaises)
{
    EXPECT_FALSE(TDbDriverRegistry::Instance().HasKind(QStringLiteral("MySQL")));
    EXPECT_EQ(
        test::MessageOf<EDatabaseError>([] { TDbDriverRegistry::Instance().CreateConnection(QStringLiteral("MySQL")); }),
        QStringLiteral("Unknown database kind: MySQL"));
}

}  // namespace
}  // namespace quillmar
