// The base class of every object of the library.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/Referencable.h"
#include "foundation/core/SmartPointer.h"

#include <utility>

namespace vemo {

class CObject : public CReferencable, public virtual IBase
{
public:
    CObject() {}
    CObject(const CObject& other) : CReferencable(other) {}
    CObject& operator=(const CObject&) { return *this; }
    ~CObject() override {}

    void AddRef() override { CReferencable::AddRef(); }
    void Release() override { CReferencable::Release(); }
    void DeleteThis() override;
    // The class name of the most derived class followed by " object".
    String ToString() override;

    // Answers every cast by the run-time type: no refusal, no delegate, no alternatives.
    bool QueryCast(const std::type_info& target, IBase*& delegate, CastAlternative*& alternatives) override;
};

// The creation convention: allocates and constructs an object with its count
// at 1 and hands that first reference to the returned pointer. An error raised
// by the constructor frees the memory and passes to the caller.
template <class T, class... Args>
P<T> NewObject(Args&&... args)
{
    return P<T>::TakeOver(new T(std::forward<Args>(args)...));
}

// Pins a newly made object (CReferencable::Pin) and passes it on; the
// creator of a pinned singleton is Pinned(CThing::Create()).
template <class T>
P<T> Pinned(P<T> object)
{
    object->Pin();
    return object;
}

} // namespace vemo
