// The stream errors: their texts, their URIs and their copies.
#include "foundation/streams/StreamErrors.h"

#include "foundation/uri/URIObject.h"
#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

namespace vemo_test {

using namespace vemo;

namespace {

P<IURI> SampleURI()
{
    return CURI::Create(String("ftp"), String("/pub/data.bin"), String("example.org"));
}

} // namespace

// Built without a URI: a fixed text, and GetURI gives null.
TEST(StreamErrors, ClosedErrorHasItsTextAndNoURI)
{
    const CStreamClosedError error;
    EXPECT_EQ("The stream has been closed.", Narrow(error.GetDescription()));
    EXPECT_EQ(nullptr, error.GetURI().Get());
}

TEST(StreamErrors, EndOfStreamWithoutURI)
{
    const CEndOfStreamError error;
    EXPECT_EQ("Unexpected end of data stream.", Narrow(error.GetDescription()));
    EXPECT_EQ(nullptr, error.GetURI().Get());
}

// The error holds a different URI object than the one it was given, though with the same text. Its
// description adds that text in parentheses.
TEST(StreamErrors, EndOfStreamWithURIKeepsItsOwnCopy)
{
    P<IURI> uri = SampleURI();
    const CEndOfStreamError error(uri);
    EXPECT_EQ("Unexpected end of data stream (uri: 'ftp://example.org/pub/data.bin').", Narrow(error.GetDescription()));
    ASSERT_NE(nullptr, error.GetURI().Get());
    EXPECT_NE(uri.Get(), error.GetURI().Get());
    EXPECT_EQ(Narrow(uri->ToString()), Narrow(error.GetURI()->ToString()));
}

TEST(StreamErrors, StreamErrorNamesItsURI)
{
    P<IURI> uri = SampleURI();
    // The %URI% marker in the message is replaced by the URI's text.
    const CStreamError error(String("Cannot use '%URI%'."), uri);
    EXPECT_EQ("Cannot use 'ftp://example.org/pub/data.bin'.", Narrow(error.GetDescription()));
    ASSERT_NE(nullptr, error.GetURI().Get());
    EXPECT_NE(uri.Get(), error.GetURI().Get());
    EXPECT_EQ(Narrow(uri->ToString()), Narrow(error.GetURI()->ToString()));
}

// Clone keeps the dynamic type and the description. Unlike the constructors, which copy the URI,
// the copy holds the very same URI object as the original.
TEST(StreamErrors, ClonesKeepClassTextsAndURI)
{
    P<IURI> uri = SampleURI();
    const CStreamError plain(String("plain"), uri);
    const CStreamClosedError closed;
    const CEndOfStreamError end(uri);
    const struct
    {
        const char* name;
        const CException* error;
    } cases[] = { { "stream", &plain }, { "closed", &closed }, { "end", &end } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P<CException> copy = c.error->Clone();
        ASSERT_NE(nullptr, copy.Get());
        EXPECT_EQ(typeid(*c.error), typeid(*copy));
        EXPECT_EQ(Narrow(c.error->GetDescription()), Narrow(copy->GetDescription()));
        // Each case is cast to CURIError. For the closed error both URI pointers are null, which
        // also counts as equal.
        EXPECT_EQ(dynamic_cast<const CURIError*>(c.error)->GetURI().Get(),
                  dynamic_cast<const CURIError*>(copy.Get())->GetURI().Get());
    }
}

} // namespace vemo_test
