/*
 * Cuts a script into statements in one left-to-right pass. TScriptSplitter skips literals and
 * comments with the shared scanner and, at each ";" or "/" line, decides whether the statement
 * that began at FStart ends there: BlockKindOf classifies the text so far, and for triggers the
 * BEGIN/CASE/END depth kept by ReadWord decides. EndStatement stores the trimmed statement and
 * resets the per-statement state; a final call collects whatever follows the last terminator.
 */
#include "access/SqlScriptSplitter.h"

#include "access/SqlTextScan.h"

#include <QRegularExpression>

namespace quillmar {

namespace {

enum class TBlockKind { None, Procedural, Trigger };

// The text without comments, to see how a statement begins and whether
// anything but comments is left.
QString WithoutComments(const QString& sql)
{
    QString result;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = SkipSqlLiteralOrComment(sql, i);
        if (skipped == i) {
            result += sql[i++];
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char('-') || c == QLatin1Char('/'))
            result += QLatin1Char(' ');
        else
            result += QStringView(sql).mid(i, skipped - i);
        i = skipped;
    }
    return result;
}

TBlockKind BlockKindOf(const QString& statementStart)
{
    // BEGIN alone (or BEGIN TRANSACTION ...) starts a transaction, not a block.
    static const QRegularExpression procedural(QStringLiteral(
        R"re(^\s*(DECLARE\b|BEGIN\b(?!\s*(;|$|TRANSACTION\b|WORK\b|DEFERRED\b|IMMEDIATE\b|EXCLUSIVE\b|ISOLATION\b|READ\b))))re"
        R"re(|^\s*CREATE\s+(OR\s+REPLACE\s+)?((NON)?EDITIONABLE\s+)?(PROCEDURE|FUNCTION|PACKAGE|TYPE\s+BODY)\b)re"),
        QRegularExpression::CaseInsensitiveOption);
    // A body given as a string or dollar-quoted text ends at the next ";".
    static const QRegularExpression quotedBody(QStringLiteral(R"(\b(AS|IS)\s*('|\$))"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trigger(QStringLiteral(
        R"(^\s*CREATE\s+(OR\s+REPLACE\s+)?((NON)?EDITIONABLE\s+)?((TEMP|TEMPORARY)\s+)?TRIGGER\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // The text runs from the statement start up to, not including, the current ";", so "BEGIN;"
    // arrives as "BEGIN" and the "$" alternative makes it a transaction, while "BEGIN NULL" is
    // procedural.
    const QString text = WithoutComments(statementStart);
    if (trigger.match(text).hasMatch())
        return TBlockKind::Trigger;
    // quotedBody matches anywhere: "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1 $$" has AS
    // before "$", so it is None and ends at the next ";".
    if (procedural.match(text).hasMatch() && !quotedBody.match(text).hasMatch())
        return TBlockKind::Procedural;
    return TBlockKind::None;
}

bool IsSlashLine(const QString& script, qsizetype pos, qsizetype* lineEnd)
{
    // Takes the whole line around pos; lineEnd receives that line's newline index, or the text
    // size on the last line. A "/" used for division shares its line with other text and fails.
    const qsizetype lineStart = script.lastIndexOf(QLatin1Char('\n'), pos - 1) + 1;
    qsizetype end = script.indexOf(QLatin1Char('\n'), pos);
    if (end < 0)
        end = script.size();
    if (script.mid(lineStart, end - lineStart).trimmed() != QLatin1String("/"))
        return false;
    *lineEnd = end;
    return true;
}

class TScriptSplitter {
public:
    explicit TScriptSplitter(const QString& script) : FScript(script) {}

    QStringList Split()
    {
        qsizetype i = 0;
        while (i < FScript.size()) {
            const qsizetype skipped = SkipSqlLiteralOrComment(FScript, i);
            if (skipped != i) {
                i = skipped;
                continue;
            }
            const QChar c = FScript[i];
            qsizetype lineEnd = 0;
            if (c == QLatin1Char('/') && IsSlashLine(FScript, i, &lineEnd)) {
                // The slash line itself is left out: the statement stops before the "/" and the
                // next one starts at the newline after it.
                EndStatement(i, lineEnd);
                i = lineEnd;
            } else if (c == QLatin1Char(';')) {
                const TSemicolon meaning = SemicolonMeaning(i);
                if (meaning != TSemicolon::Inside)
                    EndStatement(meaning == TSemicolon::EndsAndBelongs ? i + 1 : i, i + 1);
                ++i;
            } else if (c.isLetter() && (i == 0 || !IsSqlNameChar(FScript[i - 1]))) {
                // Only at a word start, so "XEND" or "a_begin" never count; words in literals and
                // comments were already skipped.
                i = ReadWord(i);
            } else {
                ++i;
            }
        }
        // Collects the text after the last terminator, which is where a procedural block with no
        // "/" line ends; blanks alone are dropped by EndStatement.
        EndStatement(FScript.size(), FScript.size());
        return FStatements;
    }

private:
    // Procedural code keeps its final ";" ("END;"), other statements lose it.
    enum class TSemicolon { Inside, Ends, EndsAndBelongs };

    TSemicolon SemicolonMeaning(qsizetype pos) const
    {
        // Reclassifies from the statement start at each ";". Every ";" of a procedural block is
        // Inside, so it ends only at a "/" line or the end of the text.
        switch (BlockKindOf(FScript.mid(FStart, pos - FStart))) {
        case TBlockKind::Procedural:
            return TSemicolon::Inside;
        case TBlockKind::Trigger:
            // Example: "CREATE TRIGGER t ... BEGIN SET NEW.a = 1; END;" has depth 1 at the first
            // ";" (Inside) and 0 after END, so the second ";" ends it and is kept. A ";" in a
            // DECLARE section before BEGIN is also Inside.
            if (FDepth > 0 || (FSawDeclare && !FSawBegin))
                return TSemicolon::Inside;
            // Without BEGIN, as in "... EXECUTE FUNCTION f();", the first ";" ends the trigger and
            // is dropped.
            return FSawBegin ? TSemicolon::EndsAndBelongs : TSemicolon::Ends;
        case TBlockKind::None:
            break;
        }
        return TSemicolon::Ends;
    }

    // Keeps the BEGIN / CASE ... END nesting that tells where a trigger
    // body closes; END IF and END LOOP close nothing counted here.
    qsizetype ReadWord(qsizetype pos)
    {
        qsizetype end = pos;
        while (end < FScript.size() && IsSqlNameChar(FScript[end]))
            ++end;
        const QString word = FScript.mid(pos, end - pos).toUpper();
        FSawDeclare = FSawDeclare || word == QLatin1String("DECLARE");
        // CASE is counted so that the END of a CASE expression closes the CASE and not the
        // enclosing BEGIN.
        if (word == QLatin1String("BEGIN") || word == QLatin1String("CASE")) {
            FSawBegin = FSawBegin || word == QLatin1String("BEGIN");
            ++FDepth;
        } else if (word == QLatin1String("END") && FDepth > 0) {
            static const QRegularExpression closesOther(QStringLiteral(R"(^\s+(IF|LOOP)\b)"),
                                                        QRegularExpression::CaseInsensitiveOption);
            // Looks at the ten characters after END: "END IF" and "END LOOP" keep the depth,
            // "END;" lowers it. An END at depth 0 is ignored, so the depth never goes negative.
            if (!closesOther.match(FScript.mid(end, 10)).hasMatch())
                --FDepth;
        }
        return end;
    }

    void EndStatement(qsizetype terminator, qsizetype next)
    {
        // terminator is where this statement's text stops, next where the following one starts;
        // they differ for a "/" line and for a dropped ";".
        const QString statement = FScript.mid(FStart, terminator - FStart).trimmed();
        // A run of only comments, such as a trailing "-- done", is not a statement.
        if (!WithoutComments(statement).trimmed().isEmpty())
            FStatements.append(statement);
        FStart = next;
        // Depth and the BEGIN and DECLARE flags describe one statement, so they start over for the
        // next.
        FDepth = 0;
        FSawBegin = false;
        FSawDeclare = false;
    }

    // Refers to the caller's text, so the splitter must not outlive it; SplitSqlScript keeps it as
    // a temporary.
    const QString& FScript;
    QStringList FStatements;
    qsizetype FStart = 0;
    int FDepth = 0;
    bool FSawBegin = false;
    bool FSawDeclare = false;
};

}  // namespace

QStringList SplitSqlScript(const QString& script)
{
    return TScriptSplitter(script).Split();
}

}  // namespace quillmar
