#include "values/DateFormatParserFactory.h"

#include "access/DbKindName.h"

#include <QHash>

namespace quillmar {

namespace {

// Keyed by the normalised kind name in lower case.
QHash<QString, TDateFormatParserCreator>& Flavours()
{
    static QHash<QString, TDateFormatParserCreator> flavours;
    return flavours;
}

QString FlavourKey(const QString& dbKind)
{
    return NormalizeDbTypeName(dbKind).toLower();
}

}  // namespace

void RegisterDateFormatParser(const QString& dbKind, TDateFormatParserCreator create)
{
    Flavours().insert(FlavourKey(dbKind), std::move(create));
}

std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString& dbKind)
{
    const auto flavour = Flavours().constFind(FlavourKey(dbKind));
    if (flavour != Flavours().constEnd())
        return (*flavour)();
    return std::make_unique<TDateFormatParser>();
}

}  // namespace quillmar
