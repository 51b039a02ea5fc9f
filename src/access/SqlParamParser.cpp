/*
 * Finds ":name" parameters in one left-to-right pass, skipping exactly the text the shared scanner
 * skips, and records each placeholder as an occurrence pointing into a list of distinct names.
 * Occurrences are appended in ascending, non-overlapping position order, which Rewrite relies on
 * when it copies the text between them.
 */
#include "access/SqlParamParser.h"

#include "access/SqlTextScan.h"

namespace quillmar {

TParsedSql ParseSqlParams(const QString& sql)
{
    TParsedSql parsed;
    parsed.Sql = sql;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipSqlLiteralOrComment(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql[i] != QLatin1Char(':')) {
            ++i;
            continue;
        }
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        // Both characters are passed over, so in "x::int" the second colon is never read as the
        // start of ":int".
        if (next == QLatin1Char(':') || next == QLatin1Char('=')) {
            i += 2;
            continue;
        }
        if (!(next.isLetter() || next == QLatin1Char('_'))) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && IsSqlNameChar(sql[end]))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        qsizetype index = 0;
        // Linear, case-insensitive search; the first spelling seen is kept, so "SELECT :a, :A"
        // gives ParamNames ["a"] and two occurrences with index 0.
        while (index < parsed.ParamNames.size() && parsed.ParamNames[index].compare(name, Qt::CaseInsensitive) != 0)
            ++index;
        if (index == parsed.ParamNames.size()) {
            parsed.ParamNames.append(name);
        }
        // Length covers the colon and the name, which is what Rewrite cuts out.
        parsed.Occurrences.append({i, end - i, static_cast<int>(index)});
        i = end;
    }
    return parsed;
}

// ParamIndex is zero-based; the callback chooses the numbering, e.g. returning "$" plus index + 1
// turns "SELECT :a, :A" into "SELECT $1, $1".
QString TParsedSql::Rewrite(const std::function<QString(int paramIndex)>& placeholder) const
{
    QString result;
    result.reserve(Sql.size());
    qsizetype copied = 0;
    for (const TSqlParamOccurrence& occurrence : Occurrences) {
        result += QStringView(Sql).mid(copied, occurrence.Position - copied);
        result += placeholder(occurrence.ParamIndex);
        copied = occurrence.Position + occurrence.Length;
    }
    result += QStringView(Sql).mid(copied);
    return result;
}

}  // namespace quillmar
