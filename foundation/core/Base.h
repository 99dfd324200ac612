// The root interface of every object of the library.
#pragma once

#include <typeinfo>

namespace vemo {

class String;
class IBase;

// One further object offered by QueryCast for a cast its object does not
// answer itself; the list is walked from its head.
struct CastAlternative
{
    IBase* object;
    CastAlternative* next;
};

// Every interface derives virtually from IBase, so an object that implements
// several interfaces still carries one IBase and one reference count.
class IBase
{
public:
    virtual ~IBase() {}

    // Takes one more reference.
    virtual void AddRef() = 0;
    // Drops one reference; the object destroys itself when the last one goes.
    virtual void Release() = 0;
    // Lets an object refuse a cast (false), name a delegate that answers for
    // it, or offer alternatives; both outputs arrive null and stay null when
    // the object has nothing to add.
    virtual bool QueryCast(const std::type_info& target, IBase*& delegate, CastAlternative*& alternatives) = 0;
    // A text that describes the object.
    virtual String ToString() = 0;
};

} // namespace vemo
