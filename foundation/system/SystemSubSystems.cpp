// The system's registry of sub-systems: objects kept under a type text whose
// case does not matter.
#include "foundation/system/System.h"

#include "foundation/collections/Array.h"
#include "foundation/core/MutexLock.h"
#include "foundation/text/Exception.h"
#include "foundation/text/Localize.h"

namespace vemo {
namespace win32 {

void CSystem::RegisterSubSystem(const String& type, const P<IBase>& object)
{
    CMutexLock lock(m_mutex);
    m_subSystems.Add(type, object.Get());
}

bool CSystem::UnregisterSubSystem(const String& type, IBase* object)
{
    CMutexLock lock(m_mutex);
    return m_subSystems.Remove(type, object);
}

P<IBase> CSystem::GetSubSystem(const String& type)
{
    P<IBase> subSystem = FindSubSystem(type);
    if (!subSystem) {
        throw CNoSuchObjectError(
            Localize("vemo.win32.CSystem.NoSuchSubSystem", "No sub system of type %TYPE% was found.")
                .Replace(String("%TYPE%"), type));
    }
    return subSystem;
}

P<IBase> CSystem::FindSubSystem(const String& type)
{
    CMutexLock lock(m_mutex);
    P<IEnum> subSystems = m_subSystems.GetEnum(type);
    if (!subSystems->HasNext())
        return P<IBase>();
    return subSystems->NextModifiable();
}

P<IEnum> CSystem::EnumSubSystems(const String& type)
{
    CMutexLock lock(m_mutex);
    // A copy: the caller walks it without the lock while other threads may
    // register and unregister.
    P<CArray> snapshot = CArray::Create();
    snapshot->AddAll(m_subSystems.GetEnum(type).Get());
    return snapshot->GetEnum();
}

} // namespace win32
} // namespace vemo
