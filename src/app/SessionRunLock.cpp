/*
 * Turns a session path into a lock file in the data folder and takes it without waiting. When the
 * lock is not taken, the reason goes into Problem for the caller to log.
 */
#include "app/SessionRunLock.h"

#include "foundation/AppFolders.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace quillmar {

QString SessionRunLockName(const QString& sessionPath)
{
    const QFileInfo info(sessionPath);
    // An existing file uses its canonical path, so different spellings of one path share one lock.
    // A missing file falls back to its absolute path.
    const QString path = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    // The SHA-1 hex digest gives a fixed 40-character name that is valid as a file name whatever
    // characters the path contains.
    return QStringLiteral("run-")
           + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex())
           + QStringLiteral(".lock");
}

TSessionRunLock::TSessionRunLock(const QString& sessionPath) : FLock(DataFolder() + SessionRunLockName(sessionPath))
{
    // Never stale by age: a long run keeps its claim while its process lives.
    FLock.setStaleLockTime(0);
    // A timeout of 0 means one attempt with no waiting: a second run gives up at once instead of
    // queuing.
    if (FLock.tryLock(0))
        return;
    // LockFailedError means another process holds the lock. Any other error means the lock file
    // could not be created, for example in a folder that cannot be written.
    if (FLock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        // When the information cannot be read, pid stays 0 and the message shows process 0.
        FLock.getLockInfo(&pid, &host, &application);
        FProblem = QStringLiteral("The session \"%1\" is already running (process %2); this run does not start.")
                       .arg(sessionPath)
                       .arg(pid);
    } else {
        FProblem = QStringLiteral("The session \"%1\" cannot be claimed for this run: the lock file \"%2\" cannot "
                                  "be written.")
                       .arg(sessionPath, FLock.fileName());
    }
}

}  // namespace quillmar
