#pragma once

#include <QStringList>
#include <QTimer>

namespace quillmar::test {

// Closes every message box (and error report) that opens while it lives
// and keeps their texts, in order: the source pages show theirs from the
// reading's results as well as from user actions.
class TSourcePageMessages {
public:
    TSourcePageMessages();
    const QStringList& Texts() const { return FTexts; }
    // The texts so far, forgotten afterwards.
    QStringList Take();

private:
    QTimer FTimer;
    QStringList FTexts;
};

}  // namespace quillmar::test
