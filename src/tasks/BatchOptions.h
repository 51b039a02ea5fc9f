#pragma once

#include "foundation/Object.h"

#include <QString>

namespace quillmar {

class TDBLogonOption;

// The two launcher forms: a Windows batch file, and a POSIX shell script
// elsewhere.
enum class TLauncherKind { Bat, Sh };

// The launcher form of the system the program runs on.
TLauncherKind NativeLauncherKind();

// The one command line of a launcher. A batch file writes the paths in
// double quotes, with "%" doubled so that cmd expands nothing in them; a
// shell script in single quotes, so that the shell expands nothing in them.
// Either way two blanks follow the program.
QString LauncherLine(TLauncherKind kind, const QString& program, const QString& keyWord, const QString& sessionFile,
                     const QString& logFile);

// The whole launcher text: the batch line ended by CR LF, or "#!/bin/sh"
// and the line, each ended by LF.
QString LauncherText(TLauncherKind kind, const QString& line);

// Writes the launcher in the system's 8-bit code page without byte-order
// mark, replacing an existing file; a shell script gets the run bit where
// it can be read. Raises EInOutError when the file cannot be written.
void WriteLauncherFile(TLauncherKind kind, const QString& text, const QString& fileName);

// The connection text with the value of its first password="..." shown as
// six asterisks; a text without one unchanged.
QString MaskPassword(const QString& connectionText);

// What a launcher is made of: the program starts with the key word naming
// the session file, and logs to the log file.
class TBatchOptions : public TObject {
public:
    QString KeyWord = QStringLiteral("session");
    QString SessionFile;
    QString LogFile;
    QString BatchFile;
    QString ErrorMessage;  // why the last Check failed
    // The program the launcher starts; ProgramPath() when left empty.
    QString Program;
    TLauncherKind LauncherKind = NativeLauncherKind();

    // True when the three file names are given; else false with
    // ErrorMessage set. Names are neither trimmed nor looked up.
    virtual bool Check();
    // Writes the launcher to BatchFile.
    virtual void CreateFile();

    // The full path of the running program's executable.
    static QString ProgramPath();

protected:
    QString LauncherProgram() const;
};

// A launcher whose run logs on from the session file: CreateFile stores the
// connection settings in the session file's logon sections, protected as
// stored passwords always are, so the launcher itself never carries a
// logon.
class TLogonBatchOptions : public TBatchOptions {
public:
    static inline const QString SourceSection = QStringLiteral("SourceDB");
    static inline const QString TargetSection = QStringLiteral("TargetDB");

    // The application's settings; not owned. No source for this program.
    TDBLogonOption* SourceDB = nullptr;
    TDBLogonOption* TargetDB = nullptr;

    bool Check() override;
    void CreateFile() override;
};

}  // namespace quillmar
