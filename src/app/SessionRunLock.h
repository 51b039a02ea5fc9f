#pragma once

#include <QLockFile>
#include <QString>

namespace quillmar {

// An exclusive claim on running one session file, held from construction
// to destruction: two runs of one folder session at once would both import
// every file. The claim is a lock file in the data folder named after the
// session's path; a claim left by a process that has ended is taken over.
class TSessionRunLock {
public:
    explicit TSessionRunLock(const QString& sessionPath);

    bool IsHeld() const { return FLock.isLocked(); }
    // Why the claim could not be taken; empty while it is held.
    const QString& Problem() const { return FProblem; }

private:
    QLockFile FLock;
    QString FProblem;
};

// The lock file's name inside the data folder for a session path.
QString SessionRunLockName(const QString& sessionPath);

}  // namespace quillmar
