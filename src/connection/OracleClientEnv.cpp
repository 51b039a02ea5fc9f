/*
 * Finds the installed Oracle client's home and TNS_ADMIN folders, checks for its loader and reads
 * the aliases of its tnsnames.ora. GetOracleHome and GetTnsAdmin try the Windows machine registry
 * first, then the environment, then /etc/oratab or the user's Environment key. TnsNamesFile uses
 * both folders to pick a tnsnames.ora, and GetTnsAliases feeds that file's text to the tokenizing
 * ParseTnsAliases. A missing file or registry value reads as empty text.
 */
#include "connection/OracleClientEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace quillmar {

namespace {

QString ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing or unreadable file gives empty text, which the parsers treat as holding no
    // entries.
    return QString::fromLocal8Bit(file.readAll());
}

// The tnsnames.ora to read: nothing when no client is known, an empty
// path when the client has none.
std::optional<QString> TnsNamesFile()
{
    const QString tnsNames = QStringLiteral("tnsnames.ora");
    const QString tnsAdmin = GetTnsAdmin();
    // TNS_ADMIN wins only when its folder holds a tnsnames.ora; otherwise network/admin, then
    // net80/admin, under the home are tried.
    if (!tnsAdmin.isEmpty() && QFileInfo::exists(JoinPath(tnsAdmin, tnsNames)))
        return JoinPath(tnsAdmin, tnsNames);
    const QString home = GetOracleHome();
    if (home.isEmpty())
        return std::nullopt;
    for (const char* folder : {"network/admin", "net80/admin"}) {
        const QString path = JoinPath(JoinPath(home, QDir::toNativeSeparators(QLatin1String(folder))), tnsNames);
        if (QFileInfo::exists(path))
            return path;
    }
    // An empty path rather than nothing: a client is known, so GetTnsAliases clears the list
    // instead of leaving it as it was.
    return QString();
}

#ifdef Q_OS_WIN
QString ReadMachineValue(const QString& key, const QString& valueName)
{
    QSettings settings(QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, QSettings::NativeFormat);
    return settings.value(valueName).toString();
}
#endif

}  // namespace

QString GetOracleRegistryValue(const QString& valueName)
{
#ifdef Q_OS_WIN
    const QString oracle = QStringLiteral("SOFTWARE\\ORACLE");
    // HOME0 is asked first; failing that, the last subkey whose name starts with KEY (any case),
    // then every subkey in order until one has the value.
    QString value = ReadMachineValue(oracle + QStringLiteral("\\HOME0"), valueName);
    if (!value.isEmpty())
        return value;
    const QStringList subKeys = QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\") + oracle, QSettings::NativeFormat).childGroups();
    for (auto it = subKeys.crbegin(); it != subKeys.crend(); ++it) {
        if (it->toUpper().startsWith(QStringLiteral("KEY"))) {
            value = ReadMachineValue(oracle + QLatin1Char('\\') + *it, valueName);
            break;
        }
    }
    for (qsizetype i = 0; value.isEmpty() && i < subKeys.size(); ++i)
        value = ReadMachineValue(oracle + QLatin1Char('\\') + subKeys.at(i), valueName);
    return value;
#else
    Q_UNUSED(valueName);
    return {};
#endif
}

QString GetOracleHome()
{
    QString home = GetOracleRegistryValue(QStringLiteral("ORACLE_HOME"));
    if (home.isEmpty())
        home = qEnvironmentVariable("ORACLE_HOME").trimmed();
#ifndef Q_OS_WIN
    if (home.isEmpty())
        home = OracleHomeFromOratab(ReadWholeFile(QStringLiteral("/etc/oratab")));
#endif
    return home;
}

QString GetTnsAdmin()
{
    QString folder = GetOracleRegistryValue(QStringLiteral("TNS_ADMIN"));
    if (folder.isEmpty())
        folder = qEnvironmentVariable("TNS_ADMIN").trimmed();
#ifdef Q_OS_WIN
    if (folder.isEmpty())
        folder = QSettings(QStringLiteral("HKEY_CURRENT_USER\\Environment"), QSettings::NativeFormat)
                     .value(QStringLiteral("TNS_ADMIN")).toString();
#endif
    return folder;
}

bool HasOracleLoader()
{
    const QString home = GetOracleHome();
#ifdef Q_OS_WIN
    const QString loader = QStringLiteral("bin\\sqlldr.exe");
#else
    const QString loader = QStringLiteral("bin/sqlldr");
#endif
    // Both a known home and the loader under its bin folder are needed; an empty home never
    // counts.
    return !home.isEmpty() && QFileInfo::exists(JoinPath(home, loader));
}

void GetTnsAliases(QStringList& list)
{
    const std::optional<QString> file = TnsNamesFile();
    if (!file)
        return;
    list = ParseTnsAliases(file->isEmpty() ? QString() : ReadWholeFile(*file));
}

QStringList ParseTnsAliases(const QString& tnsnamesText)
{
    QStringList kept;
    for (const QString& line : tnsnamesText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        if (!line.trimmed().startsWith(QLatin1Char('#')))
            kept << line;
    const QString text = kept.join(QLatin1Char('\n'));

    // Tokens: identifiers and numbers, quoted strings, single symbols.
    static const QRegularExpression token(
        QStringLiteral(R"([A-Za-z_$#][A-Za-z0-9_$#]*|[0-9]+(?:\.[0-9]+)?|"[^"]*"|'[^']*'|\S)"));
    QStringList aliases;
    QString alias;
    QString previous;
    int depth = 0;
    // Only tokens at depth 0 build names. For ORCL.WORLD = (DESCRIPTION=(...)): ORCL starts the
    // alias, WORLD after the dot is dropped, the = at depth 0 appends ORCL and clears it, and
    // everything in parentheses only moves depth.
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString t = it.next().captured(0);
        const QChar first = t.front();
        if (t == QLatin1String("("))
            ++depth;
        else if (t == QLatin1String(")"))
            --depth;
        else if (depth == 0 && t == QLatin1String("=")) {
            aliases << alias;
            alias.clear();
        } else if (depth == 0 && (first.isLetterOrNumber() || first == QLatin1Char('_') || t == QLatin1String("-"))) {
            // A name after a dot is kept with its dot, e.g. ORCL.SALES, except WORLD in any case;
            // a hyphen joins parts, so MY-DB stays one alias.
            if (previous == QLatin1String(".")) {
                if (t.compare(QLatin1String("WORLD"), Qt::CaseInsensitive) != 0)
                    alias += QLatin1Char('.') + t;
            } else {
                alias += t;
            }
        }
        previous = t;
    }
    return aliases;
}

QString OracleHomeFromOratab(const QString& oratabText)
{
    for (const QString& line : oratabText.split(QLatin1Char('\n'))) {
        const QString entry = line.trimmed();
        // Blank and # comment lines are skipped.
        if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = entry.split(QLatin1Char(':'));
        // The home is the second colon-separated field: ORCL:/u01/app/oracle:Y gives
        // /u01/app/oracle. Lines whose home is empty are passed over.
        if (parts.size() >= 2 && !parts.at(1).trimmed().isEmpty())
            return parts.at(1).trimmed();
    }
    return {};
}

QString DequoteName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.startsWith(QLatin1Char('"')))
        return trimmed;
    QString inner = trimmed.mid(1);
    if (inner.endsWith(QLatin1Char('"')))
        inner.chop(1);
    // E.g. "A""B" gives A"B; a name without a closing quote only loses the opening one.
    return inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString JoinPath(const QString& folder, const QString& name)
{
    const QChar separator = QDir::separator();
    // An empty folder gives the separator followed by the name.
    if (folder.endsWith(separator))
        return folder + name;
    return folder + separator + name;
}

}  // namespace quillmar
