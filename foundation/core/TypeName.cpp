/*
 * Builds readable type names. On GCC-style compilers it demangles the type_info name through the
 * C++ ABI and puts "class " in front of class types. Elsewhere it returns type_info::name
 * unchanged.
 */
#include "foundation/core/TypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

namespace vemo {

namespace {

struct FreeDeleter
{
    // __cxa_demangle allocates its result with malloc, so the deleter releases it with std::free.
    void operator()(char* text) const { std::free(text); }
};

std::string DemangledName(const std::type_info& type)
{
#if defined(__GNUC__)
    int status = 0;
    std::unique_ptr<char, FreeDeleter> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status));
    // When demangling fails the status is non-zero, and the raw mangled name is returned instead.
    if (status == 0 && name)
        return name.get();
#endif
    return type.name();
}

bool IsClassType(const std::type_info& type)
{
#if defined(__GNUC__)
    // Class types carry a class type descriptor of the C++ ABI.
    return dynamic_cast<const abi::__class_type_info*>(&type) != nullptr;
#else
    return false;
#endif
}

} // namespace

std::string GetUndecoratedTypeName(const std::type_info& type)
{
    const std::string name = DemangledName(type);
    // The prefix check keeps a name that already starts with "class " from getting it twice.
    if (IsClassType(type) && name.compare(0, 6, "class ") != 0)
        return "class " + name;
    return name;
}

} // namespace vemo
