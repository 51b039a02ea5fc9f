#pragma once

#include <QCoreApplication>

#include <memory>

namespace quillmar {

class TApp;

// The start-up pieces that differ between the build with the desktop
// program and the one without; CMake picks one source.

// The Qt application of the run: a windowing one when the window mode can
// open a window, a plain one otherwise (unattended runs need no display).
std::unique_ptr<QCoreApplication> CreateQtApplication(int& argc, char** argv);
// Lets window mode open the main window (the build without the desktop
// program installs nothing and prints the usage instead).
void InstallWindowRunner(TApp& app);

}  // namespace quillmar
