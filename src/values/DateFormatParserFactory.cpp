/*
 * Keeps one table for the whole process from normalised database kind keys to parser creators.
 * Registration fills it and CreateDateFormatParser reads it.
 */
#include "values/DateFormatParserFactory.h"

#include "access/DbKindName.h"

#include <QHash>

namespace quillmar {

namespace {

// Keyed by DbKindKey.
QHash<QString, TDateFormatParserCreator>& Flavours()
{
    static QHash<QString, TDateFormatParserCreator> flavours;
    return flavours;
}

}  // namespace

void RegisterDateFormatParser(const QString& dbKind, TDateFormatParserCreator create)
{
    // Registering the same kind again, in any spelling DbKindKey maps to the same key, replaces
    // the earlier creator.
    Flavours().insert(DbKindKey(dbKind), std::move(create));
}

std::unique_ptr<TDateFormatParser> CreateDateFormatParser(const QString& dbKind)
{
    const auto flavour = Flavours().constFind(DbKindKey(dbKind));
    if (flavour != Flavours().constEnd())
        return (*flavour)();
    return std::make_unique<TDateFormatParser>();
}

}  // namespace quillmar
