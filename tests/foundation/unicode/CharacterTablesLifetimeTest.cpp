// The program's tables exist before ordinary static initialisers run and are
// cleared at exit, before the destructors of objects made earlier than them.
#include "foundation/text/CharacterTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

using vemo::g_characterTables;

namespace {

// What an ordinary static initialiser of this program sees.
const std::int32_t g_lowerAAtStaticInitialisation = g_characterTables.ToLowerCase(0x41);

// Made before the tables are built, so its destructor runs after their
// exit-time Clear. When armed it ends the process with a code that tells
// whether it found the tables cleared.
constexpr int kFoundCleared = 3;
constexpr int kFoundBuilt = 4;

struct ExitProbe
{
    bool armed = false;
    ~ExitProbe()
    {
        if (!armed)
            return;
        const bool cleared = g_characterTables.GetLimit() == 0 && g_characterTables.ToLowerCase(0x41) == 0x41;
        std::fflush(nullptr);
        std::_Exit(cleared ? kFoundCleared : kFoundBuilt);
    }
};

ExitProbe g_exitProbe __attribute__((init_priority(150)));

TEST(CharacterTablesLifetimeTest, AreBuiltBeforeOrdinaryStaticInitialisers)
{
    EXPECT_EQ(g_lowerAAtStaticInitialisation, 0x61);
}

TEST(CharacterTablesLifetimeTest, AreClearedAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_exitProbe.armed = true;
            std::exit(0);
        },
        testing::ExitedWithCode(kFoundCleared), "");
}

} // namespace
