#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace quillmar {

class TDbConnection;

// The database kinds Quillmar can connect to and how to make a connection
// of each. Each kind's registration unit adds its driver; kind names compare
// without regard to case.
class TDbDriverRegistry {
public:
    using Creator = std::function<std::unique_ptr<TDbConnection>()>;

    static const TDbDriverRegistry& Instance();
    // Adds the kind, or replaces the driver of a kind registered before.
    static void Register(const QString& kind, Creator create);

    QStringList Kinds() const;
    bool HasKind(const QString& kind) const;
    // A new, closed connection; raises EDatabaseError
    // "Unknown database kind: <kind>" for a kind not built in.
    std::unique_ptr<TDbConnection> CreateConnection(const QString& kind) const;

private:
    static TDbDriverRegistry& Writable();

    struct TDriver {
        QString Kind;
        Creator Create;
    };
    const TDriver* Find(const QString& kind) const;

    std::vector<TDriver> FDrivers;
};

}  // namespace quillmar
