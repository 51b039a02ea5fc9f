/*
 * Reads end-to-end test cases from a folder tree. Each subfolder holds a case.ini whose [Case]
 * section gives the database kinds, program arguments, expected exit code and the files and rows
 * to check. LoadEndToEndCases loads every subfolder in name order. FileForKind lets a case supply
 * a kind-specific variant of any of its files.
 */
#include "EndToEndCase.h"

#include "foundation/MyIniFile.h"

#include <QDir>
#include <QFileInfo>

namespace quillmar::test {

namespace {

const QString Section = QStringLiteral("Case");

QStringList List(const TMyIniFile& ini, const char* key, QChar separator)
{
    // Parts are split before trimming, so "a,,b" drops the empty part, but "a, ,b" keeps an empty
    // middle item.
    QStringList items = ini.ReadString(Section, QLatin1String(key), QString()).split(separator, Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    return items;
}

}  // namespace

TEndToEndCase TEndToEndCase::Load(const QString& folder)
{
    const TMyIniFile ini(folder + QStringLiteral("/case.ini"));
    TEndToEndCase result;
    // The case takes the last component of its folder as its name.
    result.Name = QFileInfo(folder).fileName();
    result.Folder = folder;
    result.Kinds = List(ini, "Kinds", QLatin1Char(','));
    result.Args = ini.ReadString(Section, QStringLiteral("Args"), QString());
    // Keys left out default to empty text, empty lists and exit code 0.
    result.ExitCode = ini.ReadInteger(Section, QStringLiteral("ExitCode"), 0);
    result.Query = ini.ReadString(Section, QStringLiteral("Query"), QString());
    result.Rows = ini.ReadString(Section, QStringLiteral("Rows"), QString());
    result.Log = ini.ReadString(Section, QStringLiteral("Log"), QString());
    result.BadFile = ini.ReadString(Section, QStringLiteral("BadFile"), QString());
    result.Bad = ini.ReadString(Section, QStringLiteral("Bad"), QString());
    result.Compare = List(ini, "Compare", QLatin1Char(','));
    result.Exists = List(ini, "Exists", QLatin1Char(','));
    result.Missing = List(ini, "Missing", QLatin1Char(','));
    return result;
}

QString TEndToEndCase::FileForKind(const QString& fileName, const QString& kind) const
{
    const QFileInfo info(fileName);
    // E.g. "expected.csv" with kind "PostgreSQL" looks for "expected.postgresql.csv" in the case
    // folder; completeBaseName keeps earlier dots, so "a.b.csv" tries "a.b.postgresql.csv".
    const QString special = info.completeBaseName() + QLatin1Char('.') + kind.toLower() + QLatin1Char('.') + info.suffix();
    // The result is a name relative to the case folder: the variant when it exists, otherwise the
    // name as given.
    return QFileInfo::exists(Folder + QLatin1Char('/') + special) ? special : fileName;
}

QList<TEndToEndCase> LoadEndToEndCases(const QString& casesFolder)
{
    QList<TEndToEndCase> cases;
    const QDir dir(casesFolder);
    // Only subfolders count, sorted by name, so cases load in a stable order.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        cases << TEndToEndCase::Load(dir.filePath(name));
    return cases;
}

}  // namespace quillmar::test
