// Comparing, hashing and searching UTF-16 strings against the routines a
// caller would otherwise use: _wcsicmp, std::wstring ==, std::hash and
// std::wstring_view::find, at three input sizes to show that nothing grows
// faster than the text.
#include "bench/support/Bench.h"
#include "foundation/text/String.h"

#include <cwchar>
#include <functional>
#include <string>
#include <string_view>

namespace {

using vemo::String;

// Mixed-case words with a few accented letters, as in file names and keys.
std::wstring SampleText(std::size_t units, unsigned seed)
{
    static const wchar_t* const kWords[] = { L"Volume", L"label", L"Track", L"\u00c9t\u00e9", L"session",
                                             L"DISC", L"image", L"Gr\u00f6\u00dfe", L"folder", L"Name" };
    std::wstring text;
    unsigned state = seed;
    while (text.size() < units) {
        state = state * 1103515245u + 12345u;
        text += kWords[(state >> 16) % 10];
        text += L' ';
    }
    text.resize(units);
    return text;
}

std::wstring SwapCase(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - 32);
        else if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c + 32);
    }
    return text;
}

int RepeatsFor(std::size_t units)
{
    // About 8 million units per timed call.
    const std::size_t repeats = (8u << 20) / units;
    return static_cast<int>(repeats < 1 ? 1 : repeats);
}

void RunSize(std::size_t units, const char* label)
{
    const int repeats = RepeatsFor(units);
    const int rounds = 15;
    const std::wstring text = SampleText(units, 7);
    const std::wstring copy = text;
    const std::wstring swapped = SwapCase(text);
    // The needle sits only at the very end of the haystack.
    const std::wstring needle = L"#needle#";
    const std::wstring haystack = text.substr(0, units - needle.size()) + needle;

    const String ours = vemo::MakeWString(text.c_str());
    const String oursCopy = vemo::MakeWString(copy.c_str());
    const String oursSwapped = vemo::MakeWString(swapped.c_str());
    const String oursHaystack = vemo::MakeWString(haystack.c_str());
    const String oursNeedle = vemo::MakeWString(needle.c_str());

    bench::Note(std::string("-- ") + label + " (" + std::to_string(units) + " UTF-16 units, " +
                std::to_string(repeats) + " calls per round)");
    bench::Compare(std::string("EqualsNoCase vs _wcsicmp, ") + label, rounds,
                   [&] {
                       int equal = 0;
                       for (int i = 0; i < repeats; ++i)
                           equal += ours->EqualsNoCase(oursSwapped.Get()) ? 1 : 0;
                       bench::Consume(equal);
                   },
                   [&] {
                       int equal = 0;
                       for (int i = 0; i < repeats; ++i)
                           equal += _wcsicmp(text.c_str(), swapped.c_str()) == 0 ? 1 : 0;
                       bench::Consume(equal);
                   });
    bench::Compare(std::string("Equals vs std::wstring ==, ") + label, rounds,
                   [&] {
                       int equal = 0;
                       for (int i = 0; i < repeats; ++i)
                           equal += ours->Equals(oursCopy.Get()) ? 1 : 0;
                       bench::Consume(equal);
                   },
                   [&] {
                       int equal = 0;
                       for (int i = 0; i < repeats; ++i)
                           equal += text == copy ? 1 : 0;
                       bench::Consume(equal);
                   });
    bench::Compare(std::string("GetHashCode vs std::hash, ") + label, rounds,
                   [&] {
                       unsigned sum = 0;
                       for (int i = 0; i < repeats; ++i)
                           sum += static_cast<unsigned>(ours->GetHashCode());
                       bench::Consume(sum);
                   },
                   [&] {
                       std::size_t sum = 0;
                       for (int i = 0; i < repeats; ++i)
                           sum += std::hash<std::wstring_view>()(std::wstring_view(text));
                       bench::Consume(sum);
                   });
    bench::Compare(std::string("Find vs std::wstring_view::find, ") + label, rounds,
                   [&] {
                       int found = 0;
                       for (int i = 0; i < repeats; ++i)
                           found += oursHaystack->Find(oursNeedle.Get()).charIndex;
                       bench::Consume(found);
                   },
                   [&] {
                       std::size_t found = 0;
                       for (int i = 0; i < repeats; ++i)
                           found += std::wstring_view(haystack).find(needle);
                       bench::Consume(found);
                   });
}

} // namespace

int main()
{
    RunSize(1u << 10, "1 K");
    RunSize(64u << 10, "64 K");
    RunSize(1u << 20, "1 M");
    return 0;
}
