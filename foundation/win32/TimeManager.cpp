#include "foundation/win32/TimeManager.h"

#include "foundation/core/ServiceCreators.h"
#include "foundation/win32/TimeZoneRule.h"

#include <objbase.h>

namespace vemo {
namespace win32 {

namespace {

// timeGetTime has the system's calling convention, which differs from a
// plain function's on 32-bit builds.
DWORD PlainTickCounter()
{
    return timeGetTime();
}

// The counter's largest step forward from the value stored last; a larger
// step modulo 2^32 is a step back, from a thread that read the counter before
// another stored a newer value.
constexpr DWORD kLongestStepForward = 0x7FFFFFFFu;

// Splits a time into whole milliseconds and the microseconds below them
// (0 to 999, also for times before 1900).
struct MillisecondSplit
{
    std::int64_t whole;
    std::int64_t below;
};

MillisecondSplit SplitAtMillisecond(std::int64_t microseconds)
{
    std::int64_t below = microseconds % 1000;
    if (below < 0)
        below += 1000;
    return { microseconds - below, below };
}

template <class Function>
Function LookUpKernelFunction(const char* name)
{
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

} // namespace

P<CTimeManager> CTimeManager::Create()
{
    return NewObject<CTimeManager>(nullptr, true, &PlainTickCounter);
}

P<CTimeManager> CTimeManager::CreateForZone(const TIME_ZONE_INFORMATION& zone, bool useSystemConversions)
{
    return NewObject<CTimeManager>(&zone, useSystemConversions, &PlainTickCounter);
}

P<CTimeManager> CTimeManager::CreateWithTickCounter(TickCounter tickCounter)
{
    return NewObject<CTimeManager>(nullptr, true, tickCounter);
}

CTimeManager::CTimeManager(const TIME_ZONE_INFORMATION* fixedZone, bool useSystemConversions, TickCounter tickCounter)
    : m_tzLocalToSystem(nullptr),
      m_systemToTzLocal(nullptr),
      m_tickOffset(0),
      m_extendedTick(0),
      m_tickCounter(tickCounter),
      m_hasFixedZone(fixedZone != nullptr),
      m_fixedZone(fixedZone != nullptr ? *fixedZone : TIME_ZONE_INFORMATION{})
{
    const DWORD firstTick = m_tickCounter();
    m_extendedTick = static_cast<std::int64_t>(firstTick);
    m_tickOffset = GetMicroseconds() / 1000 - static_cast<std::int64_t>(firstTick);
    if (useSystemConversions) {
        m_tzLocalToSystem = LookUpKernelFunction<LocalToSystemFunction>("TzSpecificLocalTimeToSystemTime");
        m_systemToTzLocal = LookUpKernelFunction<SystemToLocalFunction>("SystemTimeToTzSpecificLocalTime");
    }
}

std::int64_t CTimeManager::GetMilliseconds()
{
    const DWORD tick = m_tickCounter();
    std::int64_t stored = m_extendedTick.load();
    for (;;) {
        // The counter's step from the stored value, modulo 2^32: a step past
        // the wrap is small, and an older value read late is a step "back"
        // of less than half the range.
        const DWORD step = tick - static_cast<DWORD>(stored);
        if (step == 0 || step > kLongestStepForward)
            return m_tickOffset + stored;
        const std::int64_t advanced = stored + static_cast<std::int64_t>(step);
        // Fails only when another thread moved the value on meanwhile; the
        // step is then measured again from the newer value.
        if (m_extendedTick.compare_exchange_weak(stored, advanced))
            return m_tickOffset + advanced;
    }
}

std::int64_t CTimeManager::GetMicroseconds()
{
    FILETIME now{};
    CoFileTimeNow(&now);
    return MicrosecondsFromFileTime(now);
}

void CTimeManager::ToLocalDateTimeMs(DateTime& out, std::int64_t milliseconds)
{
    ToLocalDateTime(out, milliseconds * 1000);
}

void CTimeManager::ToLocalDateTime(DateTime& out, std::int64_t microseconds)
{
    SplitTime(out, microseconds, true);
}

void CTimeManager::ToUTCDateTimeMs(DateTime& out, std::int64_t milliseconds)
{
    ToUTCDateTime(out, milliseconds * 1000);
}

void CTimeManager::ToUTCDateTime(DateTime& out, std::int64_t microseconds)
{
    SplitTime(out, microseconds, false);
}

std::int64_t CTimeManager::GetBias()
{
    return -static_cast<std::int64_t>(ReadZone().Bias) * kMicrosecondsPerMinute;
}

std::int64_t CTimeManager::GetLocalOffset(std::int64_t microseconds)
{
    return UTCToLocal(microseconds) - microseconds;
}

std::int64_t CTimeManager::UTCToLocal(std::int64_t microseconds)
{
    if (m_systemToTzLocal == nullptr)
        return UTCToLocalByRule(ReadZone(), microseconds);
    const MillisecondSplit split = SplitAtMillisecond(microseconds);
    const SYSTEMTIME universal = CalendarFromMicroseconds(split.whole);
    SYSTEMTIME local = universal;
    m_systemToTzLocal(ZoneArgument(), &universal, &local);
    return MicrosecondsFromCalendar(local) + split.below;
}

std::int64_t CTimeManager::LocalToUTC(std::int64_t microseconds)
{
    if (m_tzLocalToSystem == nullptr)
        return LocalToUTCByRule(ReadZone(), microseconds);
    const MillisecondSplit split = SplitAtMillisecond(microseconds);
    const SYSTEMTIME local = CalendarFromMicroseconds(split.whole);
    SYSTEMTIME universal = local;
    m_tzLocalToSystem(ZoneArgument(), &local, &universal);
    return MicrosecondsFromCalendar(universal) + split.below;
}

void CTimeManager::SplitTime(DateTime& out, std::int64_t microseconds, bool local)
{
    // Through the interface, so that a replaced operation is seen here too.
    ITimeManager& self = *this;
    const std::int64_t applied = local ? self.GetLocalOffset(microseconds) : 0;
    const std::int64_t shifted = microseconds + applied;
    const SYSTEMTIME calendar = CalendarFromMicroseconds(shifted);
    out.year = calendar.wYear;
    out.month = calendar.wMonth;
    out.day = calendar.wDay;
    out.hour = calendar.wHour;
    out.minute = calendar.wMinute;
    out.second = calendar.wSecond;
    out.millisecond = calendar.wMilliseconds;
    out.bias = local ? self.GetBias() : 0;
    out.offset = applied;
    const std::int64_t whole = MicrosecondsFromCalendar(calendar);
    out.microsecond = shifted > whole ? static_cast<std::int32_t>(shifted - whole) : 0;
    out.dayOfWeek = calendar.wDayOfWeek;
}

TIME_ZONE_INFORMATION CTimeManager::ReadZone() const
{
    if (m_hasFixedZone)
        return m_fixedZone;
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    return zone;
}

const TIME_ZONE_INFORMATION* CTimeManager::ZoneArgument() const
{
    return m_hasFixedZone ? &m_fixedZone : nullptr;
}

P<ITimeManager> CreateTimeManager()
{
    return CTimeManager::Create();
}

} // namespace win32
} // namespace vemo
