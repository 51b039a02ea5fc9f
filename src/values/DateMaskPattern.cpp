/*
 * Builds the anchored regular expression that a native date mask stands for. Tokenize cuts the
 * mask into tokens, each carrying a regex fragment. BuildMaskPattern then joins the fragments in
 * order. The only change it makes while joining is to a numeric month or day whose neighbour is
 * also a numeric date part, which gets a fixed two-digit pattern instead.
 */
#include "values/DateMaskPattern.h"

#include "values/DatePatterns.h"

#include <vector>

namespace quillmar {

namespace {

enum class TTokenKind { Year4, Year2, Month, Day, Other };

struct TToken {
    TTokenKind Kind;
    QString Pattern;
};

bool IsDateToken(const TToken* token)
{
    // A missing neighbour, at either end of the mask, counts as no date part.
    return token && token->Kind != TTokenKind::Other;
}

// Splits the mask into tokens, longest token first where two share a start
// ("hh24" before "hh", "mon" before "mm").
std::vector<TToken> Tokenize(const QString& mask)
{
    struct TWord {
        QLatin1String Text;
        TTokenKind Kind;
        QLatin1String Pattern;
    };
    // Order matters: the first word that the rest of the mask starts with wins, so "yyyy" must
    // stay above "yy" and "hh24" above "hh". "mon" is a month word, but its kind is Other, so it
    // never makes a neighbour packed.
    static const TWord words[] = {
        {QLatin1String("yyyy"), TTokenKind::Year4, YEAR_4_REG},
        {QLatin1String("yy"), TTokenKind::Year2, YEAR_2_REG},
        {QLatin1String("mon"), TTokenKind::Other, MONTH_W_REG},
        {QLatin1String("mm"), TTokenKind::Month, MONTH_D_REG},
        {QLatin1String("mi"), TTokenKind::Other, MINUTE_REG},
        {QLatin1String("dd"), TTokenKind::Day, DAY_REG},
        {QLatin1String("dy"), TTokenKind::Other, QLatin1String(R"(\w{3})")},
        {QLatin1String("hh24"), TTokenKind::Other, HOUR_REG},
        {QLatin1String("hh"), TTokenKind::Other, HOUR_REG},
        {QLatin1String("ss"), TTokenKind::Other, SECOND_REG},
        {QLatin1String("AM"), TTokenKind::Other, QLatin1String(R"(([^\d\s]*))")},
        {QLatin1String("UTC"), TTokenKind::Other, QLatin1String("(UTC)")},
        {QLatin1String("GMT"), TTokenKind::Other, QLatin1String("(GMT)")},
    };
    // TZR reads a zone offset. It is an optional sign, the hour pattern, an optional colon, and
    // the minute pattern followed by '?'.
    const QString tzr = QLatin1String("[+|-]?") + HOUR_REG + QLatin1String(":?") + MINUTE_REG + QLatin1Char('?');

    std::vector<TToken> tokens;
    qsizetype i = 0;
    while (i < mask.size()) {
        const QStringView rest = QStringView(mask).mid(i);
        if (rest.startsWith(QLatin1String("TZR"))) {
            tokens.push_back({TTokenKind::Other, tzr});
            i += 3;
            continue;
        }
        // A run of f's becomes one group of exactly that many digits. For example, "fff" gives
        // (\d{3}) and a single "f" gives (\d).
        if (rest.front() == QLatin1Char('f')) {
            qsizetype run = 0;
            while (run < rest.size() && rest[run] == QLatin1Char('f'))
                ++run;
            tokens.push_back({TTokenKind::Other, run == 1 ? QStringLiteral(R"((\d))")
                                                         : QStringLiteral(R"((\d{%1}))").arg(run)});
            i += run;
            continue;
        }
        bool matched = false;
        for (const TWord& word : words) {
            if (rest.startsWith(word.Text)) {
                tokens.push_back({word.Kind, QString(word.Pattern)});
                i += word.Text.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        // A space becomes \s+, so any run of whitespace fits. A '.' is escaped. Any other
        // character goes in as it stands, so '-', '/' and ':' match themselves.
        const QChar c = rest.front();
        if (c == QLatin1Char(' '))
            tokens.push_back({TTokenKind::Other, QStringLiteral(R"(\s+)")});
        else if (c == QLatin1Char('.'))
            tokens.push_back({TTokenKind::Other, QStringLiteral(R"(\.)")});
        else
            tokens.push_back({TTokenKind::Other, QString(c)});
        ++i;
    }
    return tokens;
}

}  // namespace

QString BuildMaskPattern(const QString& mask)
{
    const std::vector<TToken> tokens = Tokenize(mask);
    QString pattern = QStringLiteral("^");
    for (size_t i = 0; i < tokens.size(); ++i) {
        const TToken& token = tokens[i];
        // A month or day written flush against another date part
        // ("yyyymmdd") has no separator to end it, so it takes two digits.
        const bool packed = IsDateToken(i > 0 ? &tokens[i - 1] : nullptr)
                            || IsDateToken(i + 1 < tokens.size() ? &tokens[i + 1] : nullptr);
        if (token.Kind == TTokenKind::Month)
            pattern += packed ? QString(MONTH_D_2_REG) : token.Pattern;
        else if (token.Kind == TTokenKind::Day)
            pattern += packed ? QString(DAY_2_REG) : token.Pattern;
        else
            pattern += token.Pattern;
    }
    // The anchors at both ends make the whole value fit the mask, not just a part of it.
    return pattern + QLatin1Char('$');
}

}  // namespace quillmar
