/*
 * Start-up for the build without the desktop program: always a plain Qt application, and no window
 * runner.
 */
#include "Startup.h"

namespace quillmar {

std::unique_ptr<QCoreApplication> CreateQtApplication(int& argc, char** argv)
{
    return std::make_unique<QCoreApplication>(argc, argv);
}

void InstallWindowRunner(TApp& app)
{
    Q_UNUSED(app);
}

}  // namespace quillmar
