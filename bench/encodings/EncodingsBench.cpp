// Conversion between UTF-8 and UTF-16, code-point stepping and making a
// string from a wide text, against what a caller would otherwise use: the
// Windows converters, a hand-written UTF-16 loop and std::wstring. Each
// comparison runs at several sizes, so a cost that grows faster than the
// text shows as a ratio that grows with the size.
#include "bench/support/Bench.h"
#include "foundation/text/CharCursor.h"
#include "foundation/text/String.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "foundation/win32/WinApi.h"

#include <string>
#include <vector>

namespace {

using namespace vemo;

// Words of a multilingual document: mostly ASCII, some Latin-1 accents,
// Cyrillic, Chinese and characters outside the basic plane.
const wchar_t* const kWords[] = {
    L"the ", L"disc ", L"burning ", L"project ", L"is ", L"ready ", L"to ", L"write ", L"files ",
    L"and ", L"folders, ", L"copy ", L"data\n", L"caf\u00e9 ", L"gr\u00f6\u00dfe ", L"\u00e9t\u00e9 ",
    L"\u0434\u0438\u0441\u043a ", L"\u0437\u0430\u043f\u0438\u0441\u044c ", L"\u5149\u76d8\u523b\u5f55 ",
    L"\u6587\u4ef6 ", L"\U0001F4BF ", L"\U0001F600 ", L"\u20ac 9,99 ", L"Track 01.wav ",
};

// Appends words picked by a fixed-seed generator until the text's UTF-8 length reaches at least
// utf8Bytes, so the result can exceed it by up to one word. Each call with the same size gives the
// same text, so both sides of a comparison work on identical data.
std::wstring MixedText(std::size_t utf8Bytes)
{
    std::wstring text;
    std::size_t bytes = 0;
    unsigned int state = 12345;
    while (bytes < utf8Bytes) {
        // A linear congruential step that wraps modulo 2^32. The index takes bits from 16 up,
        // because the low bits of such a generator repeat with short periods.
        state = state * 1103515245u + 12345u;
        const wchar_t* word = kWords[(state >> 16) % (sizeof(kWords) / sizeof(kWords[0]))];
        text += word;
        bytes += static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, word, -1, nullptr, 0, nullptr, nullptr) - 1);
    }
    return text;
}

// Converts in two passes: the first call, with no output buffer, returns the byte count, and the
// second fills a string of exactly that size. The length is passed explicitly, so no terminator is
// counted or written.
std::string Utf8Of(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    std::string utf8(static_cast<std::size_t>(
                         WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &utf8[0], static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

std::string SizeName(std::size_t bytes)
{
    // Rounds down: 10 << 20 gives "10 MB" and 64 << 10 gives "64 KB".
    return bytes >= 1 << 20 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

// Repetitions that make one round take about as long at every size.
int RepsFor(std::size_t bytes)
{
    // Aims at about 4 MB of text per round: 1 KB runs 4096 times, 64 KB 64 times, 1 MB 4 times,
    // and 10 MB once. bytes must be nonzero, or the division fails.
    const std::size_t perRound = 4 << 20;
    return bytes >= perRound ? 1 : static_cast<int>(perRound / bytes);
}

int RoundsFor(std::size_t bytes)
{
    // Only the 10 MB run in main reaches this threshold. Its single repetition already exceeds the
    // 4 MB target, so it gets fewer rounds.
    return bytes >= (8u << 20) ? 9 : 21;
}

void CompareConversions(std::size_t size)
{
    // The size is a UTF-8 target, so utf8 is at least size bytes and wide holds the same text in
    // UTF-16.
    const std::wstring wide = MixedText(size);
    const std::string utf8 = Utf8Of(wide);
    const int utf8Length = static_cast<int>(utf8.size());
    const int wideLength = static_cast<int>(wide.size());
    const String utf8String(NewObject<CUTF8String>(reinterpret_cast<const unsigned char*>(utf8.c_str()), utf8Length,
                                                   -1, kStringBorrow));
    const String wideString(wide.c_str());
    const P<ICharEncoding> utf8Encoding = GetUTF8Encoding();
    const int reps = RepsFor(size);
    const int rounds = RoundsFor(size);
    const std::string tail = ", " + SizeName(size) + " mixed text";

    // Each buffer is one element longer than the converted text. The explicit-length calls write
    // exactly the text, so the last element keeps the vector's zero and ends it.
    std::vector<wchar_t> wideBuffer(wide.size() + 1);
    std::vector<char> utf8Buffer(utf8.size() + 1);

    // The anchor here builds a new std::wstring in every repetition and scans the input twice,
    // once to size it and once to convert.
    bench::Compare(
        "UTF-8 to UTF-16 string vs MultiByteToWideChar (size, then convert)" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(ToWCharString(utf8String)->GetData());
        },
        [&] {
            for (int i = 0; i < reps; ++i) {
                const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, nullptr, 0);
                std::wstring out(static_cast<std::size_t>(units), L'\0');
                MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, &out[0], units);
                bench::Consume(out.data());
            }
        });
    // The anchor converts once into a buffer allocated before timing, which gives the lowest cost
    // a caller could reach.
    bench::Compare(
        "UTF-8 to UTF-16 string vs MultiByteToWideChar (one call into a ready buffer)" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(ToWCharString(utf8String)->GetData());
        },
        [&] {
            for (int i = 0; i < reps; ++i) {
                MultiByteToWideChar(CP_UTF8, 0, utf8.data(), utf8Length, wideBuffer.data(),
                                    static_cast<int>(wideBuffer.size()));
                bench::Consume(wideBuffer.data());
            }
        });
    // The same two pairings in the other direction, with the library making a UTF-8 string from
    // the wide String through the UTF-8 encoding.
    bench::Compare(
        "UTF-16 to UTF-8 string vs WideCharToMultiByte (size, then convert)" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(NewObject<CString>(*wideString, utf8Encoding)->GetData());
        },
        [&] {
            for (int i = 0; i < reps; ++i) {
                const int bytes =
                    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
                std::string out(static_cast<std::size_t>(bytes), '\0');
                WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, &out[0], bytes, nullptr, nullptr);
                bench::Consume(out.data());
            }
        });
    bench::Compare(
        "UTF-16 to UTF-8 string vs WideCharToMultiByte (one call into a ready buffer)" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(NewObject<CString>(*wideString, utf8Encoding)->GetData());
        },
        [&] {
            for (int i = 0; i < reps; ++i) {
                WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8Buffer.data(),
                                    static_cast<int>(utf8Buffer.size()), nullptr, nullptr);
                bench::Consume(utf8Buffer.data());
            }
        });
}

// The code points of a UTF-16 text summed, as a hand-written loop would.
unsigned int HandSum(const wchar_t* text, std::size_t length)
{
    unsigned int sum = 0;
    std::size_t i = 0;
    while (i < length) {
        unsigned int unit = text[i++];
        // Unsigned subtraction tests the range in one comparison: a unit below 0xD800 wraps to a
        // huge value. A high surrogate combines only when a low surrogate follows. For example,
        // D83D DCBF gives (0x3D << 10) + 0xBF + 0x10000 = 0x1F4BF. A lone surrogate adds its own
        // value.
        if (unit - 0xD800u < 0x400u && i < length && text[i] - 0xDC00u < 0x400u)
            unit = ((unit - 0xD800u) << 10) + (text[i++] - 0xDC00u) + 0x10000u;
        // The sum wraps modulo 2^32, the same way on both sides, so the totals still match.
        sum += unit;
    }
    return sum;
}

void CompareStepping(std::size_t size)
{
    const std::wstring wide = MixedText(size);
    const String string(wide.c_str());
    const int reps = RepsFor(size);
    const int rounds = RoundsFor(size);
    const std::string tail = ", " + SizeName(size) + " mixed UTF-16 text";
    // Computed once before timing, as the reference the library's sums are checked against.
    unsigned int expected = HandSum(wide.data(), wide.size());

    bench::Compare(
        "stepping with GetNext vs a hand-written UTF-16 loop" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i) {
                unsigned int sum = 0;
                StringPos position = kStartPosition;
                const int length = string->GetLength();
                // The loop ends only once GetNext has moved position.charIndex up to GetLength().
                while (position.charIndex < length)
                    sum += string->GetNext(position);
                // A mismatch adds a note but does not stop the timing.
                if (sum != expected)
                    bench::Note("stepping with GetNext read other code points");
                bench::Consume(sum);
            }
        },
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(HandSum(wide.data(), wide.size()));
        });
    bench::Compare(
        "stepping with a code-point cursor vs a hand-written UTF-16 loop" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i) {
                unsigned int sum = 0;
                // The cursor is built inside each repetition, so its setup is part of the measured
                // cost.
                CCharCursor cursor(EncodedText::FromString(*string), CCharCursor::kForward);
                unsigned int codePoint = 0;
                while (cursor.Next(codePoint))
                    sum += codePoint;
                if (sum != expected)
                    bench::Note("stepping with a cursor read other code points");
                bench::Consume(sum);
            }
        },
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(HandSum(wide.data(), wide.size()));
        });
}

void CompareConstruction(std::size_t size)
{
    const std::wstring wide = MixedText(size);
    const int reps = RepsFor(size);
    const int rounds = RoundsFor(size);
    const std::string tail = ", " + SizeName(size) + " mixed UTF-16 text";

    // Both sides get only a pointer, so the std::wstring anchor must also scan for the terminator
    // to find the length.
    bench::Compare(
        "MakeWString from a wchar_t* vs std::wstring" + tail, rounds,
        [&] {
            for (int i = 0; i < reps; ++i)
                bench::Consume(MakeWString(wide.c_str())->GetData());
        },
        [&] {
            for (int i = 0; i < reps; ++i) {
                std::wstring copy(wide.c_str());
                bench::Consume(copy.data());
            }
        });
}

} // namespace

int main()
{
    const std::size_t sizes[] = { 1 << 10, 64 << 10, 1 << 20 };
    bench::Note("Conversion between UTF-8 and UTF-16");
    for (std::size_t size : sizes)
        CompareConversions(size);
    // Only the conversions also run at 10 MB.
    CompareConversions(10 << 20);
    bench::Note("Code-point stepping");
    for (std::size_t size : sizes)
        CompareStepping(size);
    bench::Note("Making a string from a wchar_t*");
    for (std::size_t size : sizes)
        CompareConstruction(size);
    return 0;
}
