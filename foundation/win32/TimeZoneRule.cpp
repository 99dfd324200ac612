/*
 * Converts between Windows file times, calendar records and a count of microseconds since
 * 1900-01-01 UTC, and applies a zone record's yearly daylight-saving rule without the system's own
 * zone conversions. The microsecond count is the common currency: calendar conversions go through
 * FILETIME and the system's FileTime/SystemTime calls. CompareWithTransition places a calendar
 * time against a day-in-month rule, and the two converters combine such comparisons through
 * DaylightInForce to choose between the standard and daylight bias.
 */
#include "foundation/win32/TimeZoneRule.h"

namespace vemo {
namespace win32 {

namespace {

// 109,207 days lie between 1601-01-01 and 1900-01-01.
constexpr std::int64_t kFileTimeAt1900 = 94354848000000000;
constexpr std::int64_t kMicrosecondsPerDay = 86400000000;
constexpr std::int64_t kMicrosecondsPerWeek = 7 * kMicrosecondsPerDay;

// Three-way comparison giving -1, 0 or 1, the result convention of CompareWithTransition.
int Order(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The offset of local from universal time in minutes for the chosen bias.
std::int64_t BiasMinutes(const TIME_ZONE_INFORMATION& zone, bool daylight)
{
    return static_cast<std::int64_t>(zone.Bias) + (daylight ? zone.DaylightBias : zone.StandardBias);
}

// A zone record with month 0 in its daylight date carries no rule, so its bias never changes over
// the year.
bool HasDaylightSaving(const TIME_ZONE_INFORMATION& zone)
{
    return zone.DaylightDate.wMonth != 0;
}

// The two comparisons decide: a year with daylight saving in its middle
// needs both, one whose daylight saving spans the new year either.
bool DaylightInForce(const TIME_ZONE_INFORMATION& zone, int compareToDaylightStart, int compareToStandardStart)
{
    // With daylight from March to October, a time is in daylight only when it is both after the
    // March rule and before the October one; equal months take the either branch.
    if (zone.DaylightDate.wMonth < zone.StandardDate.wMonth)
        return compareToDaylightStart >= 0 && compareToStandardStart < 0;
    return compareToDaylightStart >= 0 || compareToStandardStart < 0;
}

} // namespace

std::int64_t MicrosecondsFromFileTime(const FILETIME& fileTime)
{
    const std::int64_t ticks = static_cast<std::int64_t>((static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32)
                                                         | fileTime.dwLowDateTime);
    // Shifts the epoch from 1601 to 1900, then turns 100 ns ticks into microseconds.
    return (ticks - kFileTimeAt1900) / 10;
}

FILETIME FileTimeFromMicroseconds(std::int64_t microseconds)
{
    // The epoch offset is divided to microseconds first so it can be added before multiplying back
    // to ticks.
    const std::uint64_t ticks = static_cast<std::uint64_t>((microseconds + kFileTimeAt1900 / 10) * 10);
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(ticks);
    fileTime.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return fileTime;
}

SYSTEMTIME CalendarFromMicroseconds(std::int64_t microseconds)
{
    const FILETIME fileTime = FileTimeFromMicroseconds(microseconds);
    // Zero-initialised so a failed conversion gives an all-zero record.
    SYSTEMTIME calendar{};
    FileTimeToSystemTime(&fileTime, &calendar);
    return calendar;
}

std::int64_t MicrosecondsFromCalendar(const SYSTEMTIME& calendar)
{
    FILETIME fileTime{};
    SystemTimeToFileTime(&calendar, &fileTime);
    return MicrosecondsFromFileTime(fileTime);
}

int CompareWithTransition(const SYSTEMTIME& x, const SYSTEMTIME& rule)
{
    // Different months decide at once; the day is only worked out for the rule's own month.
    if (x.wMonth != rule.wMonth)
        return Order(x.wMonth, rule.wMonth);

    // The first of x's month at x's time of day, then its first wanted weekday.
    std::int64_t first = MicrosecondsFromCalendar(x) - (x.wDay - 1) * kMicrosecondsPerDay;
    // Weekday of the first of the month; the next two steps move forward to the first day with the
    // rule's weekday.
    const int weekday = CalendarFromMicroseconds(first).wDayOfWeek;
    first += (rule.wDayOfWeek - weekday) * kMicrosecondsPerDay;
    // Subtracting could land before the first, so a week is added back; from Friday 2024-03-01 to
    // a Sunday rule, -5 days gives February 25, plus a week gives March 3.
    if (weekday > rule.wDayOfWeek)
        first += kMicrosecondsPerWeek;

    // Week 5, or a week the month does not have, means the last such weekday.
    int target = 0;
    // Steps a week at a time up to rule.wDay weeks, stopping if the month runs out; with week 2
    // the example ends on March 10, and week 5 in a four-Sunday month keeps the fourth.
    for (int week = 1; week <= rule.wDay; ++week) {
        const SYSTEMTIME candidate = CalendarFromMicroseconds(first);
        if (candidate.wMonth != x.wMonth)
            break;
        target = candidate.wDay;
        first += kMicrosecondsPerWeek;
    }

    if (x.wDay != target)
        return Order(x.wDay, target);
    if (x.wHour != rule.wHour)
        return Order(x.wHour, rule.wHour);
    if (x.wMinute != rule.wMinute)
        return Order(x.wMinute, rule.wMinute);
    // The rule has no seconds, so any second or millisecond past its minute counts as after.
    return x.wSecond != 0 || x.wMilliseconds != 0 ? 1 : 0;
}

std::int64_t UTCToLocalByRule(const TIME_ZONE_INFORMATION& zone, std::int64_t microseconds)
{
    // Only Bias is applied here, without StandardBias; a Bias of -60 makes local time 60 minutes
    // later than universal time.
    if (!HasDaylightSaving(zone))
        return microseconds - zone.Bias * kMicrosecondsPerMinute;

    // The daylight start is compared against the standard-time reading and the standard start
    // against the daylight-time reading, as each transition happens while the other bias is in
    // force.
    const SYSTEMTIME standardLocal = CalendarFromMicroseconds(microseconds - BiasMinutes(zone, false) * kMicrosecondsPerMinute);
    const SYSTEMTIME daylightLocal = CalendarFromMicroseconds(microseconds - BiasMinutes(zone, true) * kMicrosecondsPerMinute);
    int compareToDaylightStart = CompareWithTransition(standardLocal, zone.DaylightDate);
    int compareToStandardStart = CompareWithTransition(daylightLocal, zone.StandardDate);
    // When the two readings straddle a new year, the comparison made in the other year's calendar
    // is forced to after.
    if (daylightLocal.wYear < standardLocal.wYear)
        compareToDaylightStart = 1;
    if (daylightLocal.wYear > standardLocal.wYear)
        compareToStandardStart = 1;

    const bool daylight = DaylightInForce(zone, compareToDaylightStart, compareToStandardStart);
    return microseconds - BiasMinutes(zone, daylight) * kMicrosecondsPerMinute;
}

std::int64_t LocalToUTCByRule(const TIME_ZONE_INFORMATION& zone, std::int64_t microseconds)
{
    if (!HasDaylightSaving(zone))
        return microseconds + zone.Bias * kMicrosecondsPerMinute;

    // A local time has one reading, so both rules are compared against it directly; universal time
    // is local time plus the chosen bias.
    const SYSTEMTIME local = CalendarFromMicroseconds(microseconds);
    const bool daylight = DaylightInForce(zone, CompareWithTransition(local, zone.DaylightDate),
                                          CompareWithTransition(local, zone.StandardDate));
    return microseconds + BiasMinutes(zone, daylight) * kMicrosecondsPerMinute;
}

} // namespace win32
} // namespace vemo
