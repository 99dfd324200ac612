// TRef: the owner of one reference to a counted object of the chunk-file
// library. Creators hand out their first reference in one.
#pragma once

#include <utility>

namespace chf {

template <class T>
class TRef
{
public:
    TRef() = default;
    // Takes over a reference the caller holds (a creator's first one).
    static TRef Adopt(T* object)
    {
        TRef ref;
        ref.m_object = object;
        return ref;
    }
    // Takes a reference of its own.
    static TRef Share(T* object)
    {
        if (object)
            object->AddRef();
        return Adopt(object);
    }

    TRef(const TRef& other) : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddRef();
    }
    TRef(TRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    TRef(const TRef<U>& other) : m_object(other.Get())
    {
        if (m_object)
            m_object->AddRef();
    }
    template <class U>
    TRef(TRef<U>&& other) noexcept : m_object(other.Detach())
    {
    }
    TRef& operator=(TRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~TRef() { Reset(); }

    void Reset()
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }
    // Gives the reference back to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

} // namespace chf
