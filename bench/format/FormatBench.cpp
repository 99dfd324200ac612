// The push formatter against the C library's wide formatting into a buffer,
// for the two kinds of text the file operations format. Each is timed three
// ways: with the format string made for every text, as a caller writing
// CStringFormat(String("...")) does; with the format string kept; and against
// the C library followed by making a string of its buffer, which is what a
// caller that needs a String would do instead.
#include "bench/support/Bench.h"
#include "foundation/text/StringFormat.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

constexpr int kTexts = 1000000;
constexpr int kRounds = 7;

const vemo::String g_prefix("~zeph");
const vemo::String g_suffix(".tmp");

unsigned int NameNumber(int i)
{
    return static_cast<unsigned int>(i * 2654435761LL);
}

vemo::String FormatUniqueName(const vemo::String& formatText, int i)
{
    vemo::CStringFormat format(formatText);
    format.PushString(g_prefix);
    format.PushInteger(NameNumber(i), false);
    format.PushString(g_suffix);
    return format.GetResult();
}

vemo::String FormatNumber(const vemo::String& formatText, int i)
{
    vemo::CStringFormat format(formatText);
    format.PushInteger(i - kTexts / 2, true);
    return format.GetResult();
}

int PrintUniqueName(wchar_t* buffer, size_t size, int i)
{
    return _snwprintf(buffer, size, L"%s%08X%s", L"~zeph", NameNumber(i), L".tmp");
}

int PrintNumber(wchar_t* buffer, size_t size, int i)
{
    return _snwprintf(buffer, size, L"%d", i - kTexts / 2);
}

void CompareOne(const std::string& name, const char* formatText,
                const std::function<vemo::String(const vemo::String&, int)>& ours,
                const std::function<int(wchar_t*, size_t, int)>& anchor)
{
    bench::Compare(
        name + ", format made per text, vs _snwprintf", kRounds,
        [&] {
            for (int i = 0; i < kTexts; ++i)
                bench::Consume(ours(vemo::String(formatText), i));
        },
        [&] {
            wchar_t buffer[64];
            for (int i = 0; i < kTexts; ++i) {
                anchor(buffer, sizeof(buffer) / sizeof(buffer[0]), i);
                bench::Consume(buffer);
            }
        });
    const vemo::String kept(formatText);
    bench::Compare(
        name + ", format kept, vs _snwprintf", kRounds,
        [&] {
            for (int i = 0; i < kTexts; ++i)
                bench::Consume(ours(kept, i));
        },
        [&] {
            wchar_t buffer[64];
            for (int i = 0; i < kTexts; ++i) {
                anchor(buffer, sizeof(buffer) / sizeof(buffer[0]), i);
                bench::Consume(buffer);
            }
        });
    bench::Compare(
        name + ", format made per text, vs _snwprintf and MakeWString", kRounds,
        [&] {
            for (int i = 0; i < kTexts; ++i)
                bench::Consume(ours(vemo::String(formatText), i));
        },
        [&] {
            wchar_t buffer[64];
            for (int i = 0; i < kTexts; ++i) {
                const int length = anchor(buffer, sizeof(buffer) / sizeof(buffer[0]), i);
                bench::Consume(vemo::MakeWString(buffer, length));
            }
        });
}

} // namespace

int main()
{
    bench::Note("one million texts each");
    CompareOne("%s%08X%s", "%s%08X%s", FormatUniqueName, PrintUniqueName);
    CompareOne("%d", "%d", FormatNumber, PrintNumber);
    return 0;
}
