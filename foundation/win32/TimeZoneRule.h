// Calendar values and the day-in-month transition rules of a Windows zone
// record, for converting times where the system's own functions are missing
// or a zone other than the system's is wanted.
#pragma once

#include "foundation/win32/WinApi.h"

#include <cstdint>

namespace vemo {
namespace win32 {

constexpr std::int64_t kMicrosecondsPerMinute = 60000000;

// FILETIME (100 ns since 1601) and microseconds since 1900-01-01 UTC.
std::int64_t MicrosecondsFromFileTime(const FILETIME& fileTime);
FILETIME FileTimeFromMicroseconds(std::int64_t microseconds);

// The calendar value of a time; the part below the millisecond is dropped.
SYSTEMTIME CalendarFromMicroseconds(std::int64_t microseconds);
std::int64_t MicrosecondsFromCalendar(const SYSTEMTIME& calendar);

// -1, 0 or 1: x before, at or after the instant at which the rule (month, day
// of week, week 1 to 5 in wDay with 5 the last, hour, minute) falls in x's
// year. x with seconds or milliseconds at the rule's minute is after it.
int CompareWithTransition(const SYSTEMTIME& x, const SYSTEMTIME& rule);

// Universal to local time by the zone record's rule alone; keeps the part
// below the millisecond.
std::int64_t UTCToLocalByRule(const TIME_ZONE_INFORMATION& zone, std::int64_t microseconds);
// Local to universal time by the zone record's rule alone.
std::int64_t LocalToUTCByRule(const TIME_ZONE_INFORMATION& zone, std::int64_t microseconds);

} // namespace win32
} // namespace vemo
