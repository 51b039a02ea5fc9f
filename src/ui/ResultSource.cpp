/*
 * Decides in two stages whether a select's rows can be written back to one table.
 * DescribeResultSource tokenizes the text and parses it shallowly: the select list, one table
 * after from, an optional alias, then a scan for joins, set operators and grouping. It then asks
 * the catalogue for the table, its columns and a key, holding the key at first as column
 * positions. MatchResultFields runs once the select is open; it maps the result's field names onto
 * those columns and turns the key into field positions. Each rejection is kept as a ReadOnlyReason
 * text, not thrown.
 */
#include "ui/ResultSource.h"

#include "access/DbConnection.h"
#include "access/DbMetaData.h"
#include "access/SqlTextScan.h"
#include "dialect/DBHelper.h"

#include <memory>

namespace quillmar::ui {

namespace {

// A word, a quoted name (unquoted, with Quoted set), a literal or one
// punctuation character of the select text, at a parenthesis depth.
struct TToken {
    QString Text;
    bool Quoted = false;
    int Depth = 0;

    bool Is(const char* word) const { return !Quoted && Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
};

QList<TToken> Tokens(const QString& sql)
{
    QList<TToken> tokens;
    int depth = 0;
    for (qsizetype pos = 0; pos < sql.size();) {
        const QChar c = sql.at(pos);
        // A return value past pos means a literal, a quoted name or a comment starts here.
        const qsizetype skipped = SkipSqlLiteralOrComment(sql, pos);
        if (skipped > pos) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
                // The two quote characters go, and doubled quotes collapse: "a""b" becomes a"b.
                QString name = sql.mid(pos + 1, skipped - pos - 2);
                name.replace(QString(2, c), QString(c));
                tokens.append({name, true, depth});
            } else if (c != QLatin1Char('-') && c != QLatin1Char('/')) {
                tokens.append({sql.mid(pos, skipped - pos), false, depth});
            }
            pos = skipped;
        } else if (c.isSpace()) {
            ++pos;
        } else if (IsSqlNameChar(c)) {
            const qsizetype start = pos;
            while (pos < sql.size() && IsSqlNameChar(sql.at(pos)))
                ++pos;
            tokens.append({sql.mid(start, pos - start), false, depth});
        } else {
            // Both parentheses of a pair get the outer depth, and only the tokens between them are
            // deeper: in count(x) the parentheses are at depth 0 and x is at depth 1.
            if (c == QLatin1Char(')'))
                --depth;
            tokens.append({QString(c), false, depth});
            if (c == QLatin1Char('('))
                ++depth;
            ++pos;
        }
    }
    return tokens;
}

bool IsName(const TToken& token)
{
    // A token starting with a digit, such as 1, is not a name; a quoted token always is.
    return token.Quoted || (!token.Text.isEmpty() && IsSqlNameChar(token.Text.at(0)) && !token.Text.at(0).isDigit());
}

// A select list item is plain when it is "*", "name", or such a name or
// "*" after "qualifier.".
bool IsPlainItem(const QList<TToken>& item)
{
    const auto isNameOrStar = [](const TToken& token) { return IsName(token) || token.Text == QLatin1String("*"); };
    // An empty item has size 0 and is not plain, so "select from t" and "select , a" are refused.
    if (item.size() == 1)
        return isNameOrStar(item[0]);
    // Only three tokens such as t . col or t . * pass; an alias ("a b", "a as b") or any
    // expression has another shape and fails.
    return item.size() == 3 && IsName(item[0]) && item[1].Text == QLatin1String(".") && isNameOrStar(item[2]);
}

QString ItemText(const QList<TToken>& item)
{
    QStringList parts;
    for (const TToken& token : item)
        parts.append(token.Text);
    // The tokens are joined with spaces, so a reason shows count ( x ) rather than the text as
    // typed.
    return parts.join(QLatin1Char(' '));
}

// A word that starts the clause after a table reference, never its alias.
bool IsClauseWord(const TToken& token)
{
    // These words only tell an alias apart, so that in "from t where" the word where is not taken
    // as t's alias.
    for (const char* word : {"where", "order", "limit", "offset", "fetch", "for", "group", "having", "window",
                             "union", "intersect", "except", "minus", "join", "inner", "left", "right", "full",
                             "cross", "natural", "connect", "start"})
        if (token.Is(word))
            return true;
    return false;
}

// The reason the statement cannot be written back, or the table it reads.
struct TParsedSource {
    QString Reason;
    QString Schema;
    QString Table;
};

TParsedSource ParseSource(const QString& sql, const TDBHelper& helper)
{
    const QList<TToken> tokens = Tokens(sql);
    if (tokens.isEmpty() || !tokens[0].Is("select"))
        return {QStringLiteral("the statement is not a select of a table"), {}, {}};
    qsizetype pos = 1;
    // pos is still 1 here, so both words are tested against the token right after select.
    for (const char* word : {"distinct", "unique"})
        if (pos < tokens.size() && tokens[pos].Is(word))
            return {QStringLiteral("its rows are merged (%1)").arg(QString::fromLatin1(word).toUpper()), {}, {}};
    // "select all" keeps duplicates, which is the default, so the word is just passed over.
    if (pos < tokens.size() && tokens[pos].Is("all"))
        ++pos;
    QList<TToken> item;
    // Collects the select items by splitting at commas of depth 0; commas inside parentheses stay
    // in one item.
    for (; pos < tokens.size() && !(tokens[pos].Depth == 0 && tokens[pos].Is("from")); ++pos) {
        if (tokens[pos].Depth == 0 && tokens[pos].Text == QLatin1String(",")) {
            if (!IsPlainItem(item))
                return {QStringLiteral("\"%1\" is not a plain column of the table").arg(ItemText(item)), {}, {}};
            item.clear();
        } else {
            item.append(tokens[pos]);
        }
    }
    if (!IsPlainItem(item))
        return {QStringLiteral("\"%1\" is not a plain column of the table").arg(ItemText(item)), {}, {}};
    // The loop ran to the end without meeting a from at depth 0.
    if (pos >= tokens.size())
        return {QStringLiteral("it reads no table"), {}, {}};
    ++pos;
    // A '(' after from is not a name, and that marks a subquery.
    if (pos >= tokens.size() || !IsName(tokens[pos]))
        return {QStringLiteral("it reads a subquery, not a table"), {}, {}};
    // Unquoted names are folded to the dialect's stored case by FoldName; quoted names keep their
    // case as written.
    const auto stored = [&helper](const TToken& token) { return token.Quoted ? token.Text : helper.FoldName(token.Text); };
    TParsedSource source;
    source.Table = stored(tokens[pos++]);
    // A following '.' and name make the first name the schema: "from s.t" gives schema s and table
    // t.
    if (pos + 1 < tokens.size() && tokens[pos].Text == QLatin1String(".") && IsName(tokens[pos + 1])) {
        source.Schema = source.Table;
        source.Table = stored(tokens[pos + 1]);
        pos += 2;
    }
    // An alias, with or without "as".
    if (pos < tokens.size() && tokens[pos].Is("as"))
        ++pos;
    if (pos < tokens.size() && IsName(tokens[pos]) && !IsClauseWord(tokens[pos]))
        ++pos;
    // The remaining top-level tokens are scanned for anything that stops rows mapping one-to-one
    // onto table rows; where and order by pass, and anything inside parentheses is skipped.
    for (; pos < tokens.size(); ++pos) {
        const TToken& token = tokens[pos];
        if (token.Depth > 0)
            continue;
        // A comma at depth 0 after the table is an old-style join.
        if (token.Text == QLatin1String(",") || token.Is("join") || token.Is("natural") || token.Is("cross"))
            return {QStringLiteral("it joins tables"), {}, {}};
        for (const char* word : {"union", "intersect", "except", "minus"})
            if (token.Is(word))
                return {QStringLiteral("it combines selects (%1)").arg(token.Text.toUpper()), {}, {}};
        for (const char* word : {"group", "having", "window", "connect"})
            if (token.Is(word))
                return {QStringLiteral("its rows are grouped (%1)").arg(token.Text.toUpper()), {}, {}};
    }
    return source;
}

QString ReadOnly(const QString& reason)
{
    return QStringLiteral("Read-only: ") + reason + QLatin1Char('.');
}

// The key columns: the unindexed primary key, else the first unique index
// whose columns all refuse NULL (each value then names one row).
QStringList FindKey(TDbMetaData& meta, const TMetaRestrictions& table, const QList<TMetaColumn>& columns)
{
    // A primary key wins; unique indexes are tried only when it is empty.
    const QStringList primary = meta.GetUnindexedPrimaryKey(table);
    if (!primary.isEmpty())
        return primary;
    const QList<TMetaIndexColumn> indexColumns = meta.GetIndexColumns(table);
    for (const TMetaIndex& index : meta.GetIndexes(table)) {
        if (!index.Unique)
            continue;
        QStringList key;
        bool required = true;
        // Index columns come for the whole table and are filtered per index; the key keeps them in
        // the order returned.
        for (const TMetaIndexColumn& column : indexColumns) {
            if (column.IndexName != index.IndexName)
                continue;
            key.append(column.ColumnName);
            for (const TMetaColumn& definition : columns)
                if (definition.ColumnName == column.ColumnName && definition.Nullable)
                    required = false;
        }
        if (required && !key.isEmpty())
            return key;
    }
    return {};
}

}  // namespace

TResultSource DescribeResultSource(const QString& selectText, TDbConnection& connection, const TDBHelper& helper)
{
    TResultSource source;
    const TParsedSource parsed = ParseSource(selectText, helper);
    if (!parsed.Reason.isEmpty()) {
        source.ReadOnlyReason = ReadOnly(parsed.Reason);
        return source;
    }
    const std::unique_ptr<TDbMetaData> meta = connection.CreateMetaData();
    // The "TABLE" type restriction is passed on; zero matches or more than one are refused.
    TMetaRestrictions restrictions{parsed.Schema, parsed.Table, QStringLiteral("TABLE")};
    const QList<TMetaTable> tables = meta->GetTables(restrictions);
    if (tables.size() != 1) {
        source.ReadOnlyReason = ReadOnly(QStringLiteral("\"%1\" is not a table of the database").arg(parsed.Table));
        return source;
    }
    // The catalogue's spelling of schema and table replaces the parsed one, and the columns and
    // key are asked with it.
    source.Schema = tables[0].Schema;
    source.Table = tables[0].TableName;
    restrictions = {source.Schema, source.Table, QStringLiteral("TABLE")};
    const QList<TMetaColumn> columns = meta->GetColumns(restrictions);
    for (const TMetaColumn& column : columns)
        source.Columns.append(column.ColumnName);
    const QStringList key = FindKey(*meta, restrictions, columns);
    if (key.isEmpty()) {
        source.ReadOnlyReason = ReadOnly(QStringLiteral("table \"%1\" has no primary key").arg(source.Table));
        return source;
    }
    // Until the fields are matched, the key is told by column position.
    for (const QString& name : key)
        source.KeyFields.append(static_cast<int>(source.Columns.indexOf(name)));
    return source;
}

void MatchResultFields(TResultSource& source, const QStringList& fieldNames)
{
    // Runs after DescribeResultSource; a source that is already read-only is left as it is.
    if (!source.Editable())
        return;
    // The key goes back to names first, because KeyFields is about to switch from column positions
    // to field positions.
    QStringList keyColumns;
    for (const int column : source.KeyFields)
        keyColumns.append(source.Columns.value(column));
    QStringList fieldColumns;
    for (const QString& field : fieldNames) {
        // The server gives a plain column's name as stored; a field named
        // twice could not tell which cell is which column.
        if (!source.Columns.contains(field) || fieldColumns.contains(field)) {
            source.ReadOnlyReason = ReadOnly(
                QStringLiteral("field \"%1\" is not a column of table \"%2\" (or is named twice)").arg(field, source.Table));
            return;
        }
        fieldColumns.append(field);
    }
    // Example: columns (id, name, price), key id at column 0, "select price, id": the fields
    // become (price, id) and KeyFields becomes {1}.
    source.KeyFields.clear();
    for (const QString& name : keyColumns) {
        const int field = static_cast<int>(fieldColumns.indexOf(name));
        if (field < 0) {
            source.ReadOnlyReason =
                ReadOnly(QStringLiteral("key column \"%1\" of table \"%2\" is not in the result").arg(name, source.Table));
            return;
        }
        source.KeyFields.append(field);
    }
    // From here on Columns follows field order, one entry per result field.
    source.Columns = fieldColumns;
}

}  // namespace quillmar::ui
