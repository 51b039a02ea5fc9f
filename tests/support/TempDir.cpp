/*
 * Wraps a QTemporaryDir that is removed with the object and throws when it cannot be created.
 * WriteFile creates parent folders for names that contain slashes and throws on a failed or short
 * write. ReadFile returns empty bytes when the file is missing.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace quillmar::test {

TempDir::TempDir()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempDir::WriteFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = FilePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write fixture file " + path.toStdString());
    return path;
}

QByteArray TempDir::ReadFile(const QString& name) const
{
    QFile file(FilePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

}  // namespace quillmar::test
