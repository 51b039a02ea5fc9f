/*
 * Registers the three built-in database kinds through RegisterKind, one call per kind description.
 */
#include "kinds/DatabaseKinds.h"

#include "kinds/KindRegistration.h"
#include "kinds/OracleKind.h"
#include "kinds/PostgresKind.h"
#include "kinds/SqliteKind.h"

namespace quillmar {

void RegisterDatabaseKinds()
{
    RegisterKind<TOracleKind>();
    RegisterKind<TSqliteKind>();
    RegisterKind<TPostgresKind>();
}

}  // namespace quillmar
