/*
 * Holds the --help text for the unattended runner.
 */
#include "app/Usage.h"

namespace quillmar {

QString UsageText()
{
    // This text is kept in step with the code by hand. The run order it states matches the checks
    // in TDBConvertCmdLineProcessor::Process. The password precedence matches
    // PasswordFromFileOrEnvironment, which is used only when password= is absent. create_table=1
    // must be exactly "1" after trimming, as RunSession compares it.
    return QStringLiteral(
        "Usage: quillmar name=value ...\n"
        "Runs a saved import without a window. Without parameters the desktop program starts.\n"
        "\n"
        "  session=<file.jif|file.jin>   run the saved session\n"
        "  workspace=<file>              run every session listed in the file, one path per line\n"
        "  source_sql=<file>             run a SQL script on the source database\n"
        "  dest_sql=<file>               run a SQL script on the destination database\n"
        "  sql=<file>                    run a SQL script on the source, else the destination database\n"
        "  logfile=<file>                append the run log to this file (not a data file of the session)\n"
        "  create_table=1                create a session's missing destination table from the source's\n"
        "                                first rows (primary key on the session's UpdateKey) before loading\n"
        "  dbtype=Oracle|SQLite|PostgreSQL  the destination kind (default Oracle)\n"
        "  username=, password=, database=, server=, port=, mode=, unicode=  (also oracle_...)\n"
        "                                log on with these instead of the session's TargetDB section;\n"
        "                                for Oracle, server= and port= (default 1521) make database= a\n"
        "                                service reached as server:port/database\n"
        "  password_file=<file>          the logon's password: the first line of the file\n"
        "\n"
        "password= shows in the process list: prefer password_file= or the environment variable\n"
        "QUILLMAR_PASSWORD. The first that applies wins: password=, password_file=, QUILLMAR_PASSWORD.\n"
        "\n"
        "Only one of workspace, session and SQL file runs, in that order. Values with blanks go in\n"
        "double quotes. Parameter names ignore letter case.\n"
        "\n"
        "Exit codes: 0 every record converted; 2 finished with rejected records or stopped at the\n"
        "error allowance; 1 failed (logon, a missing or invalid file, an item that could not run,\n"
        "or nothing to do).\n"
        "\n"
        "  --help, -h    this text\n"
        "  --version     the program version\n");
}

}  // namespace quillmar
