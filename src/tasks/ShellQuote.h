#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

// The text as one word of a POSIX shell: inside single quotes, where nothing
// is special, with each single quote written as '\''. Whatever the text
// holds, the shell reads it back unchanged and runs nothing from it.
QString ShellQuote(const QString& text);

// Each word quoted, joined with blanks.
QString ShellQuoteAll(const QStringList& words);

}  // namespace quillmar
