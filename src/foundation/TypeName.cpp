/*
 * Turns a std::type_info into the bare class name. On GCC and Clang the name is demangled, and the
 * raw name is kept if demangling fails. Elsewhere a leading "class " or "struct " is cut.
 * Everything up to the last "::" is then dropped, so "quillmar::TObject" gives "TObject".
 */
#include "foundation/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace quillmar {

QString UnqualifiedTypeName(const std::type_info& type)
{
    QString name;
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
#else
    name = QString::fromLatin1(type.name());
    if (name.startsWith(QLatin1String("class ")))
        name.remove(0, 6);
    else if (name.startsWith(QLatin1String("struct ")))
        name.remove(0, 7);
#endif
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

}  // namespace quillmar
