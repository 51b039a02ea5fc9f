#include "app/Quillmar.h"

#include "app/CommandLine.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace quillmar {

namespace {

QStringList ProgramParameters()
{
#ifdef Q_OS_WIN
    // Windows passes the command line as one text; it is split by the
    // program's own rules, the first argument being the program path.
    QStringList args = SplitCommandLine(QString::fromWCharArray(GetCommandLineW()));
#else
    QStringList args = QCoreApplication::arguments();
#endif
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

}  // namespace

TQuillmar& TQuillmar::Instance()
{
    if (HasInstance())
        return static_cast<TQuillmar&>(TApp::Instance());
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<TQuillmar> app(new TQuillmar(QCoreApplication::applicationFilePath(), ProgramParameters()));
    app->Initialize();
    return static_cast<TQuillmar&>(RegisterInstance(std::move(app)));
}

}  // namespace quillmar
