/*
 * Builds and writes the launcher that starts this program on a session file, and checks the
 * options that describe it. CreateFile composes LauncherLine, wraps it in LauncherText and hands
 * it to WriteLauncherFile. TLogonBatchOptions first stores its connection settings in the session
 * file and then calls the base, so the session file is written before the launcher. Check is meant
 * to run before CreateFile, which checks nothing itself.
 */
#include "tasks/BatchOptions.h"

#include "connection/LogonOption.h"
#include "foundation/Exceptions.h"
#include "tasks/ShellQuote.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>

namespace quillmar {

namespace {

// Only the percent sign is doubled: 50% becomes "50%%", which cmd reads back as 50%.
QString BatQuote(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The message carries the action, the native path and QFile's error text.
[[noreturn]] void RaiseFileError(const char* action, const QFile& file)
{
    throw EInOutError(QStringLiteral("Cannot %1 file \"%2\". %3")
                          .arg(QLatin1String(action), QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

}  // namespace

TLauncherKind NativeLauncherKind()
{
#ifdef Q_OS_WIN
    return TLauncherKind::Bat;
#else
    return TLauncherKind::Sh;
#endif
}

QString LauncherLine(TLauncherKind kind, const QString& program, const QString& keyWord, const QString& sessionFile,
                     const QString& logFile)
{
    // Both quote functions share one signature, so one pointer picks the form for all three paths;
    // the key word is written unquoted.
    const auto quote = kind == TLauncherKind::Bat ? BatQuote : ShellQuote;
    return quote(program) + QStringLiteral("  ") + keyWord + QLatin1Char('=') + quote(sessionFile)
           + QStringLiteral(" logfile=") + quote(logFile);
}

QString LauncherText(TLauncherKind kind, const QString& line)
{
    // A batch file gets no header line, only its command ended by CR LF.
    if (kind == TLauncherKind::Bat)
        return line + QStringLiteral("\r\n");
    return QStringLiteral("#!/bin/sh\n") + line + QLatin1Char('\n');
}

void WriteLauncherFile(TLauncherKind kind, const QString& text, const QString& fileName)
{
    QFile file(fileName);
    // Truncate so that a shorter launcher leaves nothing of an older, longer file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        RaiseFileError("create", file);
    // QStringConverter::System is the local 8-bit encoding, and the encoder writes no byte-order
    // mark unless asked to.
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(text);
    // A short write counts as failure, as does a negative result.
    if (file.write(bytes) != bytes.size())
        RaiseFileError("write", file);
    file.close();
    // Execute bits follow the read bits: the owner always gets one, group and others only where
    // they can read, so rw-r----- becomes rwxr-x---.
    if (kind == TLauncherKind::Sh) {
        QFileDevice::Permissions permissions = file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser;
        if (permissions & QFileDevice::ReadGroup)
            permissions |= QFileDevice::ExeGroup;
        if (permissions & QFileDevice::ReadOther)
            permissions |= QFileDevice::ExeOther;
        if (!file.setPermissions(permissions))
            RaiseFileError("set the run bit of", file);
    }
}

QString MaskPassword(const QString& connectionText)
{
    // Only the first, case-sensitive match is masked: user=a password="x y" db=b becomes user=a
    // password="******" db=b. Without a closing quote, everything after the marker is dropped.
    static const QString marker = QStringLiteral("password=\"");
    const qsizetype start = connectionText.indexOf(marker);
    if (start < 0)
        return connectionText;
    const qsizetype valueStart = start + marker.size();
    const qsizetype closing = connectionText.indexOf(QLatin1Char('"'), valueStart);
    const QString rest = closing < 0 ? QString() : connectionText.mid(closing + 1);
    return connectionText.left(start) + QStringLiteral("password=\"******\"") + rest;
}

bool TBatchOptions::Check()
{
    // The order decides the message: when several names are empty, the session file is reported
    // first.
    if (SessionFile.isEmpty())
        ErrorMessage = QStringLiteral("Please enter sessoin file name.");
    else if (LogFile.isEmpty())
        ErrorMessage = QStringLiteral("Please enter log file name.");
    else if (BatchFile.isEmpty())
        ErrorMessage = QStringLiteral("Please enter batch file name.");
    else
        return true;
    return false;
}

void TBatchOptions::CreateFile()
{
    WriteLauncherFile(LauncherKind,
                      LauncherText(LauncherKind, LauncherLine(LauncherKind, LauncherProgram(), KeyWord, SessionFile, LogFile)),
                      BatchFile);
}

QString TBatchOptions::ProgramPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString TBatchOptions::LauncherProgram() const
{
    return Program.isEmpty() ? ProgramPath() : Program;
}

bool TLogonBatchOptions::Check()
{
    // Each connection that is set is validated before the file names, and the first one to fail
    // supplies the message.
    for (TDBLogonOption* connection : {SourceDB, TargetDB}) {
        if (connection && !connection->Validate()) {
            ErrorMessage = connection->ErrorMessage;
            return false;
        }
    }
    return TBatchOptions::Check();
}

void TLogonBatchOptions::CreateFile()
{
    // Settings go into fixed sections of the session file before the launcher is written.
    if (SourceDB)
        SourceDB->SaveToFile(SessionFile, SourceSection);
    if (TargetDB)
        TargetDB->SaveToFile(SessionFile, TargetSection);
    TBatchOptions::CreateFile();
}

}  // namespace quillmar
