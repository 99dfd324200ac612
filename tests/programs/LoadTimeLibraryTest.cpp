// The internet library is linked when the programs load.
#include "tests/support/ProgramRun.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The loader's status for a missing DLL, which the process ends with.
constexpr DWORD kDllNotFound = 0xC0000135;

TEST(LoadTimeLibraryTest, WithoutTheInternetLibraryNeitherProgramStarts)
{
    ProductSettingsGuard settings;
    TempFolder folder;
    CopyFromBuild(folder.Path(), { L"zephrane8.exe", L"ostrel8.exe", L"kvl_spti.dll" });
    const std::wstring record = folder / L"spti.txt";
    ScopedEnvironment environment({ { L"KVL_SPTI_RECORD", record } });

    for (const wchar_t* program : { L"zephrane8.exe", L"ostrel8.exe" }) {
        SCOPED_TRACE(WideToUtf8(program));
        ProgramResult result = RunProgram(folder / program, L"", 30000);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, kDllNotFound);
        EXPECT_TRUE(result.boxes.empty());
    }
    // Not even the first start-up step ran.
    EXPECT_FALSE(FileExists(record));
}

} // namespace
