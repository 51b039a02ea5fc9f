/*
 * Table-driven checks of ParseSqlParams. Each case gives SQL text, the parameter names the parser
 * should find in order of first use, and the text after every placeholder is rewritten as a $N
 * number. The cases cover names that are prefixes of one another and repeated names in another
 * case. They also cover colons inside literals, quoted identifiers, comments, casts, array slices,
 * assignments and dollar-quoted bodies.
 */
#include "access/SqlParamParser.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace quillmar {
namespace {

// names keeps the order of first appearance, and that order fixes the numbers expected in
// rewritten.
struct ParamCase {
    const char* sql;
    QStringList names;
    const char* rewritten;  // each placeholder as $N
};

class ParamParsing : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamParsing, FindsNamesAndRewritesPlaceholders)
{
    const TParsedSql parsed = ParseSqlParams(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(parsed.ParamNames, GetParam().names);
    // The callback gets a zero-based parameter index, so index 0 becomes $1. A repeated name maps
    // to the same index, which is why the :key/:KEY case shows $1 twice.
    EXPECT_EQ(parsed.Rewrite([](int i) { return QStringLiteral("$%1").arg(i + 1); }),
              QString::fromUtf8(GetParam().rewritten));
}

// The last case shows that an unterminated quote runs to the end of the text and hides the :x
// inside it. "select 1" shows that text without placeholders comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamParsing,
    ::testing::Values(
        ParamCase{"insert into t values (:p_ID_0, :p_NAME_0)", {"p_ID_0", "p_NAME_0"}, "insert into t values ($1, $2)"},
        // Prefixes of each other stay apart, in either order.
        ParamCase{"select :p_10, :p_1, :p_100", {"p_10", "p_1", "p_100"}, "select $1, $2, $3"},
        // A name used twice (any case) is one parameter.
        ParamCase{"where a = :key or b = :KEY", {"key"}, "where a = $1 or b = $1"},
        ParamCase{"select ':not' , \":nor\" from x -- :neither\nwhere y = :yes /* :no */",
                  {"yes"}, "select ':not' , \":nor\" from x -- :neither\nwhere y = $1 /* :no */"},
        ParamCase{"select 'it''s :x' , :y", {"y"}, "select 'it''s :x' , $1"},
        // Casts, assignments, array slices and times are not placeholders.
        ParamCase{"select a::text, b[1:2], '12:30' from t where c = :c", {"c"},
                  "select a::text, b[1:2], '12:30' from t where c = $1"},
        ParamCase{"begin x := :v; end;", {"v"}, "begin x := $1; end;"},
        ParamCase{"do $$ begin perform :inside; end $$; select :outside", {"outside"},
                  "do $$ begin perform :inside; end $$; select $1"},
        ParamCase{"select $tag$ :a $tag$, :b", {"b"}, "select $tag$ :a $tag$, $1"},
        ParamCase{"select :a$b#c, :_u", {"a$b#c", "_u"}, "select $1, $2"},
        ParamCase{"select 1", {}, "select 1"},
        ParamCase{"select 'unterminated :x", {}, "select 'unterminated :x"}));

}  // namespace
}  // namespace quillmar
