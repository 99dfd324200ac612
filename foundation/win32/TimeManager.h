// The Windows clock and time-zone functions behind vemo::ITimeManager; the
// object behind vemo::GetTimeManager.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/core/TimeManager.h"
#include "foundation/win32/WinApi.h"

#include <atomic>

namespace vemo {
namespace win32 {

class CTimeManager : public CObject, public virtual ITimeManager
{
public:
    using TickCounter = DWORD (*)();
    using SystemToLocalFunction = BOOL(WINAPI*)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*, SYSTEMTIME*);
    using LocalToSystemFunction = BOOL(WINAPI*)(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*, SYSTEMTIME*);

    // The system's zone, converted by the system's functions where it has them.
    static P<CTimeManager> Create();
    // A fixed zone record instead of the system's: converted by the system's
    // functions when asked for (and present), else by the record's rule alone.
    static P<CTimeManager> CreateForZone(const TIME_ZONE_INFORMATION& zone, bool useSystemConversions);
    // The system's zone with another 32-bit millisecond counter in place of timeGetTime.
    static P<CTimeManager> CreateWithTickCounter(TickCounter tickCounter);

    CTimeManager(const TIME_ZONE_INFORMATION* fixedZone, bool useSystemConversions, TickCounter tickCounter);

    // Safe on any number of threads, without a lock: on every thread the
    // clock never goes back, and each wrap of the 32-bit counter is counted
    // once. A counter value up to 2^31 ms behind the last one stored is an
    // older reading (a thread held up between reading the counter and
    // storing it), not a wrap; so the clock must be read at least once every
    // 24.8 days to see every wrap.
    std::int64_t GetMilliseconds() override;
    std::int64_t GetMicroseconds() override;
    void ToLocalDateTimeMs(DateTime& out, std::int64_t milliseconds) override;
    void ToLocalDateTime(DateTime& out, std::int64_t microseconds) override;
    void ToUTCDateTimeMs(DateTime& out, std::int64_t milliseconds) override;
    void ToUTCDateTime(DateTime& out, std::int64_t microseconds) override;
    std::int64_t GetBias() override;
    std::int64_t GetLocalOffset(std::int64_t microseconds) override;
    // Both conversions keep the part below the millisecond, also through the
    // system's functions, which work in whole milliseconds.
    std::int64_t UTCToLocal(std::int64_t microseconds) override;
    std::int64_t LocalToUTC(std::int64_t microseconds) override;

private:
    void SplitTime(DateTime& out, std::int64_t microseconds, bool local);
    TIME_ZONE_INFORMATION ReadZone() const;
    // The zone argument of the system's conversions: null for the system's
    // own zone, so that it applies the rules of the time's year.
    const TIME_ZONE_INFORMATION* ZoneArgument() const;

    LocalToSystemFunction m_tzLocalToSystem;
    SystemToLocalFunction m_systemToTzLocal;
    // Added to the counter with its wraps to give the clock: the wall-clock
    // time of construction minus the counter's value then.
    std::int64_t m_tickOffset;
    // The counter with its wraps counted (2^32 added for each): its low 32
    // bits are the newest counter value stored. Only ever moved forward.
    std::atomic<std::int64_t> m_extendedTick;
    TickCounter m_tickCounter;
    bool m_hasFixedZone;
    TIME_ZONE_INFORMATION m_fixedZone;
};

} // namespace win32
} // namespace vemo
