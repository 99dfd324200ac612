// The system's two clocks and its conversions between universal and local time.
//
// Times are 64-bit signed counts from 1900-01-01 00:00:00 UTC: microseconds for
// the wall clock and the conversions, milliseconds for the monotonic clock and
// the operations whose names end in Ms.
#pragma once

#include "foundation/core/Base.h"
#include "foundation/core/SmartPointer.h"

#include <cstdint>

namespace vemo {

// A time split into calendar fields.
struct DateTime
{
    std::int32_t year = 0;
    std::int32_t month = 0;       // 1 to 12
    std::int32_t day = 0;         // 1 to 31
    std::int32_t hour = 0;        // 0 to 23
    std::int32_t minute = 0;      // 0 to 59
    std::int32_t second = 0;      // 0 to 59
    std::int32_t millisecond = 0; // 0 to 999
    std::int32_t microsecond = 0; // 0 to 999, the part below the millisecond
    std::int32_t dayOfWeek = 0;   // 0 = Sunday to 6 = Saturday
    // Microseconds: the zone's base offset (local minus universal) for a local
    // result, 0 for a universal one.
    std::int64_t bias = 0;
    // Microseconds: the offset actually applied (daylight saving included) for
    // a local result, 0 for a universal one.
    std::int64_t offset = 0;
};

class ITimeManager : public virtual IBase
{
public:
    // The monotonic clock: starts at the wall-clock time of the manager's
    // creation and then only advances.
    virtual std::int64_t GetMilliseconds() = 0;
    // The wall clock.
    virtual std::int64_t GetMicroseconds() = 0;
    // ToLocalDateTime of a time in milliseconds.
    virtual void ToLocalDateTimeMs(DateTime& out, std::int64_t milliseconds) = 0;
    // Splits a universal time into local calendar fields.
    virtual void ToLocalDateTime(DateTime& out, std::int64_t microseconds) = 0;
    // ToUTCDateTime of a time in milliseconds.
    virtual void ToUTCDateTimeMs(DateTime& out, std::int64_t milliseconds) = 0;
    // Splits a universal time into universal calendar fields.
    virtual void ToUTCDateTime(DateTime& out, std::int64_t microseconds) = 0;
    // The zone's base offset in microseconds, without its standard or daylight bias.
    virtual std::int64_t GetBias() = 0;
    // The offset (local minus universal) in force at a universal time.
    virtual std::int64_t GetLocalOffset(std::int64_t microseconds) = 0;
    virtual std::int64_t UTCToLocal(std::int64_t microseconds) = 0;
    virtual std::int64_t LocalToUTC(std::int64_t microseconds) = 0;
};

// The process's time manager, created on first use, kept to the end of the process.
P<ITimeManager>& GetTimeManager();

} // namespace vemo
