/*
 * Enumerates a fixed list of names. The vector is moved in once, and a cursor walks it forward
 * until Reset puts it back at the start.
 */
#include "foundation/win32/RegistryNameList.h"

#include "foundation/core/ObjectError.h"

#include <utility>

namespace vemo {
namespace win32 {

namespace {

class CNameList : public CObject, public virtual IConstEnum
{
public:
    explicit CNameList(std::vector<String> names) : m_names(std::move(names)), m_next(0) {}

    bool HasNext() override { return m_next < m_names.size(); }
    int GetCount() override { return static_cast<int>(m_names.size()); }
    PC<IBase> Next() override
    {
        // Past the end, Next raises CEndOfEnumError rather than returning null, so callers check
        // HasNext first.
        if (m_next >= m_names.size())
            throw CEndOfEnumError(this);
        return PC<IBase>(m_names[m_next++].Get());
    }
    void Reset() override { m_next = 0; }

private:
    std::vector<String> m_names;
    std::size_t m_next;
};

} // namespace

P<IConstEnum> CreateNameList(std::vector<String> names)
{
    return NewObject<CNameList>(std::move(names));
}

} // namespace win32
} // namespace vemo
