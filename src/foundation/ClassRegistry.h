#pragma once

#include "foundation/Exceptions.h"
#include "foundation/Object.h"

#include <functional>
#include <memory>

namespace quillmar {

// Creates objects from their qualified class names ("U" + name + ".T" +
// name), which session files and the factories refer to. Every class that
// can be created by name registers a creator here at program start.
class TClassRegistry {
public:
    using Creator = std::function<std::unique_ptr<TObject>()>;

    TClassRegistry() = delete;

    // "JsonSourceOptions" -> "UJsonSourceOptions.TJsonSourceOptions"
    static QString QualifiedName(const QString& name);

    static void Register(const QString& qualifiedName, Creator creator);
    // Registers T, default-constructed, under the qualified name of `name`.
    template <typename T>
    static void RegisterClass(const QString& name)
    {
        Register(QualifiedName(name), [] { return std::make_unique<T>(); });
    }
    static bool IsRegistered(const QString& qualifiedName);

    // Logs and raises "Can not find class type: " + name for an unknown name.
    static std::unique_ptr<TObject> Create(const QString& qualifiedName);

    // Create, then check the class: a mismatch raises "Cast Error: TObject
    // to <expected>, Real type: <actual>".
    template <typename T>
    static std::unique_ptr<T> CreateAs(const QString& qualifiedName)
    {
        std::unique_ptr<TObject> object = Create(qualifiedName);
        if (auto* typed = dynamic_cast<T*>(object.get())) {
            object.release();
            return std::unique_ptr<T>(typed);
        }
        throw Exception(CastErrorText(TypeNameOf<T>(), object->ClassName()));
    }

    static QString CastErrorText(const QString& wanted, const QString& actual);
};

}  // namespace quillmar
