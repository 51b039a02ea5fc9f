#include "Startup.h"
#include "app/Quillmar.h"
#include "app/Usage.h"
#include "foundation/Exceptions.h"

#include <QCoreApplication>

#include <cstdio>


namespace {

// --help and --version answer on standard output and start nothing else.
bool AnswerInformationRequest(int argc, char** argv)
{
    if (argc != 2)
        return false;
    const QByteArray arg(argv[1]);
    if (arg == "--help" || arg == "-h") {
        std::fputs(quillmar::UsageText().toLocal8Bit().constData(), stdout);
        return true;
    }
    if (arg == "--version") {
        std::printf("quillmar %s\n", QUILLMAR_VERSION);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (AnswerInformationRequest(argc, argv))
        return 0;

    // An unattended run needs no display; the window mode gets a windowing
    // application when there is one.
    const std::unique_ptr<QCoreApplication> qtApp = quillmar::CreateQtApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Karsett"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmar"));

    int exitCode = 0;
    try {
        quillmar::TQuillmar& app = quillmar::TQuillmar::Instance();
        quillmar::InstallWindowRunner(app);
        exitCode = app.Run();
    } catch (const quillmar::EAbort&) {
        exitCode = 1;  // a second instance: nothing to report
    } catch (const quillmar::Exception& e) {
        // Start-up failed before any log could be opened.
        std::fprintf(stderr, "quillmar: %s\n", e.what());
        exitCode = 1;
    }
    quillmar::TApp::FreeInstance();
    return exitCode;
}
