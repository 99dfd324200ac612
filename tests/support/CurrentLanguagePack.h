// A translated program for the length of a test: a language pack of the given
// texts, written to a temporary folder, is the program's current pack, and
// the pack manager is emptied again afterwards. For test programs that link
// the language resources.
#pragma once

#include "langres/LangPackMan.h"
#include "tests/support/PackFileBuilder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace testing_support {

class CurrentLanguagePack
{
public:
    // Keys and their texts.
    explicit CurrentLanguagePack(std::initializer_list<std::pair<std::wstring, std::wstring>> texts)
    {
        PackFileBuilder builder("LANGPU16", 1, 1);
        builder.Header(L"Zephrane", L"8", L"Testisch", L"");
        for (const auto& [key, text] : texts)
            builder.Entry(key, text);
        const std::wstring path = m_folder / L"Zephrane-xx.kvlLang";
        EXPECT_TRUE(builder.WriteTo(path));
        g_langPackMan.RemoveAll();
        g_langPackMan.AddPackFile(path.c_str());
        g_langPackMan.SelectPack(0);
        EXPECT_NE(g_langPackMan.GetCurrentPack(), nullptr) << "the pack of the test's texts is current";
    }
    ~CurrentLanguagePack() { g_langPackMan.RemoveAll(); }
    CurrentLanguagePack(const CurrentLanguagePack&) = delete;
    CurrentLanguagePack& operator=(const CurrentLanguagePack&) = delete;

private:
    TempFolder m_folder;
};

} // namespace testing_support
