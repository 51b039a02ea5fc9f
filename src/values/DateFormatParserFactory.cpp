#include "values/DateFormatParserFactory.h"

#include "values/OracleDateFormatParser.h"
#include "values/PostgresDateFormatParser.h"
#include "values/SqliteDateFormatParser.h"

#include <functional>

namespace quillmar {

std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString& dbKind)
{
    // A kind that needs its own flavour adds one line here.
    struct TFlavour {
        QLatin1String Kind;
        std::function<std::unique_ptr<TDateFormatParser>()> Create;
    };
    static const TFlavour flavours[] = {
        {QLatin1String("Oracle"), [] { return std::make_unique<TOracleDateFormatParser>(); }},
        {QLatin1String("Sqlite"), [] { return std::make_unique<TSqliteDateFormatParser>(); }},
        {QLatin1String("Postgres"), [] { return std::make_unique<TPostgresDateFormatParser>(); }},
        {QLatin1String("PostgreSQL"), [] { return std::make_unique<TPostgresDateFormatParser>(); }},
    };
    for (const TFlavour& flavour : flavours) {
        if (dbKind.compare(flavour.Kind, Qt::CaseInsensitive) == 0)
            return flavour.Create();
    }
    return std::make_unique<TDateFormatParser>();
}

}  // namespace quillmar
