// A pointer that holds a reference only when it is strong: frail entries let
// listener and worker lists refer to objects they do not keep alive.
#pragma once

#include <cstddef>

namespace vemo {

template <class T>
class PFrail
{
public:
    PFrail() noexcept : m_pointer(nullptr), m_strong(true) {}
    // A strong entry takes a reference on a non-null object; a frail one never does.
    PFrail(T* pointer, bool strong) : m_pointer(pointer), m_strong(strong) { AddRefIfStrong(); }
    PFrail(const PFrail& other) : PFrail(other.m_pointer, other.m_strong) {}
    ~PFrail() { Clear(); }

    // Both fields travel; the source's object gets its reference (when the
    // source is strong) before the old one is released (when this was strong),
    // so assigning an entry to itself keeps its object alive.
    PFrail& operator=(const PFrail& other)
    {
        T* oldPointer = m_pointer;
        const bool oldStrong = m_strong;
        m_pointer = other.m_pointer;
        m_strong = other.m_strong;
        AddRefIfStrong();
        if (oldStrong && oldPointer != nullptr)
            oldPointer->Release();
        return *this;
    }

    // Releases the object when the entry is strong, then forgets it.
    void Clear()
    {
        T* pointer = m_pointer;
        m_pointer = nullptr;
        if (m_strong && pointer != nullptr)
            pointer->Release();
    }

    T* Get() const noexcept { return m_pointer; }
    bool IsStrong() const noexcept { return m_strong; }
    T* operator->() const noexcept { return m_pointer; }
    operator T*() const noexcept { return m_pointer; }

private:
    void AddRefIfStrong()
    {
        if (m_strong && m_pointer != nullptr)
            m_pointer->AddRef();
    }

    T* m_pointer;
    bool m_strong;
};

} // namespace vemo
