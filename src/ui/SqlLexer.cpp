/*
 * Builds SQL highlighting for the editors: the constructor picks a list of extra words by database
 * kind and sets a fixed-pitch font, and keywords hands that list to the base lexer as its fifth
 * set, falling back to the base lexer's own lists otherwise.
 */
#include "ui/SqlLexer.h"

#include <QFont>
#include <QFontDatabase>

namespace quillmar::ui {

namespace {

QByteArray KindWords(const QString& dbType)
{
    // The kind is compared in lower case, so "Oracle" and "ORACLE" both match; any other kind gets
    // an empty list.
    const QString kind = dbType.toLower();
    if (kind == QLatin1String("oracle"))
        return "define prompt spool nvl nvl2 decode to_char to_date to_number sysdate systimestamp rownum rowid "
               "dual varchar2 nvarchar2 number clob nclob blob bfile raw merge connect prior minus pivot unpivot";
    if (kind == QLatin1String("postgresql"))
        return "ilike returning serial bigserial jsonb json bytea text boolean uuid coalesce now interval "
               "timestamptz array lateral conflict nothing only analyze vacuum explain";
    if (kind == QLatin1String("sqlite"))
        return "pragma autoincrement glob rowid without vacuum attach detach ifnull typeof strftime julianday "
               "replace conflict abort fail ignore indexed";
    return {};
}

}  // namespace

TSqlLexer::TSqlLexer(const QString& dbType, QObject* parent) : QsciLexerSQL(parent), FKindWords(KindWords(dbType))
{
    // The system's fixed-width font at 10 points, set as both the default and the current font so
    // every style starts from it.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    setDefaultFont(font);
    setFont(font);
}

const char* TSqlLexer::keywords(int set) const
{
    // Set 5 is the lexer's first set of user keywords (KeywordSet5 style).
    if (set == 5 && !FKindWords.isEmpty())
        return FKindWords.constData();
    // Every other set, and set 5 for an unknown kind, comes from the base lexer.
    return QsciLexerSQL::keywords(set);
}

}  // namespace quillmar::ui
