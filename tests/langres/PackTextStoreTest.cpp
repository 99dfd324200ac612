// The pack's text store: texts handed out stay where they are while more
// texts arrive and when a key is set again.
#include "langres/LangPack.h"
#include "langres/PackTextStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PackTextStore, TextsStayWhereTheyAreWhileTheStoreGrows)
{
    CPackTextStore store;
    std::vector<std::pair<const wchar_t*, std::wstring>> handedOut;
    // Growing texts, so later ones need blocks of their own.
    for (int i = 0; i < 3000; ++i) {
        const std::wstring key = L"key" + std::to_wstring(i);
        const std::wstring text(static_cast<size_t>(i % 700), static_cast<wchar_t>(L'a' + i % 26));
        // The key is copied into the store first, so the view passed to Set points into storage
        // that lives as long as the store does.
        const wchar_t* storedKey = store.Copy(key);
        store.Set(std::wstring_view(storedKey, key.size()), store.Copy(text));
        // The pointer Find returns now is kept and read only after all 3000 insertions, so any
        // block that moved would be caught.
        handedOut.emplace_back(store.Find(key.c_str()), text);
    }
    EXPECT_EQ(store.GetCount(), 3000u);
    for (const auto& [pointer, text] : handedOut)
        ASSERT_EQ(std::wstring(pointer), text);
}

TEST(PackTextStore, ReservedUnitsTakeWhatWasCommitted)
{
    CPackTextStore store;
    store.Reserve(2, 8);
    // Eight units are reserved, but Commit(2) keeps only the 'k' and its terminator, and returns
    // where the key starts.
    wchar_t* place = store.ReserveUnits(8);
    place[0] = L'k';
    place[1] = L'\0';
    const wchar_t* key = store.Commit(2);
    const wchar_t* text = store.Copy(L"value");
    store.Set(std::wstring_view(key, 1), text);
    EXPECT_STREQ(store.Find(L"k"), L"value");
    // Lookups are case-sensitive, and a key that was never set finds nothing.
    EXPECT_EQ(store.Find(L"K"), nullptr);
    EXPECT_EQ(store.Find(L""), nullptr);
    store.Clear();
    EXPECT_EQ(store.Find(L"k"), nullptr);
}

TEST(LangPackTexts, AnEarlierTextStaysReadableWhenItsKeyIsSetAgain)
{
    CLangPack pack(L"unused.kvlLang");
    pack.SetText(L"Menu.Open", L"first");
    // The first text's pointer is kept across the second SetText and must still read "first"
    // afterwards.
    const wchar_t* first = pack.GetText(L"Menu.Open");
    pack.SetText(L"Menu.Open", L"second");
    EXPECT_STREQ(first, L"first");
    EXPECT_STREQ(pack.GetText(L"Menu.Open"), L"second");
    // An empty key is accepted and can be read back.
    pack.SetText(L"", L"empty key");
    EXPECT_STREQ(pack.GetText(L""), L"empty key");
    pack.ClearTexts();
    EXPECT_EQ(pack.GetText(L"Menu.Open"), nullptr);
}
