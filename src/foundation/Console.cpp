/*
 * Writes to standard error only when it is a terminal. progressLine remembers the text on screen,
 * so PrintLine can redraw it under each printed line, and EndProgress clears it.
 */
#include "foundation/Console.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#define QUILLMAR_ISATTY _isatty
#define QUILLMAR_FILENO _fileno
#else
#include <unistd.h>
#define QUILLMAR_ISATTY isatty
#define QUILLMAR_FILENO fileno
#endif

namespace quillmar {

namespace {

QString progressLine;  // the progress text on screen, empty when none

void Write(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Carriage return and erase-to-end-of-line: the line is drawn anew.
const QString ClearLine = QStringLiteral("\r\x1b[K");

}  // namespace

bool TConsole::IsTerminal()
{
    // Tested once and cached for the rest of the process.
    static const bool terminal = QUILLMAR_ISATTY(QUILLMAR_FILENO(stderr)) != 0;
    return terminal;
}

void TConsole::PrintLine(const QString& line)
{
    if (!IsTerminal())
        return;
    // The progress line is erased, the log line printed, and the progress text rewritten after the
    // newline.
    Write(ClearLine + line + QLatin1Char('\n') + progressLine);
}

void TConsole::ShowProgress(const QString& text)
{
    if (!IsTerminal())
        return;
    progressLine = text;
    Write(ClearLine + text);
}

void TConsole::EndProgress()
{
    // Without a shown progress line there is nothing to leave behind, so no newline is written.
    if (!IsTerminal() || progressLine.isEmpty())
        return;
    progressLine.clear();
    Write(QStringLiteral("\n"));
}

}  // namespace quillmar
