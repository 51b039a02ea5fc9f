#pragma once

#include <QString>

namespace quillmar::test {

// A small tmpfs mounted on a new folder for as long as the object lives,
// for tests of a full disk. Mounting needs root; where it is not allowed,
// Mounted() is false and Problem() says why.
class TSmallDisk {
public:
    TSmallDisk(const QString& folder, int kilobytes);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return FProblem.isEmpty(); }
    const QString& Problem() const { return FProblem; }
    const QString& Folder() const { return FFolder; }

    // Fills the disk with a file until no more than freeBytes are left.
    void Fill(qint64 freeBytes = 0) const;

private:
    QString FFolder;
    QString FProblem;
};

}  // namespace quillmar::test
