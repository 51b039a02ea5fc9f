/*
 * Prefixes each log line with a bracketed time stamp and passes it to TConsole::PrintLine.
 */
#include "foundation/ConsoleLogAppender.h"

#include "foundation/Console.h"

namespace quillmar {

void TConsoleLogAppender::Append(const QString& line)
{
    TConsole::PrintLine(QLatin1Char('[') + LogTimeStamp() + QStringLiteral("] ") + line);
}

}  // namespace quillmar
