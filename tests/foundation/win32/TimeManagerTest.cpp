// The time manager: the two clocks, calendar splits, and local time around
// daylight-saving changes, through the system's functions and through the
// zone record's rule alone. Expected local times were computed outside the
// program from the tz database.
#include "foundation/win32/TimeManager.h"

#include "foundation/win32/TimeZoneRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;

namespace {

// One minute in microseconds, the unit of every time value here: 60 × 1,000,000.
constexpr std::int64_t kMinute = 60000000;

// Builds a transition in rule form: month, weekday (0 is Sunday), the week number in wDay with 5
// meaning the last such weekday of the month, and hour; the year and the remaining fields stay
// zero.
SYSTEMTIME Rule(WORD month, WORD weekday, WORD week, WORD hour)
{
    SYSTEMTIME rule{};
    rule.wMonth = month;
    rule.wDayOfWeek = weekday;
    rule.wDay = week;
    rule.wHour = hour;
    return rule;
}

// Bias is in minutes and added to local time to give UTC, so 300 is UTC−5. The daylight bias is
// −60 only when a daylight start month is given; a zero month, as in Tokyo's empty records, means
// no daylight saving.
TIME_ZONE_INFORMATION Zone(LONG bias, SYSTEMTIME standardStart, SYSTEMTIME daylightStart)
{
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    zone.StandardDate = standardStart;
    zone.DaylightDate = daylightStart;
    zone.StandardBias = 0;
    zone.DaylightBias = daylightStart.wMonth != 0 ? -60 : 0;
    return zone;
}

// Second Sunday of March 02:00 to first Sunday of November 02:00.
TIME_ZONE_INFORMATION NewYork()
{
    // Bias 300 is UTC−5, and UTC−4 in daylight time.
    return Zone(300, Rule(11, 0, 1, 2), Rule(3, 0, 2, 2));
}

// Last Sunday of March 02:00 to last Sunday of October 03:00.
TIME_ZONE_INFORMATION Berlin()
{
    // Bias −60 is UTC+1, and UTC+2 in daylight time.
    return Zone(-60, Rule(10, 0, 5, 3), Rule(3, 0, 5, 2));
}

// Daylight saving across the new year: first Sunday of October 02:00 to
// first Sunday of April 03:00.
TIME_ZONE_INFORMATION Sydney()
{
    // The standard start in April comes before the daylight start in October, so daylight time
    // runs from October into the next year.
    return Zone(-600, Rule(4, 0, 1, 3), Rule(10, 0, 1, 2));
}

TIME_ZONE_INFORMATION Tokyo()
{
    // Both transitions are all zero, so only the base offset of +9 hours applies.
    return Zone(-540, SYSTEMTIME{}, SYSTEMTIME{});
}

// The calendar fields of a split in a comparable form; dayOfWeek counts from 0 for Sunday, as the
// Sunday 2021-03-14 entries show.
struct Fields
{
    int year, month, day, hour, minute, second, millisecond, microsecond, dayOfWeek;
};

// universal is in microseconds from 1900-01-01 00:00 UTC (0 splits to that moment below);
// offsetMinutes is local minus universal time, in minutes.
struct LocalSplit
{
    std::int64_t universal;
    Fields local;
    int offsetMinutes;
};

// The zone is a function, called afresh for each test that uses it.
struct ZoneCase
{
    const char* name;
    TIME_ZONE_INFORMATION (*zone)();
    std::vector<LocalSplit> splits;
};

// Each zone is read one minute and one microsecond before each change, at it, 1.5 ms after it and
// hours later. In New York 06:59:59.999999 UTC at −300 gives 01:59:59.999999, while 07:00 UTC at
// −240 gives 03:00, so no local 02:xx appears. In autumn 06:00 UTC at −300 gives 01:00 again.
const std::vector<ZoneCase>& ZoneCases()
{
    static const std::vector<ZoneCase> cases = {
        { "NewYork", &NewYork, {
            { 3824693940000000LL, {2021, 3, 14, 1, 59, 0, 0, 0, 0}, -300 },  // 2021-03-14 06:59:00.000000 UTC
            { 3824693999999999LL, {2021, 3, 14, 1, 59, 59, 999, 999, 0}, -300 },  // 2021-03-14 06:59:59.999999 UTC
            { 3824694000000000LL, {2021, 3, 14, 3, 0, 0, 0, 0, 0}, -240 },  // 2021-03-14 07:00:00.000000 UTC
            { 3824694000001500LL, {2021, 3, 14, 3, 0, 0, 1, 500, 0}, -240 },  // 2021-03-14 07:00:00.001500 UTC
            { 3824712000000000LL, {2021, 3, 14, 8, 0, 0, 0, 0, 0}, -240 },  // 2021-03-14 12:00:00.000000 UTC
            { 3845253540000000LL, {2021, 11, 7, 1, 59, 0, 0, 0, 0}, -240 },  // 2021-11-07 05:59:00.000000 UTC
            { 3845253599999999LL, {2021, 11, 7, 1, 59, 59, 999, 999, 0}, -240 },  // 2021-11-07 05:59:59.999999 UTC
            { 3845253600000000LL, {2021, 11, 7, 1, 0, 0, 0, 0, 0}, -300 },  // 2021-11-07 06:00:00.000000 UTC
            { 3845253600001500LL, {2021, 11, 7, 1, 0, 0, 1, 500, 0}, -300 },  // 2021-11-07 06:00:00.001500 UTC
            { 3845271600000000LL, {2021, 11, 7, 6, 0, 0, 0, 0, 0}, -300 },  // 2021-11-07 11:00:00.000000 UTC
        } },
        { "Berlin", &Berlin, {
            { 3825881940000000LL, {2021, 3, 28, 1, 59, 0, 0, 0, 0}, 60 },  // 2021-03-28 00:59:00.000000 UTC
            { 3825881999999999LL, {2021, 3, 28, 1, 59, 59, 999, 999, 0}, 60 },  // 2021-03-28 00:59:59.999999 UTC
            { 3825882000000000LL, {2021, 3, 28, 3, 0, 0, 0, 0, 0}, 120 },  // 2021-03-28 01:00:00.000000 UTC
            { 3825882000001500LL, {2021, 3, 28, 3, 0, 0, 1, 500, 0}, 120 },  // 2021-03-28 01:00:00.001500 UTC
            { 3825900000000000LL, {2021, 3, 28, 8, 0, 0, 0, 0, 0}, 120 },  // 2021-03-28 06:00:00.000000 UTC
            { 3844630740000000LL, {2021, 10, 31, 2, 59, 0, 0, 0, 0}, 120 },  // 2021-10-31 00:59:00.000000 UTC
            { 3844630799999999LL, {2021, 10, 31, 2, 59, 59, 999, 999, 0}, 120 },  // 2021-10-31 00:59:59.999999 UTC
            { 3844630800000000LL, {2021, 10, 31, 2, 0, 0, 0, 0, 0}, 60 },  // 2021-10-31 01:00:00.000000 UTC
            { 3844630800001500LL, {2021, 10, 31, 2, 0, 0, 1, 500, 0}, 60 },  // 2021-10-31 01:00:00.001500 UTC
            { 3844648800000000LL, {2021, 10, 31, 7, 0, 0, 0, 0, 0}, 60 },  // 2021-10-31 06:00:00.000000 UTC
        } },
        { "Sydney", &Sydney, {
            { 3826454399999999LL, {2021, 4, 4, 2, 59, 59, 999, 999, 0}, 660 },  // 2021-04-03 15:59:59.999999 UTC
            { 3826454400000000LL, {2021, 4, 4, 2, 0, 0, 0, 0, 0}, 600 },  // 2021-04-03 16:00:00.000000 UTC
            { 3829910400000000LL, {2021, 5, 14, 2, 0, 0, 0, 0, 5}, 600 },  // 2021-05-13 16:00:00.000000 UTC
            { 3842179199999999LL, {2021, 10, 3, 1, 59, 59, 999, 999, 0}, 600 },  // 2021-10-02 15:59:59.999999 UTC
            { 3842179200000000LL, {2021, 10, 3, 3, 0, 0, 0, 0, 0}, 660 },  // 2021-10-02 16:00:00.000000 UTC
            { 3845635200000000LL, {2021, 11, 12, 3, 0, 0, 0, 0, 5}, 660 },  // 2021-11-11 16:00:00.000000 UTC
            { 3849946200000000LL, {2022, 1, 1, 0, 30, 0, 0, 0, 6}, 660 },  // 2021-12-31 13:30:00.000000 UTC
        } },
    };
    // Built once on first use and shared by both runs of the parameterised tests.
    return cases;
}

// A local time, counted in microseconds from the same 1900 start but on the local clock, and the
// universal time it must map to.
struct LocalToUniversal
{
    std::int64_t local;
    std::int64_t universal;
};

struct ReverseCase
{
    const char* name;
    TIME_ZONE_INFORMATION (*zone)();
    std::vector<LocalToUniversal> times;
};

const std::vector<ReverseCase>& ReverseCases()
{
    // Every local time here lies outside the skipped and repeated hours, so each has just one
    // universal time; the last entries of each zone cross a year boundary in either direction.
    static const std::vector<ReverseCase> cases = {
        { "NewYork", &NewYork, {
            { 3824674200000000LL, 3824692200000000LL },  // 2021-03-14 01:30:00.000000 local, 06:30 UTC
            { 3824681400000000LL, 3824695800000000LL },  // 2021-03-14 03:30:00.000000 local, 07:30 UTC
            { 3834129600000250LL, 3834144000000250LL },  // 2021-07-01 12:00:00.000250 local, 16:00:00.000250 UTC
            { 3845242800000000LL, 3845260800000000LL },  // 2021-11-07 03:00:00.000000 local, 08:00 UTC
            { 3849983999999999LL, 3850001999999999LL },  // 2021-12-31 23:59:59.999999 local, 2022-01-01 04:59:59.999999 UTC
        } },
        { "Berlin", &Berlin, {
            { 3825883800000000LL, 3825880200000000LL },  // 2021-03-28 01:30:00.000000 local, 00:30 UTC
            { 3825891000000000LL, 3825883800000000LL },  // 2021-03-28 03:30:00.000000 local, 01:30 UTC
            { 3844632600000000LL, 3844625400000000LL },  // 2021-10-31 01:30:00.000000 local, 2021-10-30 23:30 UTC
            { 3844639800000000LL, 3844636200000000LL },  // 2021-10-31 03:30:00.000000 local, 02:30 UTC
            { 3818448000000001LL, 3818444400000001LL },  // 2021-01-01 00:00:00.000001 local, 2020-12-31 23:00:00.000001 UTC
        } },
    };
    return cases;
}

// Copies only the calendar fields; bias and offset are checked on their own.
Fields FieldsOf(const DateTime& split)
{
    return { split.year, split.month, split.day, split.hour, split.minute, split.second,
             split.millisecond, split.microsecond, split.dayOfWeek };
}

// One string per split, so a failure shows every field at once. Milliseconds and microseconds
// print side by side: 1 ms and 500 µs read as ".001500".
std::string Describe(const Fields& f)
{
    char text[80];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d%03d day %d", f.year, f.month, f.day, f.hour,
             f.minute, f.second, f.millisecond, f.microsecond, f.dayOfWeek);
    return text;
}

// The two ways of converting: the system's functions and the record's rule.
class TimeZoneConversionTest : public testing::TestWithParam<bool>
{
protected:
    // The parameter picks the conversion: true uses the system's functions, false the zone
    // record's rule alone, as the instantiation names below show.
    P<CTimeManager> ManagerFor(const TIME_ZONE_INFORMATION& zone) const
    {
        return CTimeManager::CreateForZone(zone, GetParam());
    }
};

} // namespace

TEST_P(TimeZoneConversionTest, UniversalTimesSplitIntoLocalFieldsAroundDaylightSavingChanges)
{
    for (const ZoneCase& zoneCase : ZoneCases()) {
        const TIME_ZONE_INFORMATION zone = zoneCase.zone();
        P<CTimeManager> manager = ManagerFor(zone);
        for (const LocalSplit& split : zoneCase.splits) {
            SCOPED_TRACE(std::string(zoneCase.name) + " at " + std::to_string(split.universal));
            DateTime local;
            // The five checks per instant: calendar fields, offset in microseconds, bias,
            // GetLocalOffset agreeing with the offset, and UTCToLocal adding it.
            manager->ToLocalDateTime(local, split.universal);
            EXPECT_EQ(Describe(FieldsOf(local)), Describe(split.local));
            EXPECT_EQ(local.offset, split.offsetMinutes * kMinute);
            // The DateTime bias has the opposite sign to the record's Bias: New York's 300 becomes
            // −300 × kMinute.
            EXPECT_EQ(local.bias, -zone.Bias * kMinute);
            EXPECT_EQ(manager->GetLocalOffset(split.universal), split.offsetMinutes * kMinute);
            // For New York at 2021-03-14 07:00 UTC the offset is −240 minutes: 3824694000000000 −
            // 14400000000 = 3824679600000000, which is 03:00 local.
            EXPECT_EQ(manager->UTCToLocal(split.universal), split.universal + split.offsetMinutes * kMinute);
        }
    }
}

TEST_P(TimeZoneConversionTest, LocalTimesTurnBackIntoUniversalTimes)
{
    for (const ReverseCase& reverseCase : ReverseCases()) {
        P<CTimeManager> manager = ManagerFor(reverseCase.zone());
        for (const LocalToUniversal& time : reverseCase.times) {
            SCOPED_TRACE(std::string(reverseCase.name) + " at local " + std::to_string(time.local));
            // LocalToUTC must undo the offset that applies at that local time.
            EXPECT_EQ(manager->LocalToUTC(time.local), time.universal);
        }
    }
}

TEST_P(TimeZoneConversionTest, ZoneWithoutDaylightSavingHasOneOffset)
{
    // With no daylight rules the offset is the bias at every instant, down to 1500 µs after the
    // 1900 start.
    P<CTimeManager> manager = ManagerFor(Tokyo());
    // The record's −540 becomes +540 minutes, in microseconds.
    EXPECT_EQ(manager->GetBias(), 540 * kMinute);
    for (std::int64_t universal : { 3824694000000000LL, 3834144000000250LL, 3849946200000000LL, 1500LL }) {
        SCOPED_TRACE(universal);
        EXPECT_EQ(manager->UTCToLocal(universal), universal + 540 * kMinute);
        EXPECT_EQ(manager->GetLocalOffset(universal), manager->GetBias());
        // The round trip shows LocalToUTC subtracts exactly what UTCToLocal added.
        EXPECT_EQ(manager->LocalToUTC(universal + 540 * kMinute), universal);
    }
}

TEST_P(TimeZoneConversionTest, MillisecondFormsMultiplyByAThousand)
{
    P<CTimeManager> manager = ManagerFor(Berlin());
    DateTime fromMs;
    DateTime fromUs;
    // 3825882000001 ms is 3825882000001000 µs, 2021-03-28 01:00:00.001 UTC, the first instant of
    // Berlin daylight time; the local split is therefore 03:00:00.001, with a microsecond field of
    // 0.
    manager->ToLocalDateTimeMs(fromMs, 3825882000001LL);
    manager->ToLocalDateTime(fromUs, 3825882000001000LL);
    EXPECT_EQ(Describe(FieldsOf(fromMs)), Describe(FieldsOf(fromUs)));
    EXPECT_EQ(Describe(FieldsOf(fromMs)), Describe({ 2021, 3, 28, 3, 0, 0, 1, 0, 0 }));
    // The UTC split of the same instant keeps 01:00:00.001, with no shift.
    manager->ToUTCDateTimeMs(fromMs, 3825882000001LL);
    EXPECT_EQ(Describe(FieldsOf(fromMs)), Describe({ 2021, 3, 28, 1, 0, 0, 1, 0, 0 }));
}

// Each TEST_P runs twice, named SystemFunctions for true and ZoneRule for false.
INSTANTIATE_TEST_SUITE_P(SystemFunctionsAndRule, TimeZoneConversionTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "SystemFunctions" : "ZoneRule";
                         });

// ToUTCDateTime splits without any zone shift, even on a manager made for Berlin.
TEST(TimeManagerTest, UniversalSplitsOfChosenTimes)
{
    struct Case
    {
        std::int64_t universal;
        Fields fields;
    };
    // 0 is 1900-01-01 00:00, a Monday (dayOfWeek 1); 1500 µs after it is 1 ms and 500 µs.
    const Case cases[] = {
        { 0, { 1900, 1, 1, 0, 0, 0, 0, 0, 1 } },
        { 1500, { 1900, 1, 1, 0, 0, 0, 1, 500, 1 } },
        { 3824694000001500LL, { 2021, 3, 14, 7, 0, 0, 1, 500, 0 } },
        { 3849946199999999LL, { 2021, 12, 31, 13, 29, 59, 999, 999, 5 } },
    };
    P<CTimeManager> manager = CTimeManager::CreateForZone(Berlin(), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.universal);
        DateTime split;
        // Starting bias and offset at 1 shows that the split sets them to 0 rather than leaving
        // them as they were.
        split.bias = 1;
        split.offset = 1;
        manager->ToUTCDateTime(split, c.universal);
        EXPECT_EQ(Describe(FieldsOf(split)), Describe(c.fields));
        EXPECT_EQ(split.bias, 0);
        EXPECT_EQ(split.offset, 0);
    }
}

// CompareWithTransition gives −1, 0 or 1 as the time falls before, at or after the rule's moment,
// resolved in the time's own year.
TEST(TimeManagerTest, TransitionRuleComparison)
{
    // Unlike Rule, this fills in the year and an actual day of the month.
    auto at = [](WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second, WORD millisecond) {
        SYSTEMTIME x{};
        x.wYear = year;
        x.wMonth = month;
        x.wDay = day;
        x.wHour = hour;
        x.wMinute = minute;
        x.wSecond = second;
        x.wMilliseconds = millisecond;
        return x;
    };
    struct Case
    {
        const char* what;
        SYSTEMTIME x;
        SYSTEMTIME rule;
        int expected;
    };
    // February 2021 has four Sundays: 7, 14, 21 and 28.
    const Case cases[] = {
        { "week 5 of four is the fourth", at(2021, 2, 28, 2, 0, 0, 0), Rule(2, 0, 5, 2), 0 },
        { "the third is before the last", at(2021, 2, 21, 2, 0, 0, 0), Rule(2, 0, 5, 2), -1 },
        { "second Sunday", at(2021, 2, 14, 2, 0, 0, 0), Rule(2, 0, 2, 2), 0 },
        { "first Monday is the first", at(2021, 2, 1, 2, 0, 0, 0), Rule(2, 1, 1, 2), 0 },
        { "last Sunday of March", at(2021, 3, 28, 2, 0, 0, 0), Rule(3, 0, 5, 2), 0 },
        { "one millisecond after", at(2021, 3, 28, 2, 0, 0, 1), Rule(3, 0, 5, 2), 1 },
        { "one second after", at(2021, 3, 28, 2, 0, 1, 0), Rule(3, 0, 5, 2), 1 },
        { "one minute before", at(2021, 3, 28, 1, 59, 59, 999), Rule(3, 0, 5, 2), -1 },
        { "a later hour", at(2021, 3, 28, 3, 0, 0, 0), Rule(3, 0, 5, 2), 1 },
        { "an earlier month", at(2021, 2, 28, 2, 0, 0, 0), Rule(3, 0, 5, 2), -1 },
        { "a later month", at(2021, 4, 1, 0, 0, 0, 0), Rule(3, 0, 5, 2), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CompareWithTransition(c.x, c.rule), c.expected);
    }
}

namespace {

// The value FakeTickCounter returns; each step of the test sets it before reading the clock.
DWORD g_fakeTick = 0;

DWORD FakeTickCounter()
{
    return g_fakeTick;
}

} // namespace

TEST(TimeManagerTest, MonotonicClockStartsAtTheWallClockAndCarriesOverTheCounterWrap)
{
    // 0xFFFFFF00 is 256 ticks before the 32-bit counter wraps to zero.
    g_fakeTick = 0xFFFFFF00u;
    P<CTimeManager> manager = CTimeManager::CreateWithTickCounter(&FakeTickCounter);
    const std::int64_t start = manager->GetMilliseconds();
    const std::int64_t wall = manager->GetMicroseconds() / 1000;
    // The wall clock may have moved on between the two reads, never back.
    EXPECT_LE(start, wall);
    // The start must be within a minute of the wall clock.
    EXPECT_GT(start, wall - 60000);

    g_fakeTick = 0xFFFFFFFFu;
    // 0xFFFFFFFF − 0xFFFFFF00 = 0xFF milliseconds since the start.
    EXPECT_EQ(manager->GetMilliseconds(), start + 0xFF);
    g_fakeTick = 0x10u;
    // After the wrap, 0x100 steps to reach zero plus 0x10 more make 0x110; the clock counts the
    // wrap instead of falling back.
    EXPECT_EQ(manager->GetMilliseconds(), start + 0x110);
    g_fakeTick = 0x20u;
    // A later tick after the wrap adds 0x10 more: the wrap is counted once, not again.
    EXPECT_EQ(manager->GetMilliseconds(), start + 0x120);
}

namespace {

// A tick counter that answers each thread with its own value, so that one
// thread can hold a reading older than another's, as a thread that was held
// up between reading the counter and storing it does.
thread_local DWORD t_threadTick = 0;

// Each thread answers with its own t_threadTick, so one thread can hand the clock a tick older
// than one another thread has already given.
DWORD ThreadTickCounter()
{
    return t_threadTick;
}

struct TickReading
{
    DWORD tick;
    // Milliseconds after the first reading.
    std::int64_t expected;
};

} // namespace

// A tick older than the newest seen leaves the clock where it was. In the second case, after 0x10
// (0x110), the older 0xFFFFFFF0 stays at 0x110 instead of being taken as a further wrap; 0x20 then
// gives 0x120.
TEST(TimeManagerTest, OlderTicksReadLateNeitherCountAWrapNorTurnTheClockBack)
{
    struct Case
    {
        const char* what;
        DWORD first;
        std::vector<TickReading> readings;
    };
    const Case cases[] = {
        { "an older tick without a wrap", 1000u, { { 2000u, 1000 }, { 1500u, 1000 }, { 2500u, 1500 } } },
        { "an older tick from before the wrap, read after it",
          0xFFFFFF00u,
          { { 0x10u, 0x110 }, { 0xFFFFFFF0u, 0x110 }, { 0x20u, 0x120 }, { 0x30u, 0x130 } } },
        { "an older tick from before the wrap, read just before it",
          0xFFFFFF00u,
          { { 0xFFFFFFF0u, 0xF0 }, { 0xFFFFFF80u, 0xF0 }, { 0x5u, 0x105 } } },
        { "the tick read twice", 0xFFFFFFFFu, { { 0xFFFFFFFFu, 0 }, { 0u, 1 }, { 0u, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the manager is made and first read, so start stands for c.first.
        t_threadTick = c.first;
        P<CTimeManager> manager = CTimeManager::CreateWithTickCounter(&ThreadTickCounter);
        const std::int64_t start = manager->GetMilliseconds();
        for (const TickReading& reading : c.readings) {
            t_threadTick = reading.tick;
            // On failure the tick is shown in hex, the form the cases are written in.
            EXPECT_EQ(manager->GetMilliseconds() - start, reading.expected) << std::hex << reading.tick;
        }
    }
}

// Threads read one clock while its counter wraps, each lagging behind the
// counter by its own changing amount: every thread's readings must still rise
// with the counter, and the wrap must be counted exactly once.
TEST(TimeManagerTest, ThreadsHoldingOlderTicksAroundTheWrapCountItOnce)
{
    constexpr int kThreads = 8;
    constexpr int kReadsPerThread = 20000;
    // 8 threads × 20,000 reads = 160,000 steps, so the counter wraps once and ends at 160,000 −
    // 65,536 = 94,464.
    constexpr DWORD kFirstTick = 0xFFFF0000u; // 65,536 steps before the wrap
    constexpr int kLongestLag = 500;
    // Static, so the thread lambdas can use it; it is reset at the start of each run.
    static std::atomic<DWORD> counter{ 0 };
    counter = kFirstTick;
    t_threadTick = kFirstTick;
    P<CTimeManager> manager = CTimeManager::CreateWithTickCounter(&ThreadTickCounter);
    const std::int64_t start = manager->GetMilliseconds();

    struct Outcome
    {
        int decreases = 0;
        int aheadOfTheCounter = 0;
        int behindTheStart = 0;
    };
    std::vector<Outcome> outcomes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Outcome& outcome = outcomes[static_cast<size_t>(t)];
            std::int64_t previous = start;
            for (int i = 0; i < kReadsPerThread; ++i) {
                // The counter steps on by one for every reading of any thread.
                const DWORD now = counter.fetch_add(1) + 1;
                // The lag lies between 0 and 499 and changes with i and t, so threads keep passing
                // ticks older than ones already stored.
                const DWORD lag = static_cast<DWORD>((i * 7 + t * 131) % kLongestLag);
                t_threadTick = now - lag;
                const std::int64_t reading = manager->GetMilliseconds();
                if (reading < previous)
                    ++outcome.decreases;
                // Another thread may have stored a newer tick than this
                // thread's, but none newer than the counter has reached.
                if (reading > start + static_cast<std::int64_t>(DWORD(counter.load() - kFirstTick)))
                    ++outcome.aheadOfTheCounter;
                if (reading < start)
                    ++outcome.behindTheStart;
                previous = reading;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(0, outcomes[static_cast<size_t>(t)].decreases);
        EXPECT_EQ(0, outcomes[static_cast<size_t>(t)].aheadOfTheCounter);
        EXPECT_EQ(0, outcomes[static_cast<size_t>(t)].behindTheStart);
    }
    // The counter has wrapped once, and the clock followed it exactly.
    const DWORD last = counter.load();
    // A last value below kFirstTick shows the counter went past the wrap.
    ASSERT_LT(last, kFirstTick);
    t_threadTick = last;
    // The last tick is 160,000 steps past kFirstTick, so the clock must stand exactly 160,000 ms
    // past start.
    EXPECT_EQ(start + static_cast<std::int64_t>(kThreads) * kReadsPerThread, manager->GetMilliseconds());
}

// The system's own counter read by many threads at once: no thread sees the
// clock go back or run ahead of the wall clock.
TEST(TimeManagerTest, SystemClockReadByManyThreadsNeverGoesBackOrJumps)
{
    constexpr int kThreads = 16;
    constexpr int kReadsPerThread = 250000;
    // How far, in milliseconds, a reading may be above the wall clock read after the threads end.
    constexpr std::int64_t kAllowedLead = 10000;
    P<CTimeManager> manager = CTimeManager::Create();
    const std::int64_t start = manager->GetMilliseconds();

    struct Outcome
    {
        int decreases = 0;
        std::int64_t highest = 0;
    };
    std::vector<Outcome> outcomes(kThreads);
    std::atomic<int> ready{ 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            Outcome& outcome = outcomes[static_cast<size_t>(t)];
            // Every thread starts reading at the same moment, so that the
            // readings interleave as much as they can.
            ++ready;
            // A spin barrier: no thread starts reading until all have arrived.
            while (ready.load() < kThreads)
                std::this_thread::yield();
            std::int64_t previous = manager->GetMilliseconds();
            outcome.highest = previous;
            for (int i = 0; i < kReadsPerThread; ++i) {
                const std::int64_t reading = manager->GetMilliseconds();
                if (reading < previous)
                    ++outcome.decreases;
                outcome.highest = std::max(outcome.highest, reading);
                previous = reading;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // The clock started at the wall clock and advanced with the counter since.
    const std::int64_t expectedAtMost = manager->GetMicroseconds() / 1000 + kAllowedLead;
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(0, outcomes[static_cast<size_t>(t)].decreases);
        EXPECT_LE(outcomes[static_cast<size_t>(t)].highest, expectedAtMost);
        EXPECT_GE(outcomes[static_cast<size_t>(t)].highest, start);
    }
}

TEST(TimeManagerTest, SystemClockNeverDecreases)
{
    ITimeManager* manager = GetTimeManager().Get();
    // The shared manager is the win32 CTimeManager.
    ASSERT_NE(dynamic_cast<CTimeManager*>(manager), nullptr);
    std::int64_t previous = manager->GetMilliseconds();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = manager->GetMilliseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
    // Near the wall clock: 2020 or later, and not ahead of it.
    EXPECT_GT(previous, 3786825600000LL);
    // At most one second ahead of the wall clock read afterwards.
    EXPECT_LE(previous, manager->GetMicroseconds() / 1000 + 1000);
}

TEST(TimeManagerTest, FileTimeConversionRoundTrips)
{
    // The negative value is the earliest time a FILETIME can hold: the 94354848000000000 ticks of
    // 100 ns below equal 9435484800000000 µs.
    for (std::int64_t microseconds : { 0LL, 1LL, 999LL, 3824694000001500LL, -9435484800000000LL }) {
        SCOPED_TRACE(microseconds);
        EXPECT_EQ(MicrosecondsFromFileTime(FileTimeFromMicroseconds(microseconds)), microseconds);
    }
    FILETIME at1900{};
    const std::uint64_t ticks = 94354848000000000ULL;
    // A FILETIME holds its 64-bit tick count as a low and a high 32-bit half.
    at1900.dwLowDateTime = static_cast<DWORD>(ticks);
    at1900.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    // That tick count is the 1900 start, so it converts to zero microseconds.
    EXPECT_EQ(MicrosecondsFromFileTime(at1900), 0);
}

} // namespace vemo_test
