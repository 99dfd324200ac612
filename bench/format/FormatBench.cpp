// The push formatter against the C library's wide formatting into a buffer,
// for the two kinds of text the file operations format.
#include "bench/support/Bench.h"
#include "foundation/text/StringFormat.h"

#include <cstdio>

namespace {

constexpr int kTexts = 1000000;
constexpr int kRounds = 7;

void FormatUniqueNames()
{
    const vemo::String prefix("~zeph");
    const vemo::String suffix(".tmp");
    for (int i = 0; i < kTexts; ++i) {
        vemo::CStringFormat format(vemo::String("%s%08X%s"));
        format.PushString(prefix);
        format.PushInteger(i * 2654435761LL, false);
        format.PushString(suffix);
        bench::Consume(format.GetResult());
    }
}

void PrintUniqueNames()
{
    wchar_t buffer[64];
    for (int i = 0; i < kTexts; ++i) {
        _snwprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"%s%08X%s", L"~zeph",
                   static_cast<unsigned int>(i * 2654435761LL), L".tmp");
        bench::Consume(buffer);
    }
}

void FormatNumbers()
{
    for (int i = 0; i < kTexts; ++i) {
        vemo::CStringFormat format(vemo::String("%d"));
        format.PushInteger(i - kTexts / 2, true);
        bench::Consume(format.GetResult());
    }
}

void PrintNumbers()
{
    wchar_t buffer[16];
    for (int i = 0; i < kTexts; ++i) {
        _snwprintf(buffer, sizeof(buffer) / sizeof(buffer[0]), L"%d", i - kTexts / 2);
        bench::Consume(buffer);
    }
}

} // namespace

int main()
{
    bench::Note("one million texts each; anchor: _snwprintf into a stack buffer");
    bench::Compare("format %s%08X%s", kRounds, FormatUniqueNames, PrintUniqueNames);
    bench::Compare("format %d", kRounds, FormatNumbers, PrintNumbers);
    return 0;
}
