// A static object that is never destroyed. Threads that still work when main
// returns, and code that runs at exit (exit handlers, destructors of static
// objects), may read a process-wide object until the process is gone; no
// moment during the exit is known after which nothing reads it any more, so
// the object stays as it is and the system takes its memory back with the
// process. What it owns is not freed: that is on purpose, not a leak.
#pragma once

namespace vemo {

template <class T>
class TKeptToTheEnd
{
public:
    // Constant-initialised when T's default constructor is constexpr: the
    // object is there before any code of the program runs.
    constexpr TKeptToTheEnd() noexcept(noexcept(T())) : m_object() {}

    // Leaves the object in place: T's destructor never runs.
    ~TKeptToTheEnd() {}

    TKeptToTheEnd(const TKeptToTheEnd&) = delete;
    TKeptToTheEnd& operator=(const TKeptToTheEnd&) = delete;

    T& Get() noexcept { return m_object; }
    const T& Get() const noexcept { return m_object; }
    T* operator->() noexcept { return &m_object; }
    const T* operator->() const noexcept { return &m_object; }

private:
    // A union member is destroyed only when its owner says so.
    union {
        T m_object;
    };
};

} // namespace vemo
