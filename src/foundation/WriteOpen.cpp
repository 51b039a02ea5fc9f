/*
 * Opens a QFile for writing and refuses a symbolic link at its path. It returns an error text, or
 * the empty text on success. Both platforms first check the path with QFileInfo, and on Windows
 * QFile then opens the file as usual. Elsewhere the file is opened with POSIX open and O_NOFOLLOW,
 * with Qt's Append, Truncate and NewOnly flags translated. The descriptor is then handed to QFile,
 * which owns it from then on.
 */
#include "foundation/WriteOpen.h"

#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quillmar {

namespace {

QString LinkRefusal(const QString& path)
{
    return QStringLiteral("\"%1\" is a symbolic link; it is not written through").arg(path);
}

}  // namespace

QString OpenForWritingWithoutLink(QFile& file, QIODevice::OpenMode mode)
{
    const QString path = file.fileName();
    if (QFileInfo(path).isSymLink())
        return LinkRefusal(path);
#ifdef Q_OS_WIN
    if (!file.open(mode))
        return file.errorString();
    return {};
#else
    // O_NOFOLLOW closes the gap between the check above and the open.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (mode.testFlag(QIODevice::Append))
        flags |= O_APPEND;
    if (mode.testFlag(QIODevice::Truncate))
        flags |= O_TRUNC;
    if (mode.testFlag(QIODevice::NewOnly))
        flags |= O_EXCL;
    // A new file gets mode 0666, narrowed by the process umask.
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        const int error = errno;
        // ELOOP is what open reports when O_NOFOLLOW meets a link, so it gets the same message as
        // the earlier check.
        return error == ELOOP ? LinkRefusal(path) : QString::fromLocal8Bit(std::strerror(error));
    }
    // When QFile fails to take the descriptor, it is closed here so it does not stay open.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return {};
#endif
}

}  // namespace quillmar
