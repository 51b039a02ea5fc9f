/*
 * Keeps a process-wide map from qualified class names to creator functions. Register fills it, and
 * Create looks a name up and calls its creator, logging and raising when the name is absent.
 */
#include "foundation/ClassRegistry.h"

#include "foundation/Logger.h"

#include <QHash>

namespace quillmar {

namespace {

QHash<QString, TClassRegistry::Creator>& Creators()
{
    // A function-local static is built on first use, so registrations made during static
    // initialization elsewhere find the map ready.
    static QHash<QString, TClassRegistry::Creator> creators;
    return creators;
}

}  // namespace

QString TClassRegistry::QualifiedName(const QString& name)
{
    return QLatin1Char('U') + name + QStringLiteral(".T") + name;
}

void TClassRegistry::Register(const QString& qualifiedName, Creator creator)
{
    // QHash::insert replaces any earlier creator registered under the same name.
    Creators().insert(qualifiedName, std::move(creator));
}

bool TClassRegistry::IsRegistered(const QString& qualifiedName)
{
    return Creators().contains(qualifiedName);
}

std::unique_ptr<TObject> TClassRegistry::Create(const QString& qualifiedName)
{
    const auto creator = Creators().constFind(qualifiedName);
    if (creator == Creators().constEnd()) {
        const QString message = QStringLiteral("Can not find class type: ") + qualifiedName;
        TLog::Global().Error(message);
        throw Exception(message);
    }
    return (*creator)();
}

QString TClassRegistry::CastErrorText(const QString& wanted, const QString& actual)
{
    return QStringLiteral("Cast Error: TObject to ") + wanted + QStringLiteral(", Real type: ") + actual;
}

}  // namespace quillmar
