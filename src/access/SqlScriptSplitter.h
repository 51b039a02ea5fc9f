#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

// Splits a script into statements, without their terminators.
// A statement ends at ";" or at a line holding only "/". Blocks of procedural
// code (DECLARE, BEGIN, CREATE ... PROCEDURE, FUNCTION, PACKAGE, TYPE BODY)
// hold semicolons of their own and end only at a "/" line or the end of the
// text, keeping their final "END;"; a body given as a quoted or
// dollar-quoted text ends at the next ";" like any statement. A trigger
// ends at the ";" after the END that closes its BEGIN (keeping it), or at
// the first ";" when it has no BEGIN.
// Semicolons inside literals, quoted names, comments and dollar-quoted
// bodies do not count. Statements holding only blanks and comments are
// dropped.
QStringList SplitSqlScript(const QString& script);

}  // namespace quillmar
