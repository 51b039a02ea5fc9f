/*
 * Handles values written as shell dates, ISODate("..."): UnwrapIsoDate extracts the quoted text
 * and ReadsAsShellDate decides whether a value is read that way.
 */
#include "values/ShellDate.h"

#include <QRegularExpression>

namespace quillmar {

QString UnwrapIsoDate(const QString& value)
{
    static const QRegularExpression shell(QStringLiteral(R"re(ISODate\(\s*"([^"]*)"\s*\))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = shell.match(value);
    // The match is not anchored, so text around the wrapper is dropped and only the quoted part
    // comes back.
    return match.hasMatch() ? match.captured(1) : value;
}

bool ReadsAsShellDate(const QString& value, const QString& mask)
{
    // The mask test is case-sensitive, while the value prefix test ignores case.
    return mask.contains(QLatin1String("ISODate")) || value.startsWith(QLatin1String("ISODate"), Qt::CaseInsensitive);
}

}  // namespace quillmar
