#pragma once

#include "values/DateFormatParser.h"

#include <functional>
#include <memory>

namespace quillmar {

using TDateFormatParserCreator = std::function<std::unique_ptr<TDateFormatParser>()>;

// Gives a database kind its own flavour of date parser; the kind's
// registration unit calls it.
void RegisterDateFormatParser(const QString& dbKind, TDateFormatParserCreator create);

// The date parser of a database kind, named in any spelling the kind name
// normaliser knows ("PostgreSQL", "postgres"), without regard to case; a
// kind without a flavour of its own gets the plain parser.
std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString& dbKind);

}  // namespace quillmar
