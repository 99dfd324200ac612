// Construction modes, the typed string classes, null strings and the String handle.
#include "foundation/text/Latin1CharEncoding.h"
#include "foundation/text/NullString.h"
#include "foundation/text/PinnedEncodings.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/TextArguments.h"
#include "foundation/text/UTF16CharEncoding.h"
#include "foundation/text/UTF8CharEncoding.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace vemo_test {

using namespace vemo;

// Copy mode with length -1 measures the text up to its terminator, so "abc" gives three bytes and
// three characters in a buffer of the string's own, with a zero after the last byte.
TEST(StringConstructionTest, Latin1CopyOwnsATerminatedCopy)
{
    char text[] = "abc";
    P<CString> copy = NewObject<CString>(text, -1, kStringCopy);
    EXPECT_EQ(copy->GetByteLength(), 3);
    EXPECT_EQ(copy->GetLength(), 3);
    EXPECT_TRUE(copy->IsNullTerminated());
    EXPECT_NE(static_cast<const void*>(copy->GetData()), static_cast<const void*>(text));
    EXPECT_EQ(copy->GetData()[3], 0);
    EXPECT_EQ(copy->GetEncodingId(), kLatin1EncodingId);
    // Writing to the source after construction shows that the copy shares no storage with it.
    text[0] = 'X';
    EXPECT_EQ(CharsOf(*copy), (CodePoints{ 'a', 'b', 'c' }));
}

// Borrow mode uses the caller's pointer as the string's data, so writes to the array show through
// GetChar. Releasing the string must neither free nor change the caller's bytes.
TEST(StringConstructionTest, BorrowingStringReadsTheCallersBytes)
{
    char text[] = "abc";
    {
        P<CString> borrowed = NewObject<CString>(text, -1, kStringBorrow);
        EXPECT_EQ(static_cast<const void*>(borrowed->GetData()), static_cast<const void*>(text));
        EXPECT_TRUE(borrowed->IsNullTerminated());
        text[0] = 'X';
        EXPECT_EQ(borrowed->GetChar(0), static_cast<unsigned int>('X'));
    }
    // Freeing the string left the caller's bytes alone.
    EXPECT_STREQ(text, "Xbc");

    // With an explicit length of 2, the borrowed view stops before the array's terminator, so it
    // reports itself as not null terminated even though a zero follows later in memory.
    P<CString> part = NewObject<CString>(text, 2, kStringBorrow);
    EXPECT_FALSE(part->IsNullTerminated());
    EXPECT_EQ(part->GetLength(), 2);
}

// AdoptWString uses a malloc'd buffer as its storage without copying it: the data pointer equals
// the buffer, and the test never frees the buffer itself.
TEST(StringConstructionTest, AdoptedBufferIsFreedWithTheString)
{
    // Four units hold "xyz" plus its terminator.
    wchar_t* buffer = static_cast<wchar_t*>(std::malloc(4 * sizeof(wchar_t)));
    std::wcscpy(buffer, L"xyz");
    String adopted = AdoptWString(buffer);
    EXPECT_EQ(static_cast<const void*>(adopted->GetData()), static_cast<const void*>(buffer));
    EXPECT_EQ(adopted->GetLength(), 3);
    EXPECT_EQ(WideOf(adopted), L"xyz");
}

// Transcoding converts each code point into the target encoding. The é fits Latin-1 as E9, but the
// emoji does not and becomes 3F, giving 61 E9 3F 62 followed by a zero.
TEST(StringConstructionTest, TranscodingCopyDropsWhatTheTargetCannotHold)
{
    const wchar_t text[] = L"a\u00e9\U0001F600b";
    String wide(text);
    P<CString> latin1 = NewObject<CString>(*wide, GetLatin1Encoding());
    EXPECT_EQ(BytesOf(*latin1), HexBytes("61 E9 3F 62"));
    EXPECT_EQ(latin1->GetData()[4], 0);
    EXPECT_TRUE(latin1->IsNullTerminated());

    // 0x110000 is one past the largest Unicode code point, so it is dropped rather than replaced.
    // The UTF-8 result holds only 41 42, and the UTF-16 result holds two units of two bytes each.
    const unsigned int outOfRange[] = { 0x41, 0x110000, 0x42, 0 };
    String utf32(outOfRange);
    P<CString> utf8 = NewObject<CString>(*utf32, GetUTF8Encoding());
    EXPECT_EQ(BytesOf(*utf8), HexBytes("41 42"));
    EXPECT_EQ(utf8->GetLength(), 2);
    P<CWCharString> utf16 = NewObject<CWCharString>(*utf32);
    EXPECT_EQ(utf16->GetLength(), 2);
    EXPECT_EQ(utf16->GetByteLength(), 4);
}

TEST(StringConstructionTest, TypedClassesFixTheirEncodingAndCounts)
{
    const unsigned int utf32Text[] = { 0x1F600, 0x41, 0 };
    // The expected counts work out as follows. Latin-1 copies only "abc" from "abcd". The UTF-16
    // text is 'a' plus a surrogate pair, which is 3 units or 6 bytes but 2 characters. C3 A9 is
    // one UTF-8 character, so that text is 3 bytes and 2 characters. UTF-32 takes 4 bytes per
    // character, so a count of 1 borrows only the first.
    const struct
    {
        const char* name;
        P<IString> string;
        unsigned int id;
        int byteLength;
        int length;
    } cases[] = {
        { "Latin-1", NewObject<CLatin1String>("abcd", 3, kStringCopy), kLatin1EncodingId, 3, 3 },
        { "UTF-16", NewObject<CWCharString>(L"a\U0001F600", -1, -1, kStringBorrow), kUTF16EncodingId, 6, 2 },
        { "UTF-8", NewObject<CUTF8String>(reinterpret_cast<const unsigned char*>("\xC3\xA9x"), -1, -1,
                                          kStringCopy),
          kUTF8EncodingId, 3, 2 },
        { "UTF-32", NewObject<CUTF32String>(utf32Text, -1, kStringCopy), kUTF32EncodingId, 8, 2 },
        { "UTF-32 counted", NewObject<CUTF32String>(utf32Text, 1, kStringBorrow), kUTF32EncodingId, 4, 1 },
        { "code page", NewObject<CCPString>(reinterpret_cast<const unsigned char*>("ab"), -1, -1, kStringCopy),
          kCodePageEncodingId, 2, 2 },
    };
    // Each case checks that the id agrees whether read directly, through HasEncoding or through
    // the encoding object, and that none of these strings is a null string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.string->GetEncodingId(), c.id);
        EXPECT_TRUE(c.string->HasEncoding(c.id));
        EXPECT_EQ(c.string->GetEncoding()->GetId(), c.id);
        EXPECT_EQ(c.string->GetByteLength(), c.byteLength);
        EXPECT_EQ(c.string->GetLength(), c.length);
        EXPECT_FALSE(c.string->IsNull());
    }
}

// The Latin-1 constructors fill the string without asking the encoding;
// the general constructor asks it. Both must describe the same string.
TEST(StringConstructionTest, Latin1ConstructorsAgreeWithTheGeneralOne)
{
    // The cases cover an empty terminated text, bytes above 0x7F, a counted prefix of a longer
    // text, and an explicit zero length.
    const struct
    {
        const char* text;
        int length;
    } cases[] = { { "", -1 }, { "a", -1 }, { "abc\xe9\xff", -1 }, { "abcdef", 3 }, { "", 0 } };
    for (const auto& c : cases) {
        // Each case runs under all three ownership modes. Adopt mode hands each string a buffer of
        // its own, which is why buffer() is called once per constructor and returns a fresh strdup
        // in that mode.
        for (int mode : { kStringCopy, kStringBorrow, kStringAdopt }) {
            SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.length) + " mode " + std::to_string(mode));
            const auto buffer = [&c, mode]() -> const char* {
                return mode == kStringAdopt ? strdup(c.text) : c.text;
            };
            P<CString> fast = NewObject<CString>(buffer(), c.length, mode);
            // The general constructor is told whether the text is terminated: only a length of -1
            // means it is read up to its terminator.
            P<CString> general = NewObject<CString>(buffer(), c.length, -1, c.length == -1, GetLatin1Encoding(), mode);
            EXPECT_EQ(fast->GetEncodingId(), general->GetEncodingId());
            EXPECT_EQ(fast->GetEncoding().Get(), general->GetEncoding().Get());
            EXPECT_EQ(fast->GetLength(), general->GetLength());
            EXPECT_EQ(fast->GetByteLength(), general->GetByteLength());
            EXPECT_EQ(fast->IsNullTerminated(), general->IsNullTerminated());
            EXPECT_EQ(CharsOf(*fast), CharsOf(*general));
            // Equality, hashing, Substring and FindChar all read what the constructors filled in,
            // so they must agree as well. In "abc\xe9\xff", 0xFF sits at index 4 and both strings
            // must report 4. The other texts have no 0xFF, and both strings must report the same
            // miss.
            EXPECT_TRUE(fast->Equals(general.Get(), 0, -1));
            EXPECT_EQ(fast->GetHashCode(), general->GetHashCode());
            EXPECT_EQ(CharsOf(*fast->Substring(1, -1)), CharsOf(*general->Substring(1, -1)));
            EXPECT_EQ(fast->FindChar(0xFF, 0).charIndex, general->FindChar(0xFF, 0).charIndex);
        }
    }
}

// An encoding made by a caller, which strings must keep alive.
class CProbeLatin1Encoding : public CLatin1CharEncoding
{
public:
    // The probe counts its own destruction through a caller-owned int, so a test can see exactly
    // when the last reference to the encoding goes away.
    explicit CProbeLatin1Encoding(int* destroyed) : m_destroyed(destroyed) {}
    ~CProbeLatin1Encoding() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST(StringConstructionTest, StringsKeepTheirEncodingUnlessItIsPinned)
{
    // The built-in encodings are pinned, whereas a caller-made encoding is not and must be kept
    // alive by every string that uses it.
    EXPECT_TRUE(IsPinnedEncoding(GetLatin1Encoding().Get()));
    EXPECT_TRUE(IsPinnedEncoding(GetUTF16Encoding().Get()));
    EXPECT_TRUE(IsPinnedEncoding(GetUTF8Encoding().Get()));

    int destroyed = 0;
    P<ICharEncoding> encoding = NewObject<CProbeLatin1Encoding>(&destroyed);
    EXPECT_FALSE(IsPinnedEncoding(encoding.Get()));
    P<CString> first = NewObject<CString>("abc", 3, -1, true, encoding, kStringCopy);
    // The copy must hold its own reference to the encoding. After the test drops its pointer and
    // the first string, the probe is still alive, and only releasing the second string brings the
    // destroyed count to 1.
    P<CString> second = NewObject<CString>(*first);
    encoding = nullptr;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(first->GetEncoding()->GetId(), kLatin1EncodingId);
    first = nullptr;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(CharsOf(*second), (CodePoints{ 'a', 'b', 'c' }));
    second = nullptr;
    EXPECT_EQ(destroyed, 1);
}

// Every null string is empty and terminated, yet it still reports the id of its encoding.
// Appending to it or slicing it yields an ordinary string that is not null.
TEST(StringConstructionTest, NullStringsAreEmptyAndTellThemselvesApart)
{
    const struct
    {
        const char* name;
        P<IString> string;
        unsigned int id;
    } cases[] = {
        { "UTF-8", GetNullString(), kUTF8EncodingId },
        { "UTF-16", GetNullWString(), kUTF16EncodingId },
        { "UTF-32", GetNullUTF32String(), kUTF32EncodingId },
        { "Latin-1", GetNullLatin1String(), kLatin1EncodingId },
        { "code page", GetNullCPString(), kCodePageEncodingId },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.string->IsNull());
        EXPECT_TRUE(c.string->IsEmpty());
        EXPECT_EQ(c.string->GetLength(), 0);
        EXPECT_EQ(c.string->GetByteLength(), 0);
        EXPECT_TRUE(c.string->IsNullTerminated());
        EXPECT_EQ(c.string->GetEncodingId(), c.id);
        // A null string is already in terminated form, so ToNullTerminated must hand back the very
        // same object.
        EXPECT_EQ(c.string->ToNullTerminated().Get(), c.string.Get());
        P<IString> appended = c.string->Append("a");
        EXPECT_FALSE(appended->IsNull());
        EXPECT_EQ(CharsOf(*appended), (CodePoints{ 'a' }));
        P<IString> slice = c.string->Substring(0, -1);
        EXPECT_FALSE(slice->IsNull());
        EXPECT_EQ(slice->GetLength(), 0);
    }
    // The null UTF-8 string is one shared object, returned on every call.
    EXPECT_EQ(GetNullString().Get(), GetNullString().Get());
}

// The empty UTF-8 string is a shared object distinct from the null string: every call returns the
// same pointer, with zero bytes and a terminator, and IsNull is false.
TEST(StringConstructionTest, EmptyStringIsSharedAndNotNull)
{
    P<CUTF8String> empty = GetEmptyString();
    EXPECT_EQ(empty.Get(), GetEmptyString().Get());
    EXPECT_FALSE(empty->IsNull());
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->IsNullTerminated());
    EXPECT_EQ(empty->GetByteLength(), 0);
    EXPECT_EQ(empty->GetEncodingId(), kUTF8EncodingId);
}

// A String never wraps nullptr. The default handle holds the shared empty string and String(null)
// holds the null UTF-8 string. A null raw text pointer maps to the null string of its own
// encoding, and a null IString pointer or P maps to the null UTF-8 string, whether copied or
// moved.
TEST(StringConstructionTest, HandleNeverHoldsANullPointer)
{
    EXPECT_EQ(String().Get(), static_cast<IString*>(GetEmptyString().Get()));
    EXPECT_FALSE(String()->IsNull());
    EXPECT_EQ(String(null).Get(), static_cast<IString*>(GetNullString().Get()));
    EXPECT_TRUE(String(null)->IsEmpty());

    const char* noText = nullptr;
    const wchar_t* noWide = nullptr;
    const unsigned int* noUtf32 = nullptr;
    IString* noString = nullptr;
    P<IString> noPointer;
    EXPECT_EQ(String(noText).Get(), static_cast<IString*>(GetNullString().Get()));
    EXPECT_EQ(String(noWide).Get(), static_cast<IString*>(GetNullWString().Get()));
    EXPECT_EQ(String(noUtf32).Get(), static_cast<IString*>(GetNullUTF32String().Get()));
    EXPECT_EQ(String(noString).Get(), static_cast<IString*>(GetNullString().Get()));
    EXPECT_EQ(String(noPointer).Get(), static_cast<IString*>(GetNullString().Get()));
    EXPECT_EQ(String(std::move(noPointer)).Get(), static_cast<IString*>(GetNullString().Get()));
}

TEST(StringConstructionTest, NarrowAndWideHandlesBorrowWhileUtf32Copies)
{
    // Static storage keeps the borrowed arrays alive for every handle made from them here.
    static const char narrow[] = "abc";
    static const wchar_t wide[] = L"abc";
    const unsigned int utf32[] = { 'a', 'b', 0 };
    // Narrow and wide arrays are borrowed, so the data pointer is the array itself, and narrow
    // text is taken as Latin-1. UTF-32 input is copied into new storage.
    EXPECT_EQ(static_cast<const void*>(String(narrow)->GetData()), static_cast<const void*>(narrow));
    EXPECT_EQ(String(narrow)->GetEncodingId(), kLatin1EncodingId);
    EXPECT_EQ(static_cast<const void*>(String(wide)->GetData()), static_cast<const void*>(wide));
    EXPECT_EQ(String(wide)->GetLength(), 3);
    EXPECT_NE(static_cast<const void*>(String(utf32)->GetData()), static_cast<const void*>(utf32));
    EXPECT_EQ(String(utf32)->GetLength(), 2);
}

// Moving a P into a String leaves the P empty and the handle holding the same object, taking over
// the reference the P held.
TEST(StringConstructionTest, HandleTakesOverAPointerWithoutANewReference)
{
    P<IString> pointer = MakeLatin1String("abc").GetPointer();
    IString* raw = pointer.Get();
    String handle(std::move(pointer));
    EXPECT_EQ(pointer.Get(), nullptr);
    EXPECT_EQ(handle.Get(), raw);
}

// ToWCharString returns a terminated UTF-16 string as it is. The slice "bc" instead gets a new,
// terminated object, and a null input maps to the null wide string.
TEST(StringConstructionTest, ConversionsForTheOperatingSystem)
{
    String terminatedWide(L"abc");
    EXPECT_EQ(ToWCharString(terminatedWide).Get(), terminatedWide.Get());

    String slice = terminatedWide.Substring(1, 3);
    String terminatedSlice = ToWCharString(slice);
    EXPECT_NE(terminatedSlice.Get(), slice.Get());
    EXPECT_TRUE(terminatedSlice->IsNullTerminated());
    EXPECT_EQ(WideOf(terminatedSlice), L"bc");

    String nullWide = ToWCharString(String(null));
    EXPECT_TRUE(nullWide->IsNull());
    EXPECT_EQ(nullWide.Get(), static_cast<IString*>(GetNullWString().Get()));

    // Latin-1 input is transcoded to UTF-16 with a terminator, so its data can be read with wcscmp
    // as a wide C string.
    String fromLatin1 = ToWCharString(String("abc"));
    EXPECT_EQ(fromLatin1->GetEncodingId(), kUTF16EncodingId);
    EXPECT_TRUE(fromLatin1->IsNullTerminated());
    EXPECT_EQ(std::wcscmp(reinterpret_cast<const wchar_t*>(fromLatin1->GetData()), L"abc"), 0);

    // Conversion to a code page string drops the euro sign here, leaving "ab". A string already in
    // the code page comes back unchanged, and a null input stays null.
    String narrow = ToCPString(String(L"a\u20acb"));
    EXPECT_EQ(narrow->GetEncodingId(), kCodePageEncodingId);
    EXPECT_STREQ(reinterpret_cast<const char*>(narrow->GetData()), "ab");
    EXPECT_EQ(ToCPString(narrow).Get(), narrow.Get());
    EXPECT_TRUE(ToCPString(String(null))->IsNull());
}

// The makers copy exactly the given count and terminate the copy: three units of L"abcdef" give a
// terminated "abc". A null source yields the matching null string whatever count is passed.
TEST(StringConstructionTest, MakersCopyExactlyWhatTheyAreTold)
{
    String three = MakeWString(L"abcdef", 3);
    EXPECT_EQ(WideOf(three), L"abc");
    EXPECT_TRUE(three->IsNullTerminated());
    EXPECT_EQ(MakeWString(nullptr, 5).Get(), static_cast<IString*>(GetNullWString().Get()));
    EXPECT_EQ(MakeLatin1String("abcdef", 2)->GetLength(), 2);
    EXPECT_EQ(MakeLatin1String(nullptr).Get(), static_cast<IString*>(GetNullLatin1String().Get()));
    const unsigned int utf32[] = { 'x', 'y', 'z', 0 };
    EXPECT_EQ(MakeUTF32String(utf32, 2)->GetLength(), 2);
    EXPECT_EQ(MakeUTF32String(nullptr).Get(), static_cast<IString*>(GetNullUTF32String().Get()));
}

// The end of a terminated UTF-16 text is found from any address, with
// nonzero units before the text and after its terminator.
TEST(StringConstructionTest, TerminatedUtf16TextEndsAtItsFirstZeroUnitAtEveryAlignment)
{
    // Starts 0 to 31 cover every offset from a 16-byte-aligned base, and lengths 0 to 40 reach 31
    // + 82 = 113 bytes, which fits in 160.
    alignas(16) unsigned char buffer[160];
    for (int start = 0; start < 32; ++start) {
        for (int length = 0; length <= 40; ++length) {
            // The buffer is refilled on each pass so that a terminator placed earlier cannot end a
            // later text. Every other byte is 0x41, so only the zero pair placed here can end the
            // text.
            std::memset(buffer, 0x41, sizeof(buffer));
            unsigned char* text = buffer + start;
            text[2 * length] = 0;
            text[2 * length + 1] = 0;
            String string(NewObject<CString>(text, -1, -1, true, GetUTF16Encoding(), kStringCopy));
            ASSERT_EQ(string->GetByteLength(), 2 * length) << "start " << start << ", length " << length;
            ASSERT_EQ(string->GetLength(), length) << "start " << start << ", length " << length;
            EXPECT_EQ(std::memcmp(string->GetData(), text, static_cast<std::size_t>(2 * length)), 0);
        }
    }
    // A zero byte that is half of a nonzero unit ends nothing.
    const wchar_t halves[] = { 0x0100, 0x0041, 0x4100, 0 };
    EXPECT_EQ(MakeWString(halves)->GetLength(), 3);
}

TEST(StringConstructionTest, NumbersAsDecimalText)
{
    // INT_MIN has no positive counterpart in int, yet it must still come out as "-2147483648",
    // which is 11 characters with the sign.
    EXPECT_EQ(WideOf(IntToString(INT_MIN)), L"-2147483648");
    EXPECT_EQ(IntToString(INT_MIN)->GetLength(), 11);
    EXPECT_EQ(WideOf(IntToString(0)), L"0");
    EXPECT_EQ(WideOf(IntToString(4711)), L"4711");
}

TEST(StringConstructionTest, SetAndListCountsAreResolvedOnFirstUse)
{
    // A count of -1 is resolved from the terminator on the first GetCount, and the result is
    // stored back into count. An explicit count such as 2 is kept as it is.
    CharSet<char> set{ "abc", -1 };
    EXPECT_EQ(set.GetCount(), 3);
    EXPECT_EQ(set.count, 3);
    CharSet<wchar_t> fixed{ L"abc", 2 };
    EXPECT_EQ(fixed.GetCount(), 2);

    // A TextList with count -1 counts its entries up to the nullptr, giving 2 here.
    const wchar_t* texts[] = { L"one", L"two", nullptr };
    TextList<const wchar_t*> list{ texts, -1 };
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.count, 2);
}

} // namespace vemo_test
