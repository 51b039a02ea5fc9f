#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace quillmar::test {

// Acts on the next modal window that opens (a dialog's exec, a message
// box), from inside its event loop, so a test can drive a window that
// blocks the call that opened it. The modal window open when the watcher
// starts is not the next one.
class TModalWatcher {
public:
    explicit TModalWatcher(std::function<void(QWidget&)> act);
    bool Acted() const { return FActed; }

private:
    void Check();

    std::function<void(QWidget&)> FAct;
    QPointer<QWidget> FIgnored;
    QTimer FTimer;
    bool FActed = false;
};

// Text of the message box, which is then closed.
QString TakeMessageBoxText(QWidget& modal);

}  // namespace quillmar::test

namespace quillmar::test {

// Runs the event loop until the condition holds; false when it still does
// not after a generous safety limit (a hung window, not a timing check).
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace quillmar::test
