/*
 * Checks used when building column DEFAULT clauses: whether text is a plain decimal number, and
 * which listed keyword, if any, it names.
 */
#include "schema/DefaultValueText.h"

#include <QRegularExpression>

namespace quillmar {

bool IsNumberLiteral(const QString& text)
{
    // 1., .5 and -3e10 match; a lone point, 1e and any blank do not.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

QString MatchingKeyword(const QString& text, const QStringList& keywords)
{
    const QString trimmed = text.trimmed();
    for (const QString& keyword : keywords) {
        if (trimmed.compare(keyword, Qt::CaseInsensitive) == 0)
            return keyword;
    }
    return {};
}

}  // namespace quillmar
