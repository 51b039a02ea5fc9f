#pragma once

#include <QHash>
#include <QString>

#include <mutex>

namespace quillmar {

// The bad file names handed out in this process. Two sessions of one
// workspace may read the same source file; each item's bad file is opened
// with truncation and removed when it ends clean, so a name shared between
// them would let the later item wipe the earlier one's rejected records.
// A name therefore belongs to one creator and one source; a name that holds
// records stays taken after its creator is gone.
class TBadFileClaims {
public:
    static TBadFileClaims& Global();

    // A fresh owner identity for one creator.
    int NewOwner();
    // `name` when no other owner or source holds it, else `distinct`,
    // numbered as "x_bad(2).txt", "x_bad(3).txt"... until free.
    QString Claim(int owner, const QString& source, const QString& name, const QString& distinct);
    // Whether the file at this claimed name now holds records of its owner.
    void SetHoldsRecords(const QString& name, bool holdsRecords);
    // The owner is gone: its names without records are free again.
    void ReleaseEmpty(int owner);

private:
    struct TClaim {
        int Owner = 0;
        QString Source;
        bool HoldsRecords = false;
    };

    std::mutex FMutex;
    int FLastOwner = 0;
    QHash<QString, TClaim> FClaims;  // by absolute file path
};

}  // namespace quillmar
