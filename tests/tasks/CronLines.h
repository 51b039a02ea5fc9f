#pragma once

#include <QString>
#include <QStringList>

namespace quillmar::test {

// The lines of a crontab text that cron would run: neither blank nor comments.
inline QStringList CronLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char('#')))
            lines << line;
    return lines;
}

}  // namespace quillmar::test
