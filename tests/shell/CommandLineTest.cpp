/*
 * Tests SplitCommandLine and the app's argument accessors. Fixed cases pin the quoting and blank
 * rules. ReferenceSplit reads those rules literally and must agree with the splitter on 3000
 * random lines and on one line at the system length limit, which is also turned into an autoplay
 * job. The accessor tests show that the switch and file argument are the first two arguments and
 * need at least two, that indexes outside the line give empty text, and that each call reads the
 * line set last.
 */
#include "shell/CommandLine.h"

#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

struct SplitCase
{
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::wstring> arguments;
};

// Copies the split result into standard strings so whole vectors compare with EXPECT_EQ.
std::vector<std::wstring> Split(const wchar_t* commandLine)
{
    std::vector<std::wstring> result;
    for (const CString& argument : SplitCommandLine(commandLine))
        result.push_back(argument.Str());
    return result;
}

TEST(CommandLineTest, SplitsOnlyAtBlanksOutsideQuotes)
{
    // Only blanks separate, tabs stay inside arguments, and white space is trimmed at both ends; a
    // quote ends the current argument and opens a span up to the next quote, so ab"cd ef" gives ab
    // and cd ef.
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

// The splitting rules read literally: every argument searches the rest of the
// line for the next double quote and the next blank.
std::vector<std::wstring> ReferenceSplit(const std::wstring& commandLine)
{
    // Trimming uses iswspace, which also covers tabs and line ends, before any splitting.
    size_t first = 0;
    size_t last = commandLine.size();
    while (first < last && iswspace(commandLine[first]))
        ++first;
    while (last > first && iswspace(commandLine[last - 1]))
        --last;
    const std::wstring text = commandLine.substr(first, last - first);
    const long n = static_cast<long>(text.size());
    std::vector<std::wstring> arguments;
    // True outside a quoted span, where both the next quote and the next blank end an argument;
    // inside a span only the next quote does.
    bool quoteAndBlank = true;
    long p = -1;
    while (p < n) {
        const long start = p + 1;
        auto find = [&](wchar_t ch) {
            const size_t at = start < n ? text.find(ch, static_cast<size_t>(start)) : std::wstring::npos;
            return at == std::wstring::npos ? -1L : static_cast<long>(at);
        };
        const long q = find(L'"');
        long s = q >= 0 ? q : n;
        // With no blank left, the rest of the line is one argument even if it holds a quote, so
        // -open "C:\file.iso" keeps the path whole; otherwise the earlier of quote and blank ends
        // it.
        if (quoteAndBlank) {
            const long b = find(L' ');
            if (q < 0)
                s = b >= 0 ? b : n;
            else
                s = b < 0 ? n : std::min(q, b);
        }
        if (s < n)
            quoteAndBlank = !(text[static_cast<size_t>(s)] == L'"' && quoteAndBlank);
        // Adjacent separators give no argument, so runs of blanks collapse; a span holding only a
        // quote still gives an empty argument once its end quotes are stripped.
        if (s > start) {
            std::wstring span = text.substr(static_cast<size_t>(start), static_cast<size_t>(s - start));
            if (!span.empty() && span.front() == L'"')
                span.erase(0, 1);
            if (!span.empty() && span.back() == L'"')
                span.pop_back();
            arguments.push_back(span);
        }
        p = s;
    }
    return arguments;
}

TEST(CommandLineTest, RandomLinesSplitLikeTheRulesReadLiterally)
{
    // Quotes, blanks and tabs in every order, including runs, unclosed spans
    // and white space at both ends.
    const wchar_t alphabet[] = { L'a', L'b', L' ', L' ', L'"', L'\t', L'-' };
    // A fixed seed makes every run test the same 3000 lines, each 0 to 39 characters long.
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        std::wstring line(random() % 40, L' ');
        for (wchar_t& ch : line)
            ch = alphabet[random() % (sizeof(alphabet) / sizeof(alphabet[0]))];
        SCOPED_TRACE(WideToUtf8(line));
        ASSERT_EQ(Split(line.c_str()), ReferenceSplit(line));
    }
}

// A line at the system's length limit of short arguments after -autoplay,
// the options last: split and job alike give what the literal rules give.
TEST(CommandLineTest, AutoplayLineAtTheLengthLimitKeepsEveryArgument)
{
    constexpr size_t kLineLimit = 32767;
    const std::wstring options = L" -selectdrive D: -copy \"E: drive\" -selectdrive F: -rip";
    std::wstring line = L"-autoplay";
    // Pads with " a" while the options still fit, so the line ends at exactly 32767 characters.
    while (line.size() + 2 + options.size() <= kLineLimit)
        line += L" a";
    line += options;
    ASSERT_LE(line.size(), kLineLimit);

    const std::vector<std::wstring> expected = ReferenceSplit(line);
    // -autoplay is 9 characters and the options 54; (32767 - 9 - 54) / 2 = 16352 pads of one
    // argument each, plus -autoplay and the 7 option arguments ("E: drive" stays one), gives
    // 16360.
    ASSERT_EQ(expected.size(), 1 + (kLineLimit - 9 - options.size()) / 2 + 7);
    EXPECT_EQ(Split(line.c_str()), expected);

    TestTolvexApp app;
    app.SetCommandLine(line);
    app.PrepareMorlixJob();
    EXPECT_EQ(FieldAt(app.m_jobDescriptor, 52), 17u) << "the later -rip";
    EXPECT_EQ(FieldAt(app.m_jobDescriptor, 56), 1u);
    EXPECT_EQ(WideAt(FieldAt(app.m_jobDescriptor, 232)), L"F:") << "the later drive";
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

// The switch and file argument are filled only from two arguments up: a lone -datacd gives count 1
// and both empty, and with four arguments they are simply the first two.
TEST(CommandLineTest, SwitchAndFileNeedTwoArguments)
{
    const SwitchCase cases[] = {
        { L"", 0, L"", L"" },
        { L"-datacd", 1, L"", L"" },
        { L"-DATACD list.txt", 2, L"-DATACD", L"list.txt" },
        { L"-AudioCD \"C:\\a b\\list.txt\"", 2, L"-AudioCD", L"C:\\a b\\list.txt" },
        { L"-autoplay -selectdrive E: -rip", 4, L"-autoplay", L"-selectdrive" },
    };
    // One app serves every case, so each SetCommandLine has to replace the previous line.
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
