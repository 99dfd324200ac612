// The program's tables exist before ordinary static initialisers run and stay
// built to the end of the process: code that runs after every other exit-time
// step of the program still maps case through them.
#include "foundation/text/CharacterTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>

using vemo::g_characterTables;

namespace {

// What an ordinary static initialiser of this program sees.
const std::int32_t g_lowerAAtStaticInitialisation = g_characterTables->ToLowerCase(0x41);

// Made before the tables are built, so its destructor runs after every
// exit-time step registered by the tables' initialiser or later. When armed it
// ends the process with a code that tells whether it found the tables built.
constexpr int kFoundNotBuilt = 3;
constexpr int kFoundBuilt = 4;

struct ExitProbe
{
    bool armed = false;
    ~ExitProbe()
    {
        if (!armed)
            return;
        const bool built = g_characterTables->GetLimit() == 0x2FA1E && g_characterTables->ToLowerCase(0x41) == 0x61
            && g_characterTables->ToUpperCase(0x3C2) == 0x3A3 && g_characterTables->ToLowerCase(0x416) == 0x436;
        std::fflush(nullptr);
        std::_Exit(built ? kFoundBuilt : kFoundNotBuilt);
    }
};

ExitProbe g_exitProbe __attribute__((init_priority(150)));

TEST(CharacterTablesLifetimeTest, AreBuiltBeforeOrdinaryStaticInitialisers)
{
    EXPECT_EQ(g_lowerAAtStaticInitialisation, 0x61);
}

TEST(CharacterTablesLifetimeTest, AreKeptToTheEndOfTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_exitProbe.armed = true;
            std::exit(0);
        },
        testing::ExitedWithCode(kFoundBuilt), "");
}

} // namespace
