// The job preparation of an autoplay line of many short arguments, at three
// lengths up to the system's limit of 32,767 characters. A ratio that stays
// level as the line grows shows a cost proportional to the line's length.
#include "bench/support/Bench.h"

#include "shell/CommandLine.h"
#include "shell/TolvexApp.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRounds = 41;

// The application object as start-up leaves it, with a command line of our
// choosing and no user data folder of its own.
class BenchApp : public CTolvexApp
{
public:
    BenchApp() : CTolvexApp(NoInstanceCheck{}) { m_hInstance = GetModuleHandleW(nullptr); }

    void SetCommandLine(const std::wstring& text)
    {
        m_commandLine = text;
        m_lpCmdLine = &m_commandLine[0];
    }

private:
    std::wstring m_commandLine;
};

// "-autoplay a a a ... -rip", length characters long.
std::wstring AutoplayLine(size_t length)
{
    const std::wstring tail = L" -rip";
    std::wstring line = L"-autoplay";
    while (line.size() + 2 + tail.size() <= length)
        line += L" a";
    return line + tail;
}

// A caller's plain split: copies of the blank-separated words, no quote rules.
std::vector<std::wstring> PlainSplit(std::wstring_view text)
{
    std::vector<std::wstring> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L' ', start);
        if (end == std::wstring_view::npos)
            end = text.size();
        if (end > start)
            words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

void CompareAtLength(size_t length)
{
    const std::wstring line = AutoplayLine(length);
    bench::Note(std::to_string(line.size()) + " characters, " + std::to_string(PlainSplit(line).size()) +
                " arguments");

    bench::Compare("  split / plain split", kRounds,
                   [&] { bench::Consume(SplitCommandLine(line.c_str()).size()); },
                   [&] { bench::Consume(PlainSplit(line).size()); });

    // The anchor prepares the same job without a command line and then
    // splits the line plainly: what the line adds is measured against the
    // cost of reading it once.
    BenchApp withLine;
    withLine.SetCommandLine(line);
    BenchApp withoutLine;
    bench::Compare("  job preparation / preparation without the line + plain split", kRounds,
                   [&] {
                       withLine.PrepareMorlixJob();
                       bench::Consume(withLine.m_jobDescriptor.jobKind);
                   },
                   [&] {
                       withoutLine.PrepareMorlixJob();
                       bench::Consume(PlainSplit(line).size());
                   });
}

} // namespace

int main()
{
    for (size_t length : { 1024u, 8192u, 32767u })
        CompareAtLength(length);
    return 0;
}
