// A counted object whose tests can read its reference count and see its end.
#pragma once

#include "foundation/core/Object.h"

#include <cstdint>

namespace vemo_test {

class CCountedProbe : public vemo::CObject
{
public:
    static vemo::P<CCountedProbe> Create(bool* destroyed = nullptr)
    {
        return vemo::NewObject<CCountedProbe>(destroyed);
    }

    explicit CCountedProbe(bool* destroyed) : m_destroyed(destroyed)
    {
        if (m_destroyed != nullptr)
            *m_destroyed = false;
    }
    ~CCountedProbe() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }

    std::int32_t GetReferenceCount() const { return m_referenceCount.load(); }

private:
    bool* m_destroyed;
};

} // namespace vemo_test
