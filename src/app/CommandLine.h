#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

// Splits a whole command line into arguments: any character up to and
// including the blank separates; a double quote opens or closes a stretch
// in which blanks do not separate, and the quotes themselves are dropped.
// Windows hands programs the command line as one text; elsewhere the shell
// has already split it.
QStringList SplitCommandLine(const QString& commandLine);

// The name=value arguments of an unattended run. Names match without
// regard to case and the first argument of a name wins.
class TCommandLineParams {
public:
    explicit TCommandLineParams(QStringList params) : FParams(std::move(params)) {}

    const QStringList& All() const { return FParams; }
    bool IsEmpty() const { return FParams.isEmpty(); }

    // The text after the first "=", trimmed; empty when the name is absent.
    QString Value(const QString& name) const;
    // Whether the name part of any argument, in lower case, contains the text.
    bool AnyNameContains(const QString& text) const;

private:
    QStringList FParams;
};

}  // namespace quillmar
