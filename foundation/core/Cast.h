// Casting between the interfaces of one object.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/GroundErrors.h"

#include <typeinfo>

namespace vemo {

// The object as a T, or null: a null object, a refused cast and a wrong type
// all give null. The object decides first through QueryCast; a named delegate
// answers for it when followDelegate is set, otherwise the run-time type
// decides and then the alternatives, head first. No reference is added.
template <class T>
T* Cast(IBase* object, bool followDelegate = true)
{
    if (object == nullptr)
        return nullptr;
    IBase* delegate = nullptr;
    CastAlternative* alternatives = nullptr;
    if (!object->QueryCast(typeid(T), delegate, alternatives))
        return nullptr;
    if (delegate != nullptr && followDelegate)
        return Cast<T>(delegate, true);
    if (T* result = dynamic_cast<T*>(object))
        return result;
    for (CastAlternative* node = alternatives; node != nullptr; node = node->next) {
        if (T* result = Cast<T>(node->object, false))
            return result;
    }
    return nullptr;
}

// IBase needs no type check: the object itself, or its delegate's answer.
template <>
inline IBase* Cast<IBase>(IBase* object, bool followDelegate)
{
    if (object == nullptr)
        return nullptr;
    IBase* delegate = nullptr;
    CastAlternative* alternatives = nullptr;
    if (!object->QueryCast(typeid(IBase), delegate, alternatives))
        return nullptr;
    if (delegate != nullptr && followDelegate)
        return Cast<IBase>(delegate, true);
    return object;
}

// Like Cast, but a non-null object that cannot be cast raises CCastError;
// a null object gives null.
template <class T>
T* MustCast(IBase* object)
{
    T* result = Cast<T>(object, true);
    if (result == nullptr && object != nullptr)
        RaiseCastError(object, typeid(T));
    return result;
}

} // namespace vemo
