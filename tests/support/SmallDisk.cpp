/*
 * Mounts a size-limited tmpfs on a folder for the object's lifetime and can fill it down to a
 * chosen free space. A failed mount stores its reason in FProblem, which makes Mounted false, so
 * the destructor does not unmount.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace quillmar::test {

TSmallDisk::TSmallDisk(const QString& folder, int kilobytes) : FFolder(folder)
{
    QDir().mkpath(folder);
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        FProblem = QStringLiteral("a small tmpfs cannot be mounted here (%1)")
                       .arg(QString::fromUtf8(std::strerror(errno)));
}

TSmallDisk::~TSmallDisk()
{
    if (Mounted())
        ::umount2(QFile::encodeName(FFolder).constData(), MNT_DETACH);
}

void TSmallDisk::Fill(qint64 freeBytes) const
{
    QFile filler(FFolder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // Unbuffered 4 KiB writes run until one comes up short; the file is then cut by freeBytes, but
    // never below 0.
    while (filler.write(block) == block.size()) {
    }
    filler.resize(std::max<qint64>(0, filler.size() - freeBytes));
}

}  // namespace quillmar::test
