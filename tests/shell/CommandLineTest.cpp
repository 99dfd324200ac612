#include "shell/CommandLine.h"

#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testing_support;

namespace {

struct SplitCase
{
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::wstring> arguments;
};

std::vector<std::wstring> Split(const wchar_t* commandLine)
{
    std::vector<std::wstring> result;
    for (const CString& argument : SplitCommandLine(commandLine))
        result.push_back(argument.Str());
    return result;
}

TEST(CommandLineTest, SplitsOnlyAtBlanksOutsideQuotes)
{
    const SplitCase cases[] = {
        { "quoted path with blanks", L"-datacd \"C:\\My Files\\list 1.txt\"",
          { L"-datacd", L"C:\\My Files\\list 1.txt" } },
        { "quoted path without blanks runs to the end", L"-open \"C:\\file.iso\"", { L"-open", L"C:\\file.iso" } },
        { "inner quotes are kept", L"a\"q\"b", { L"a\"q\"b" } },
        { "blanks only", L"    ", {} },
        { "empty", L"", {} },
        { "white space at both ends", L" \t-datacd list.txt \r\n", { L"-datacd", L"list.txt" } },
        { "runs of blanks", L"-autoplay   -selectdrive    E:", { L"-autoplay", L"-selectdrive", L"E:" } },
        { "a tab does not separate", L"-open\tx", { L"-open\tx" } },
        { "quoted span between plain arguments", L"-x \"a b\" c", { L"-x", L"a b", L"c" } },
        { "argument glued to a quoted span", L"ab\"cd ef\"", { L"ab", L"cd ef" } },
        { "unclosed quote with a blank inside", L"-open \"C:\\a b", { L"-open", L"C:\\a b" } },
        { "lone quote gives an empty argument", L"-open \"", { L"-open", L"" } },
        { "empty quotes give an empty argument", L"-open \"\"", { L"-open", L"" } },
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Split(c.commandLine), c.arguments);
    }
}

TEST(CommandLineTest, NullCommandLineHasNoArguments)
{
    EXPECT_TRUE(SplitCommandLine(nullptr).empty());
}

struct SwitchCase
{
    const wchar_t* commandLine;
    int count;
    const wchar_t* jobSwitch;
    const wchar_t* fileArgument;
};

TEST(CommandLineTest, SwitchAndFileNeedTwoArguments)
{
    const SwitchCase cases[] = {
        { L"", 0, L"", L"" },
        { L"-datacd", 1, L"", L"" },
        { L"-DATACD list.txt", 2, L"-DATACD", L"list.txt" },
        { L"-AudioCD \"C:\\a b\\list.txt\"", 2, L"-AudioCD", L"C:\\a b\\list.txt" },
        { L"-autoplay -selectdrive E: -rip", 4, L"-autoplay", L"-selectdrive" },
    };
    TestTolvexApp app;
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.commandLine));
        app.SetCommandLine(c.commandLine);
        EXPECT_EQ(app.GetCommandLineArgCount(), c.count);
        EXPECT_EQ(app.GetCommandSwitch(), c.jobSwitch);
        EXPECT_EQ(app.GetCommandFileArg(), c.fileArgument);
    }
}

TEST(CommandLineTest, ArgumentsOutsideTheLineAreEmpty)
{
    TestTolvexApp app;
    app.SetCommandLine(L"-open x.iso");
    EXPECT_EQ(app.GetCommandLineArg(0), L"-open");
    EXPECT_EQ(app.GetCommandLineArg(1), L"x.iso");
    EXPECT_EQ(app.GetCommandLineArg(2), L"");
    EXPECT_EQ(app.GetCommandLineArg(-1), L"");
}

TEST(CommandLineTest, EveryCallSplitsTheCurrentLineAgain)
{
    TestTolvexApp app;
    app.SetCommandLine(L"-open a.iso");
    EXPECT_EQ(app.GetCommandFileArg(), L"a.iso");
    app.SetCommandLine(L"-open b.iso");
    EXPECT_EQ(app.GetCommandFileArg(), L"b.iso");
}

} // namespace
