#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace quillmar::test {

// One end-to-end case: a folder under tests/e2e/cases holding a case.ini,
// the session and source files, and the expected results. The runner
// copies the folder into a fresh work folder, prepares a database of each
// kind the case names, runs the real program and compares.
//
// case.ini, section [Case]:
//   Kinds      database kinds to run against ("SQLite,PostgreSQL")
//   Args       program arguments, separated by blanks
//   ExitCode   the expected exit code
//   Query      a SELECT whose rows must equal the expected rows file
//   Rows       the expected rows file: one row per line, values joined by
//              "|", NULL written as <null>; rows.<kind>.txt wins when present
//   Log        the expected run-log lines (time stamps removed), in order;
//              "*" in a line matches any text, "?" any one character
//   BadFile    the bad file the run must leave, compared with Bad
//   Bad        the expected bad file (without its byte-order mark)
//   Compare    pairs "produced:expected" of further files to compare
//   Exists     files that must exist after the run
//   Missing    files that must not exist after the run
// Placeholders in Args and in every expected file: ${WORK} (the work
// folder), ${LOGON} (the logon parameters of the kind), ${HTTP} and
// ${HTTPS} (the base URLs of the loopback HTTP and HTTPS servers),
// ${HTTP_CERT} (the HTTPS server's certificate), ${NAME:X} (the name X as the kind stores
// it: PostgreSQL folds upper-case names to lower case); session,
// workspace and .ini files of the case get them filled in too (a
// data/Quillmar/config.ini becomes the program's own settings, the work
// folder being its home). setup.sql (or setup.<kind>.sql) runs on
// the fresh database before the program.
struct TEndToEndCase {
    QString Name;
    QString Folder;
    QStringList Kinds;
    QString Args;
    int ExitCode = 0;
    QString Query;
    QString Rows;
    QString Log;
    QString BadFile;
    QString Bad;
    QStringList Compare;
    QStringList Exists;
    QStringList Missing;

    static TEndToEndCase Load(const QString& folder);
    // The file of this case for a kind: <base>.<kind>.<ext> when present,
    // else the file itself.
    QString FileForKind(const QString& fileName, const QString& kind) const;
};

// Every case folder under the cases folder, in name order.
QList<TEndToEndCase> LoadEndToEndCases(const QString& casesFolder);

}  // namespace quillmar::test
