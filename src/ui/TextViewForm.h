#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace quillmar {
class TDbValue;
}

namespace quillmar::ui {

// The "Text" window: the whole of a long text cell, or a bytes cell as
// hexadecimal text, read-only.
class TTextViewForm : public QWidget {
public:
    explicit TTextViewForm(QWidget* parent = nullptr);

    void ShowValue(const TDbValue& value);
    QString Text() const;

private:
    QPlainTextEdit* FText;  // owned by the window
};

// Whether a cell of that value opens the "Text" window: long text or bytes.
bool OpensTextWindow(const TDbValue& value);

}  // namespace quillmar::ui
