/*
 * Keeps a process-wide table of bad-file paths, guarded by a mutex and keyed by absolute path,
 * with each path tied to an owner and a source. A creator takes an owner number, claims names and
 * marks whether each file holds records. When it is gone, it releases its claims that hold
 * nothing.
 */
#include "session/BadFileClaims.h"

#include <QFileInfo>

namespace quillmar {

namespace {

// "x_bad.txt" as "x_bad(n).txt".
QString Numbered(const QString& path, int n)
{
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("(%1).").arg(n) + info.suffix();
}

// One file reached through different spellings of its path is one claim.
QString Key(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

TBadFileClaims& TBadFileClaims::Global()
{
    static TBadFileClaims claims;
    return claims;
}

int TBadFileClaims::NewOwner()
{
    const std::lock_guard lock(FMutex);
    return ++FLastOwner;
}

QString TBadFileClaims::Claim(int owner, const QString& source, const QString& name, const QString& distinct)
{
    const std::lock_guard lock(FMutex);
    const auto takenByOther = [&](const QString& candidate) {
        const auto found = FClaims.constFind(Key(candidate));
        return found != FClaims.cend() && (found->Owner != owner || found->Source != source);
    };
    // When the same owner and source claim a name again, they keep it. When someone else holds the
    // name, distinct is tried, then distinct numbered from 2 until free.
    QString claimed = takenByOther(name) ? distinct : name;
    for (int n = 2; takenByOther(claimed); ++n)
        claimed = Numbered(distinct, n);
    TClaim& claim = FClaims[Key(claimed)];
    // Owners start at 1, so a new entry, which has Owner 0, is always filled in. An owner
    // re-claiming its own entry keeps HoldsRecords.
    if (claim.Owner != owner)
        claim = TClaim{owner, source, false};
    return claimed;
}

void TBadFileClaims::SetHoldsRecords(const QString& name, bool holdsRecords)
{
    const std::lock_guard lock(FMutex);
    const auto found = FClaims.find(Key(name));
    if (found != FClaims.end())
        found->HoldsRecords = holdsRecords;
}

void TBadFileClaims::ReleaseEmpty(int owner)
{
    const std::lock_guard lock(FMutex);
    for (auto it = FClaims.begin(); it != FClaims.end();) {
        // Claims holding records stay, so no later item can be given, and truncate, that file.
        if (it->Owner == owner && !it->HoldsRecords)
            it = FClaims.erase(it);
        else
            ++it;
    }
}

}  // namespace quillmar
