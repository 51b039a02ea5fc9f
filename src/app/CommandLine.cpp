/*
 * Splits a raw command line into arguments and reads name=value arguments from the split list.
 * SplitCommandLine works one character at a time, toggling a quoted state. Value and
 * AnyNameContains both take the name as the part of an argument before its first "=".
 */
#include "app/CommandLine.h"

namespace quillmar {

QStringList SplitCommandLine(const QString& commandLine)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool hasArgument = false;
    for (const QChar ch : commandLine) {
        // A quote also marks an argument as present, so `""` yields an empty argument and `x"y z"`
        // yields "xy z".
        if (ch == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            hasArgument = true;
        } else if (ch.unicode() <= u' ' && !inQuotes) {
            if (hasArgument)
                args << current;
            current.clear();
            hasArgument = false;
        } else {
            current += ch;
            hasArgument = true;
        }
    }
    if (hasArgument)
        args << current;
    return args;
}

QString TCommandLineParams::Value(const QString& name) const
{
    for (const QString& param : FParams) {
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        // An argument without "=" never matches. For "Session=a.jif" and then "session=b.jif",
        // Value("session") returns "a.jif".
        if (eq >= 0 && QStringView(param).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return param.mid(eq + 1).trimmed();
    }
    return {};
}

bool TCommandLineParams::AnyNameContains(const QString& text) const
{
    for (const QString& param : FParams) {
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? param : param.left(eq);
        if (name.toLower().contains(text))
            return true;
    }
    return false;
}

}  // namespace quillmar
