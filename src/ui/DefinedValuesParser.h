#pragma once

#include "foundation/NameValueList.h"

#include <QString>
#include <QStringList>

namespace quillmar::ui {

// The DEFINE lines of a script ("DEFINE name = value") and the "&&name"
// references they answer. Names compare without regard to case.
class TDefinedValuesParser {
public:
    // Reads the DEFINE lines of the script. Raises quillmar::Exception
    // naming the line for a DEFINE without a value or with an unclosed quote.
    void Parse(const QString& script);

    const TNameValueList& DefinedValues() const { return FDefinedValues; }

    // The script without its DEFINE lines (left empty, so line numbers stay)
    // and with each "&&name" of a defined name replaced by its value; a
    // longer name that merely starts with a defined one is left alone.
    QString Substitute(const QString& script) const;

private:
    TNameValueList FDefinedValues;
};

// The substitution variables still in the script, in order of first use,
// each once: "&&name", and "&name" where the kind's scripts substitute
// ampersands. As in the scripts of the Oracle tools, literals count too.
QStringList FindSubstitutionVariables(const QString& script, bool singleAmpersands);

// The script with every "&&name" (and "&name" with singleAmpersands) of
// those names replaced by the given values (names without regard to case).
QString ReplaceSubstitutionVariables(const QString& script, const TNameValueList& values, bool singleAmpersands);

}  // namespace quillmar::ui
