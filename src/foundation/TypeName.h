#pragma once

#include <QString>

#include <typeinfo>

namespace quillmar {

// A type's name as written in the source, without namespaces
// ("TJsonReader"). Logs, descriptions and cast errors name concrete classes.
QString UnqualifiedTypeName(const std::type_info& type);

template <typename T>
QString TypeNameOf()
{
    return UnqualifiedTypeName(typeid(T));
}

template <typename T>
QString DynamicTypeNameOf(const T& object)
{
    return UnqualifiedTypeName(typeid(object));
}

}  // namespace quillmar
