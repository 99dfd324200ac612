// The strong smart pointers: P holds one reference on its object, PC the same
// on an object it may only read.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vemo {

template <class T>
class P
{
public:
    P() noexcept : m_pointer(nullptr) {}
    P(std::nullptr_t) noexcept : m_pointer(nullptr) {}
    // Adds a reference to a non-null object.
    P(T* pointer) : m_pointer(pointer) { AddRefOf(m_pointer); }
    P(const P& other) : P(other.m_pointer) {}
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    P(const P<U>& other) : P(other.Get()) {}
    // Adopt: takes the other's reference over and leaves it null.
    P(P&& other) noexcept : m_pointer(other.Detach()) {}
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    P(P<U>&& other) noexcept : m_pointer(other.Detach()) {}
    ~P() { ReleaseOf(m_pointer); }

    // The new object gets its reference before the old one is released.
    P& operator=(const P& other) { return Assign(other.m_pointer); }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    P& operator=(const P<U>& other) { return Assign(other.Get()); }
    P& operator=(T* pointer) { return Assign(pointer); }
    P& operator=(std::nullptr_t) { return Assign(nullptr); }
    // Adopt: releases the object held, then takes the other's reference over.
    P& operator=(P&& other) noexcept { return Adopt(other.Detach()); }
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    P& operator=(P<U>&& other) noexcept { return Adopt(other.Detach()); }

    // Wraps the first reference of a newly made object without adding one.
    static P TakeOver(T* pointer) noexcept
    {
        P result;
        result.m_pointer = pointer;
        return result;
    }

    // A new pointer to the same object: one more reference.
    P Copy() const { return P(m_pointer); }
    // Hands this pointer's reference to the caller and leaves the pointer null.
    T* Detach() noexcept
    {
        T* pointer = m_pointer;
        m_pointer = nullptr;
        return pointer;
    }

    T* Get() const noexcept { return m_pointer; }
    T* operator->() const noexcept { return m_pointer; }
    T& operator*() const noexcept { return *m_pointer; }
    operator T*() const noexcept { return m_pointer; }

private:
    using Mutable = std::remove_const_t<T>;

    static void AddRefOf(T* pointer)
    {
        if (pointer != nullptr)
            const_cast<Mutable*>(pointer)->AddRef();
    }
    static void ReleaseOf(T* pointer)
    {
        if (pointer != nullptr)
            const_cast<Mutable*>(pointer)->Release();
    }
    P& Assign(T* pointer)
    {
        AddRefOf(pointer);
        T* old = m_pointer;
        m_pointer = pointer;
        ReleaseOf(old);
        return *this;
    }
    P& Adopt(T* pointer) noexcept
    {
        T* old = m_pointer;
        m_pointer = pointer;
        ReleaseOf(old);
        return *this;
    }

    T* m_pointer;
};

// The strong pointer to an object that is only read through it; the
// elements of constant arrays.
template <class T>
using PC = P<const T>;

} // namespace vemo
