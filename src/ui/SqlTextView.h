#pragma once

#include "ui/QsciHeaders.h"

namespace quillmar::ui {

// Read-only SQL text with the highlighting of a database kind.
class TSqlTextView : public QsciScintilla {
public:
    TSqlTextView(const QString& dbType, QWidget* parent = nullptr);
};

}  // namespace quillmar::ui
