#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace quillmar::test {

// A temporary folder that disappears with the test, with helpers to put
// small fixture files into it.
class TempDir {
public:
    TempDir();

    QString Path() const { return FDir.path(); }
    QString FilePath(const QString& name) const { return FDir.filePath(name); }

    // Writes the bytes to a file of that name and returns its full path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    QByteArray ReadFile(const QString& name) const;

private:
    QTemporaryDir FDir;
};

}  // namespace quillmar::test
