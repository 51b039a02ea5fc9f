/*
 * Sets up a read-only, word-wrapping Scintilla editor whose lexer, owned by the view, highlights
 * SQL for the given database kind.
 */
#include "ui/SqlTextView.h"

#include "ui/SqlLexer.h"

namespace quillmar::ui {

TSqlTextView::TSqlTextView(const QString& dbType, QWidget* parent) : QsciScintilla(parent)
{
    setLexer(new TSqlLexer(dbType, this));
    setReadOnly(true);
    setWrapMode(QsciScintilla::WrapWord);
}

}  // namespace quillmar::ui
