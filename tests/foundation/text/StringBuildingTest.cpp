// Slices, appending, prepending and replacing ranges.
#include "foundation/text/NullString.h"
#include "foundation/text/StringClasses.h"
#include "foundation/text/StringSlice.h"
#include "tests/foundation/text/StringTestSupport.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

// A Latin-1 string that reports its destruction.
class CWatchedString : public CString
{
public:
    CWatchedString(const char* text, bool* destroyed) : CString(text, -1, kStringCopy), m_destroyed(destroyed) {}
    ~CWatchedString() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

std::wstring Text(const P<IString>& string)
{
    return WideOf(String(string));
}

} // namespace

TEST(StringBuildingTest, SliceSharesTheBytesAndKeepsItsParentAlive)
{
    bool destroyed = false;
    P<IString> parent = NewObject<CWatchedString>("abcdef", &destroyed);
    P<IString> middle = parent->Substring(1, 3);
    P<IString> tail = parent->Substring(2, -1);
    EXPECT_EQ(middle->GetData(), parent->GetData() + 1);
    EXPECT_FALSE(middle->IsNullTerminated());
    EXPECT_NE(dynamic_cast<CStringSlice*>(middle.Get()), nullptr);

    parent = nullptr;
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Text(middle), L"bc");
    EXPECT_EQ(Text(tail), L"cdef");
    P<IString> sliceOfSlice = tail->Substring(1, 2);
    tail = nullptr;
    middle = nullptr;
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(Text(sliceOfSlice), L"d");
    sliceOfSlice = nullptr;
    EXPECT_TRUE(destroyed);
}

TEST(StringBuildingTest, SubstringByPositionsOnMultibyteText)
{
    String text(L"a\u00e9\U0001F600z");
    String middle = text.Substring(text->GetPosition(1), text->GetPosition(3));
    EXPECT_EQ(middle->GetLength(), 2);
    EXPECT_EQ(middle->GetByteLength(), 6);
    EXPECT_EQ(WideOf(middle), L"\u00e9\U0001F600");
    EXPECT_EQ(WideOf(text.Substring(text->GetPosition(2), kNonePosition)), L"\U0001F600z");
    // A range given backwards gives an empty slice, not a negative one.
    EXPECT_EQ(text.Substring(3, 1)->GetLength(), 0);
    EXPECT_EQ(text.Substring(3, 1)->GetByteLength(), 0);
}

TEST(StringBuildingTest, AppendPrependAndReplaceRange)
{
    String abcdef("abcdef");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(1, 2, "XY Z"))), L"aXY Zdef");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(4, -1, "!"))), L"abcd!");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(kNonePosition, 0, L"+"))), L"abcdef+");
    EXPECT_EQ(WideOf(String(abcdef->ReplaceRange(2, 100, L""))), L"ab");
    EXPECT_EQ(WideOf(String("b").Prepend("a")), L"ab");
    EXPECT_EQ(WideOf(String(L"b").Prepend(L"\u00e9")), L"\u00e9b");
    EXPECT_EQ(WideOf(String("ab") + L"\u00e9" + String(L"c")), L"ab\u00e9c");
    EXPECT_EQ(WideOf("x" + String("y")), L"xy");
    EXPECT_EQ(WideOf(L"x" + String("y")), L"xy");

    String result = String(abcdef->Append(""));
    EXPECT_NE(result.Get(), abcdef.Get());
    EXPECT_EQ(WideOf(result), L"abcdef");
    EXPECT_TRUE(result->IsNullTerminated());
    EXPECT_EQ(result->GetEncodingId(), kLatin1EncodingId);
}

TEST(StringBuildingTest, ResultsKeepTheStringsEncodingAndCounts)
{
    const unsigned char utf8[] = "a\xC3\xA9";
    P<IString> string = NewObject<CUTF8String>(utf8, -1, -1, kStringBorrow);
    P<IString> result = string->ReplaceRange(1, 1, L"\U0001F600\u20ac");
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(result->GetLength(), 3);
    EXPECT_EQ(BytesOf(*result), HexBytes("61 F0 9F 98 80 E2 82 AC"));
    EXPECT_EQ(result->GetData()[result->GetByteLength()], 0);
}

TEST(StringBuildingTest, Latin1GrowsIntoUtf8RatherThanLoseACharacter)
{
    P<IString> result = String("price ")->Append(L"\u20ac");
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(BytesOf(*result), HexBytes("70 72 69 63 65 20 E2 82 AC"));
    P<IString> prepended = String("\xE9")->Prepend(L"\u0100");
    EXPECT_EQ(prepended->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(CharsOf(*prepended), (CodePoints{ 0x100, 0xE9 }));
    // What Latin-1 holds stays Latin-1.
    P<IString> latin1 = String("a")->Append(L"\u00ff");
    EXPECT_EQ(latin1->GetEncodingId(), kLatin1EncodingId);
    EXPECT_EQ(BytesOf(*latin1), HexBytes("61 FF"));
}

TEST(StringBuildingTest, CodePointsTheEncodingLacksMakeAUtf8Result)
{
    const unsigned char bytes[] = "E=";
    P<IString> codePage = NewObject<CCPString>(bytes, -1, -1, kStringBorrow);
    P<IString> result = codePage->Append(L"\u20ac");
    EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
    EXPECT_EQ(BytesOf(*result), HexBytes("45 3D E2 82 AC"));
    EXPECT_EQ(result->GetLength(), 3);

    P<IString> inserted = codePage->ReplaceRange(1, 1, L"\u20ac");
    EXPECT_EQ(BytesOf(*inserted), HexBytes("45 E2 82 AC"));
}

TEST(StringBuildingTest, CodePointsNoEncodingHoldsAreLeftOutWithoutEndlessFallback)
{
    const unsigned int outOfRange[] = { 0x41, 0x110000, 0x42, 0 };
    String utf32(outOfRange);
    for (P<IString> target : { String(L"w").GetPointer(), String(NewObject<CUTF8String>(
                                                               reinterpret_cast<const unsigned char*>("u"), -1, -1,
                                                               kStringBorrow))
                                                               .GetPointer() }) {
        P<IString> result = target->Append(utf32.Get());
        EXPECT_EQ(result->GetEncodingId(), kUTF8EncodingId);
        EXPECT_EQ(result->GetLength(), 3);
        EXPECT_EQ(CharsOf(*result).back(), 0x42u);
    }
}

TEST(StringBuildingTest, ToNullTerminatedCopiesOnlyWhenNeeded)
{
    String abc("abcdef");
    String slice = abc.Substring(1, 3);
    String copy = slice.ToNullTerminated();
    EXPECT_NE(copy.Get(), slice.Get());
    EXPECT_TRUE(copy->IsNullTerminated());
    EXPECT_EQ(copy->GetData()[2], 0);
    EXPECT_EQ(copy->GetLength(), 2);

    String appended = abc + "g";
    EXPECT_EQ(appended.ToNullTerminated().Get(), appended.Get());
    String nullString(null);
    EXPECT_EQ(nullString.ToNullTerminated().Get(), nullString.Get());
}

TEST(StringBuildingTest, AppendingToAHandleLeavesOtherHandlesAlone)
{
    String first("ab");
    String second = first;
    first += "c";
    first += L"d";
    first += String("e");
    EXPECT_EQ(WideOf(first), L"abcde");
    EXPECT_EQ(WideOf(second), L"ab");
}

} // namespace vemo_test
