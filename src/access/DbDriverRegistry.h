#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace quillmar {

class TDbConnection;

// The database kinds built into Quillmar and how to make a connection of
// each: "Oracle", "SQLite", "PostgreSQL". Kind names compare without regard
// to case.
class TDbDriverRegistry {
public:
    using Creator = std::function<std::unique_ptr<TDbConnection>()>;

    static const TDbDriverRegistry& Instance();

    QStringList Kinds() const;
    bool HasKind(const QString& kind) const;
    // A new, closed connection; raises EDatabaseError
    // "Unknown database kind: <kind>" for a kind not built in.
    std::unique_ptr<TDbConnection> CreateConnection(const QString& kind) const;

private:
    TDbDriverRegistry();

    struct TDriver {
        QString Kind;
        Creator Create;
    };
    const TDriver* Find(const QString& kind) const;

    std::vector<TDriver> FDrivers;
};

}  // namespace quillmar
