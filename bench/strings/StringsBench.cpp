// Comparing, hashing and searching UTF-16 strings against the routines a
// caller would otherwise use: _wcsicmp, std::wstring ==, std::hash and
// std::wstring_view::find, at three input sizes to show that nothing grows
// faster than the text; and appending a short text to a short string against
// std::wstring + const wchar_t*.
#include "bench/support/Bench.h"
#include "foundation/text/String.h"

#include <cwchar>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using vemo::String;

// Mixed-case words with a few accented letters, as in file names and keys.
std::wstring SampleText(std::size_t units, unsigned seed)
{
    // The index (state >> 16) % 10 picks among these ten words, so the table size and the modulus
    // must change together.
    static const wchar_t* const kWords[] = { L"Volume", L"label", L"Track", L"\u00c9t\u00e9", L"session",
                                             L"DISC", L"image", L"Gr\u00f6\u00dfe", L"folder", L"Name" };
    std::wstring text;
    unsigned state = seed;
    while (text.size() < units) {
        // A linear congruential step on unsigned values, which wrap on overflow. A fixed seed
        // rebuilds the same text on every run, so results from different runs compare like with
        // like.
        state = state * 1103515245u + 12345u;
        text += kWords[(state >> 16) % 10];
        text += L' ';
    }
    // The loop overshoots by up to one word and a blank, so this cuts the text to exactly `units`,
    // possibly in the middle of a word.
    text.resize(units);
    return text;
}

// Only ASCII letters change case, by the distance of 32 between 'a' and 'A'. Accented letters such
// as É keep their case, so the swapped copy differs from the text only in ASCII case.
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
    // A separate buffer with the same contents, so the equality tests must compare characters
    // rather than pointers.
    const std::wstring copy = text;
    const std::wstring swapped = SwapCase(text);
    // The needle sits only at the very end of the haystack.
    const std::wstring needle = L"#needle#";
    // This requires `units` to exceed the needle's 8 units. For 1,024 units, the first 1,016
    // characters of the text are followed by the needle, so the haystack keeps the same length.
    const std::wstring haystack = text.substr(0, units - needle.size()) + needle;

    // Every String is built from the same std::wstring that the anchor uses, so both sides work on
    // identical content.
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
                       // The true results are counted and the count is consumed, so that no call
                       // can be discarded.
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
                       // Every call finds the needle at index units − 8, so the sum is repeats ×
                       // (units − 8).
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

// Menu texts, keys and paths: 4 to 80 characters, a few of them accented.
std::wstring UiText(unsigned& state)
{
    // Advances the caller's state so that each call gets a new length. (state >> 16) % 77 spans 0
    // to 76, which gives lengths of 4 to 80.
    state = state * 1103515245u + 12345u;
    const std::size_t length = 4 + (state >> 16) % 77;
    // The advanced state also seeds the words, so the same starting state always yields the same
    // text.
    return SampleText(length, state);
}

void RunAppend()
{
    const int pairs = 10000;
    const int rounds = 15;
    std::vector<std::wstring> lefts, rights;
    std::vector<String> oursLefts;
    // A fixed seed gives the same 10,000 pairs on every run.
    unsigned state = 11;
    for (int i = 0; i < pairs; ++i) {
        lefts.push_back(UiText(state));
        rights.push_back(UiText(state));
        // Only the left side differs in type. The right side is passed as a const wchar_t* on both
        // sides.
        oursLefts.push_back(vemo::MakeWString(lefts.back().c_str()));
    }
    bench::Note("-- short texts (" + std::to_string(pairs) + " pairs of 4 to 80 UTF-16 units)");
    bench::Compare("String + const wchar_t* vs std::wstring + const wchar_t*", rounds,
                   [&] {
                       int length = 0;
                       for (int i = 0; i < pairs; ++i)
                           length += (oursLefts[i] + rights[i].c_str())->GetLength();
                       bench::Consume(length);
                   },
                   [&] {
                       std::size_t length = 0;
                       for (int i = 0; i < pairs; ++i)
                           length += (lefts[i] + rights[i].c_str()).size();
                       bench::Consume(length);
                   });
}

} // namespace

int main()
{
    RunAppend();
    RunSize(1u << 10, "1 K");
    RunSize(64u << 10, "64 K");
    RunSize(1u << 20, "1 M");
    return 0;
}
