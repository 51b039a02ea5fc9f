/*
 * Reads the DEFINE lines of a script into a name-value list and replaces ampersand variable
 * references with those values. Parse matches each line with one anchored pattern, joins the
 * blanks around equals signs, splits the line into command-line words and stores every name=value
 * word. Substitute blanks the same lines and runs the replacement over the rest.
 * FindSubstitutionVariables and ReplaceSubstitutionVariables share the scanner ForEachVariable, so
 * a reference is recognised the same way when listed and when replaced.
 */
#include "ui/DefinedValuesParser.h"

#include "foundation/Exceptions.h"

#include <QRegularExpression>

namespace quillmar::ui {

namespace {

// Built once on first call and reused. The optional group lets a bare "DEFINE" match, which Parse
// then rejects for having under two words, while "DEFINEX" is not a DEFINE line.
const QRegularExpression& DefineLinePattern()
{
    // Only a line that starts with DEFINE is one: the word inside a literal
    // or a comment further along is not.
    static const QRegularExpression pattern(QStringLiteral("^\\s*DEFINE(\\s.*)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString LineError(int lineNumber, const QString& line, const QString& what)
{
    // Line numbers count from 1, and the line is shown trimmed.
    return QStringLiteral("Line %1 of the script (%2): %3").arg(lineNumber).arg(line.trimmed(), what);
}

// The words of a text split as a command line is: blanks and control
// characters separate words, double quotes group a word and are removed.
QStringList CommandLineWords(const QString& text, int lineNumber)
{
    // inWord marks that a word has begun; an empty word is never appended. Example: DEFINE x="a b"
    // gives the words DEFINE and x=a b, with the space kept.
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c.isSpace() || c.category() == QChar::Other_Control)) {
            if (inWord && !word.isEmpty())
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word.append(c);
            inWord = true;
        }
    }
    // An odd number of quotes leaves quoted set at the end of the text.
    if (quoted)
        throw Exception(LineError(lineNumber, text, QStringLiteral("a double quote is not closed.")));
    if (inWord && !word.isEmpty())
        words.append(word);
    return words;
}

// Only spaces, not tabs, are removed, so "name = value" becomes the single word "name=value"
// before splitting.
QString JoinEquals(QString text)
{
    static const QRegularExpression blanksAroundEquals(QStringLiteral("[ ]*=[ ]*"));
    return text.replace(blanksAroundEquals, QStringLiteral("="));
}

bool IsVariableNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Calls `visit(position, length, name)` for every variable reference; as
// in the scripts of the Oracle tools, inside literals too.
template <typename Visit>
void ForEachVariable(const QString& script, bool singleAmpersands, Visit visit)
{
    qsizetype pos = 0;
    while (pos < script.size()) {
        if (script[pos] != QLatin1Char('&')) {
            ++pos;
            continue;
        }
        // Example: in "&&&x" the first two ampersands have no name and are skipped, then "&x" is
        // read as a single-ampersand reference. For "&&abc;" the visited length 5 covers the
        // ampersands and name, and ";" stays.
        const qsizetype ampersands = (pos + 1 < script.size() && script[pos + 1] == QLatin1Char('&')) ? 2 : 1;
        qsizetype end = pos + ampersands;
        while (end < script.size() && IsVariableNameChar(script[end]))
            ++end;
        const qsizetype nameLength = end - pos - ampersands;
        // A single-ampersand reference is not visited unless asked for, but the scan still moves
        // past its name.
        if (nameLength > 0 && (ampersands == 2 || singleAmpersands))
            visit(pos, end - pos, script.mid(pos + ampersands, nameLength));
        // Without a name only the ampersands are passed, so "&& x" is no reference.
        pos = nameLength > 0 ? end : pos + ampersands;
    }
}

}  // namespace

// The list is cleared first, so after a raise it holds only values from lines before the failing
// one. Example: "DEFINE a = 1 b=2" stores a=1 and b=2.
void TDefinedValuesParser::Parse(const QString& script)
{
    FDefinedValues.Clear();
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (!DefineLinePattern().match(line).hasMatch())
            continue;
        const QStringList words = CommandLineWords(JoinEquals(line.trimmed()), i + 1);
        if (words.size() < 2)
            throw Exception(LineError(i + 1, line, QStringLiteral("DEFINE needs a name and a value: DEFINE name = value.")));
        for (const QString& word : words.mid(1)) {
            const qsizetype equals = word.indexOf(QLatin1Char('='));
            // equals <= 0 covers a word without "=" (-1) and an empty name (0); the message names
            // the whole word or its part before "=".
            if (equals <= 0 || equals == word.size() - 1)
                throw Exception(LineError(i + 1, line, QStringLiteral("\"%1\" has no value: write DEFINE name = value.")
                                                           .arg(equals < 0 ? word : word.left(equals))));
            FDefinedValues.SetValue(word.left(equals), word.mid(equals + 1));
        }
    }
}

// Lines are blanked even when nothing was defined; only double-ampersand references are replaced
// here.
QString TDefinedValuesParser::Substitute(const QString& script) const
{
    QStringList lines = script.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (DefineLinePattern().match(line).hasMatch())
            line.clear();
    const QString withoutDefines = lines.join(QLatin1Char('\n'));
    if (FDefinedValues.IsEmpty())
        return withoutDefines;
    return ReplaceSubstitutionVariables(withoutDefines, FDefinedValues, false);
}

// Each name keeps the case of its first use; a later one differing only in case is not added.
QStringList FindSubstitutionVariables(const QString& script, bool singleAmpersands)
{
    QStringList names;
    ForEachVariable(script, singleAmpersands, [&](qsizetype, qsizetype, const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    });
    return names;
}

// copied marks how far the script has been copied. A reference without a value stays, as its text
// goes out with the next gap or the tail: "x=&&a+&&b" with only a=1 gives "x=1+&&b".
QString ReplaceSubstitutionVariables(const QString& script, const TNameValueList& values, bool singleAmpersands)
{
    QString result;
    qsizetype copied = 0;
    ForEachVariable(script, singleAmpersands, [&](qsizetype pos, qsizetype length, const QString& name) {
        const std::optional<QString> value = values.Find(name);
        if (!value)
            return;
        result += script.mid(copied, pos - copied) + *value;
        copied = pos + length;
    });
    return result + script.mid(copied);
}

}  // namespace quillmar::ui
