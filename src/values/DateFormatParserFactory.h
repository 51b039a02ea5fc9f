#pragma once

#include "values/DateFormatParser.h"

#include <memory>

namespace quillmar {

// The date parser of a database kind ("Oracle", "Sqlite", "Postgres" or
// "PostgreSQL", compared without regard to case); a kind without a flavour
// of its own gets the plain parser.
std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString& dbKind);

}  // namespace quillmar
