// The table of the library's localised texts.
#include "foundation/services/StringLocalizer.h"

#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo_test {

using namespace vemo;

class StringLocalizerTest : public ::testing::Test
{
protected:
    // Google Test builds a new fixture for each test, so every test starts from an empty localizer
    // made by Create.
    P<CStringLocalizer> m_localizer = CStringLocalizer::Create();
};

TEST_F(StringLocalizerTest, StoredTextsReplaceTheDefaultUntilCleared)
{
    // Before any SetString, the default comes back unchanged. A second SetString on the same id
    // replaces the first, and Clear drops every stored text, so the default returns.
    EXPECT_EQ(Narrow(m_localizer->GetString(String("vemo.X.A"), String("default"))), "default");
    m_localizer->SetString(String("vemo.X.A"), String("first"));
    m_localizer->SetString(String("vemo.X.A"), String("second"));
    EXPECT_EQ(Narrow(m_localizer->GetString(String("vemo.X.A"), String("default"))), "second");
    m_localizer->Clear();
    EXPECT_EQ(Narrow(m_localizer->GetString(String("vemo.X.A"), String("default"))), "default");
}

TEST_F(StringLocalizerTest, IdsMatchExactlyAndEmptyTextsStay)
{
    m_localizer->SetString(String("vemo.X.Empty"), String(""));
    // Storing a null String counts as storing nothing: its lookup falls back to the default. An
    // empty string, by contrast, stays stored and comes back empty.
    m_localizer->SetString(String("vemo.X.Null"), String(null));
    m_localizer->SetString(String("vemo.X.Case"), String("upper"));
    const struct
    {
        const char* id;
        const char* expected;
    } cases[] = {
        { "vemo.X.Empty", "" },
        { "vemo.X.Null", "default" },
        { "vemo.x.case", "default" },
        { "vemo.X.Case", "upper" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        String text = m_localizer->GetString(String(c.id), String("default"));
        EXPECT_EQ(Narrow(text), c.expected);
        // No lookup yields a null String, not even for the id that was given a null text.
        EXPECT_FALSE(text->IsNull());
    }
}

// Localize reads the process-wide localizer from GetStringLocalizer. Clear at the end leaves that
// shared table empty for later tests in the process.
TEST(LocalizeTest, ProcessLocalizerGivesDefaultsUntilFilled)
{
    EXPECT_EQ(Narrow(Localize(String("vemo.Test.Never"), String("As given"))), "As given");
    GetStringLocalizer()->SetString(String("vemo.Test.Set"), String("Filled"));
    EXPECT_EQ(Narrow(Localize(String("vemo.Test.Set"), String("As given"))), "Filled");
    GetStringLocalizer()->Clear();
    EXPECT_EQ(Narrow(Localize(String("vemo.Test.Set"), String("As given"))), "As given");
}

} // namespace vemo_test
