// TUninitializedBuffer: a vector whose resize leaves new elements of trivial
// types uninitialised, for buffers that are filled right after they are made
// (a file's bytes, decoded text).
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
class TDefaultInitAllocator : public std::allocator<T>
{
public:
    template <class U>
    struct rebind {
        using other = TDefaultInitAllocator<U>;
    };

    TDefaultInitAllocator() = default;
    template <class U>
    TDefaultInitAllocator(const TDefaultInitAllocator<U>&) noexcept
    {
    }

    // Default-initialisation: nothing is written for trivial types.
    template <class U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Args>
    void construct(U* place, Args&&... args)
    {
        std::allocator_traits<std::allocator<T>>::construct(static_cast<std::allocator<T>&>(*this), place,
                                                            std::forward<Args>(args)...);
    }
};

template <class T>
using TUninitializedBuffer = std::vector<T, TDefaultInitAllocator<T>>;
