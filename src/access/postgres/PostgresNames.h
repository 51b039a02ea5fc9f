#pragma once

#include <QString>

namespace quillmar {

// The name PostgreSQL stores for a name as a user wrote it. Sessions carry
// names in the upper case customary with Oracle ("ORDERS", "ORDER_ID");
// PostgreSQL folds such unquoted names to lower case, so an all-upper-case
// plain identifier is folded the same way. Names with lower-case letters or
// other characters were written to be taken as they stand.
QString PostgresFoldedName(const QString& name);

}  // namespace quillmar
