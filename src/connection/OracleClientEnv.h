#pragma once

#include <QString>
#include <QStringList>

namespace quillmar {

// Where the installed Oracle client is and what its tnsnames.ora defines.
// Nothing here raises: without a client the folders are empty and the
// alias list stays as it was.
//
// On Windows the local machine's Oracle registry keys answer first. On
// other systems the Oracle home is ORACLE_HOME, else the first home listed
// in /etc/oratab; TNS_ADMIN comes from the environment.

// A value of the Oracle home's registry key (Windows); empty elsewhere.
QString GetOracleRegistryValue(const QString& valueName);
QString GetOracleHome();
QString GetTnsAdmin();
// Whether the Oracle home holds the loader program (bin/sqlldr).
bool HasOracleLoader();

// Replaces the list's content with the aliases of the client's
// tnsnames.ora; leaves it unchanged when no Oracle home or TNS_ADMIN is
// known.
void GetTnsAliases(QStringList& list);
// The top-level names defined in a tnsnames.ora text ("ORCL.WORLD = (...)"
// gives ORCL); comment lines are skipped.
QStringList ParseTnsAliases(const QString& tnsnamesText);
// The first Oracle home listed in an oratab text ("SID:HOME:Y" lines).
QString OracleHomeFromOratab(const QString& oratabText);

// Trimmed; a name that begins with a double quote loses its outer quotes
// and has doubled inner quotes halved.
QString DequoteName(const QString& name);
// folder + separator + name, without doubling a final separator.
QString JoinPath(const QString& folder, const QString& name);

}  // namespace quillmar
