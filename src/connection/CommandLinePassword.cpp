/*
 * Finds the command-line logon password outside the parameters: a password file is read first,
 * then the environment variable is used.
 */
#include "connection/CommandLinePassword.h"

#include "connection/LogonOption.h"
#include "foundation/Exceptions.h"

#include <QFile>

namespace quillmar {

namespace {

QString FirstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read the password file \"%1\": %2").arg(path, file.errorString()));
    // Only the first line is read. For a file holding "pw\r\n", both chops run and the result is
    // "pw". An empty file gives an empty password, not an error.
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace

QString PasswordFromFileOrEnvironment(const TNameValueList& params)
{
    // An empty or missing name here means the file is not consulted at all.
    const QString passwordFile = FirstParamValue(params, {"password_file", "oracle_password_file"});
    if (!passwordFile.isEmpty())
        return FirstLineOf(passwordFile);
    // When the variable is unset, the result is an empty string.
    return qEnvironmentVariable(PasswordVariable);
}

}  // namespace quillmar
