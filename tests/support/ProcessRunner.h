#pragma once

#include "support/TempDir.h"

#include <QProcess>
#include <QStringList>

#include <memory>

namespace quillmar::test {

struct TProcessResult {
    int ExitCode = -1;  // -1 when the program crashed or hung
    QString StandardOutput;
    QString StandardError;
};

// Runs a program of the system (crontab, useradd, sh ...) with `input` on its
// standard input, waiting at most 30 s for it.
TProcessResult RunProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {});

// Runs the real quillmar program without a display, with `home` as its HOME and
// XDG folders and as its working folder, so nothing it writes reaches the
// user's folders and the test can look at what it left.
TProcessResult RunQuillmar(const TempDir& home, const QStringList& args);

// Starts the program the same way and returns at once, for tests that act
// while it runs.
std::unique_ptr<QProcess> StartQuillmar(const TempDir& home, const QStringList& args);

}  // namespace quillmar::test
