// The error classes: their texts, their copies and their narrow texts.
#include "foundation/text/ObjectError.h"

#include "foundation/core/ThreadLocalStorage.h"
#include "foundation/services/StringLocalizer.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "tests/support/CountedProbe.h"
#include "tests/support/GuardedHeap.h"
#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <string>

namespace vemo_test {

using namespace vemo;

// An object with nothing of its own; error texts name it by its class, vemo_test::CPlainObject.
class CPlainObject : public CObject
{
};

// A URI whose text cannot be had.
class CMuteURI : public CURI
{
public:
    // Built as a file URI for /c:/a.txt, but its ToString always throws, so any error naming it
    // must do without its text.
    CMuteURI() : CURI(String("file"), String("/c:/a.txt"), String(""), String(null), String(null), String(null), String(null)) {}

    String ToString() override { throw std::runtime_error("no text"); }
};

P<IURI> MakeFileURI(const char* path)
{
    return CURI::Create(String("file"), MakeLatin1String(path), String(""));
}

namespace {

// Runs raise and catches what it throws as Base, so a case only passes if the thrown class derives
// from Base. The catch copies the error through Clone, because the caught object ends with the
// handler. Returns null when nothing is thrown; anything not derived from Base escapes.
template <class Base>
P<CException> CatchAs(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (const Base& error) {
        return dynamic_cast<const CException&>(error).Clone();
    }
    return nullptr;
}

} // namespace

TEST(ErrorTest, EveryClassIsCaughtByItsBaseAndClonedWithItsTexts)
{
    P<CPlainObject> object = NewObject<CPlainObject>();
    P<IURI> uri = MakeFileURI("/c:/a.txt");
    P<IURI> mute = NewObject<CMuteURI>();
    // Each row throws one error class and catches it by its base. Missing parts fall back to
    // defaults: a null description becomes "Unspecified error", and a missing URI, or one whose
    // text throws, reads "<uri unknown>". A file-not-found error without a usable URI takes its
    // general text.
    const struct
    {
        const char* name;
        std::function<void()> raise;
        P<CException> (*catchByBase)(const std::function<void()>&);
        const char* title;
        const char* description;
    } cases[] = {
        { "exception", [] { throw CException(String("D"), String("T")); }, &CatchAs<std::exception>, "T", "D" },
        { "error", [] { throw CError(); }, &CatchAs<CException>, "Error", "Unspecified error" },
        { "uri error, null description", [&] { throw CURIError(String(null), uri); }, &CatchAs<CError>,
          "Error", "Unspecified error" },
        { "uri error", [&] { throw CURIError(String("Cannot read %URI% (%URI%)"), uri); }, &CatchAs<CError>,
          "Error", "Cannot read file:///c:/a.txt (file:///c:/a.txt)" },
        { "uri error, no uri", [] { throw CURIError(String("Cannot read %URI%")); }, &CatchAs<CError>, "Error",
          "Cannot read <uri unknown>" },
        { "uri error, uri without text", [&] { throw CURIError(String("Cannot read %URI%"), mute); },
          &CatchAs<CError>, "Error", "Cannot read <uri unknown>" },
        { "file error", [&] { throw CFileError(String("Bad %URI%"), uri); }, &CatchAs<CURIError>, "Error",
          "Bad file:///c:/a.txt" },
        { "file not found", [&] { throw CFileNotFoundError(uri); }, &CatchAs<CFileError>, "Error",
          "The file 'file:///c:/a.txt' was not found." },
        { "file not found, general", [] { throw CFileNotFoundError(); }, &CatchAs<CURIError>, "Error",
          "The file was not found." },
        { "file not found, null uri", [] { throw CFileNotFoundError(nullptr); }, &CatchAs<CFileError>, "Error",
          "The file was not found." },
        { "file not found, uri without text", [&] { throw CFileNotFoundError(mute); }, &CatchAs<CFileError>,
          "Error", "The file was not found." },
        { "object error, nothing known", [] { throw CObjectError(nullptr, nullptr); }, &CatchAs<CError>,
          "Object error", "unknown object" },
        { "object error, placeholder", [&] { throw CObjectError(object, nullptr, String("Bad %OBJECTDESC%.")); },
          &CatchAs<CError>, "Object error", "Bad object: class vemo_test::CPlainObject object." },
        { "object error, class", [] { throw CObjectError(nullptr, &typeid(CPlainObject)); }, &CatchAs<CError>,
          "Object error", "object class: class vemo_test::CPlainObject" },
        { "invalid state", [&] { throw CInvalidObjectStateError(String("closed"), object); },
          &CatchAs<CObjectError>, "Object error",
          "The object is in an invalid state (object: class vemo_test::CPlainObject object): closed." },
        { "end of enumeration", [] { throw CEndOfEnumError(); }, &CatchAs<CInvalidObjectStateError>,
          "Object error", "The object is in an invalid state (): end of enumeration already reached." },
        { "cast", [&] { throw CCastError(object, typeid(IURI)); }, &CatchAs<CObjectError>, "Cast error",
          "Error casting a 'class vemo_test::CPlainObject' object to 'class vemo::IURI'." },
        { "invalid argument, nothing known", [] { throw CInvalidArgError(); }, &CatchAs<CObjectError>,
          "Object error", "An invalid argument was passed to method 'unspecified method' of '': unspecified argument" },
        { "invalid argument", [&] { throw CInvalidArgError(String("interval"), String("SetTimer"), object); },
          &CatchAs<CObjectError>, "Object error",
          "An invalid argument was passed to method 'SetTimer' of 'object: class vemo_test::CPlainObject object': "
          "interval" },
        { "no such object", [] { throw CNoSuchObjectError(); }, &CatchAs<CError>, "Error", "No such object." },
        { "no such object, described", [] { throw CNoSuchObjectError(String("No drive D:")); }, &CatchAs<CError>,
          "Error", "No drive D:" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        P<CException> caught = c.catchByBase(c.raise);
        // A null result means nothing was thrown.
        ASSERT_NE(caught.Get(), nullptr);
        EXPECT_EQ(Narrow(caught->GetTitle()), c.title);
        EXPECT_EQ(Narrow(caught->GetDescription()), c.description);
        // what() gives the same description as narrow text.
        EXPECT_STREQ(caught->what(), c.description);

        P<CException> again = caught->Clone();
        // The clone is a new object of the same class, and it holds the very same description
        // string.
        EXPECT_EQ(typeid(*again), typeid(*caught));
        EXPECT_NE(again.Get(), caught.Get());
        EXPECT_EQ(again->GetDescription().Get(), caught->GetDescription().Get());
    }
}

TEST(ErrorTest, ClonesShareTheUriAndTheObject)
{
    P<IURI> uri = MakeFileURI("/c:/b.txt");
    CFileNotFoundError original(uri);
    P<CException> clone = original.Clone();
    CFileNotFoundError* copy = dynamic_cast<CFileNotFoundError*>(clone.Get());
    ASSERT_NE(copy, nullptr);
    // The clone shares the original's URI object rather than a copy of it.
    EXPECT_EQ(copy->GetURI().Get(), original.GetURI().Get());
    EXPECT_EQ(Narrow(copy->GetDescription()), "The file 'file:///c:/b.txt' was not found.");

    P<CCountedProbe> object = CCountedProbe::Create();
    const std::int32_t count = object->GetReferenceCount();
    {
        // The error holds one reference to the object and its clone holds a second; both go when
        // the block ends, which brings the count back.
        CInvalidArgError error(String("x"), String("Run"), object);
        EXPECT_EQ(object->GetReferenceCount(), count + 1);
        P<CException> kept = error.Clone();
        EXPECT_EQ(object->GetReferenceCount(), count + 2);
        CInvalidArgError* argCopy = dynamic_cast<CInvalidArgError*>(kept.Get());
        ASSERT_NE(argCopy, nullptr);
        EXPECT_EQ(argCopy->GetObject(), static_cast<IBase*>(object.Get()));
        EXPECT_EQ(Narrow(argCopy->GetMethod()), "Run");
        EXPECT_EQ(Narrow(argCopy->GetArgument()), "x");
    }
    EXPECT_EQ(object->GetReferenceCount(), count);
}

TEST(ErrorTest, UriErrorsKeepTheUriAsItWasGiven)
{
    P<IURI> base = CURI::Create(String("http"), String("/base/"), String("h"));
    const struct
    {
        const char* name;
        std::function<P<CException>(IURI*)> make;
        const char* description;
    } cases[] = {
        { "uri error", [](IURI* uri) { return P<CException>(NewObject<CURIError>(String("No %URI%"), uri)); },
          "No rel/x.txt" },
        { "file error", [](IURI* uri) { return P<CException>(NewObject<CFileError>(String("No %URI%"), uri)); },
          "No rel/x.txt" },
        { "file not found", [](IURI* uri) { return P<CException>(NewObject<CFileNotFoundError>(uri)); },
          "The file 'rel/x.txt' was not found." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null scheme makes the URI relative, so its text is just rel/x.txt.
        P<IURI> uri = CURI::Create(String(null), String("rel/x.txt"));
        P<CException> made = c.make(uri);
        P<CException> copyBefore = made->Clone();
        uri->Resolve(*base);
        ASSERT_EQ(Narrow(uri->ToString()), "http://h/base/rel/x.txt");
        P<CException> copyAfter = made->Clone();
        for (CException* error : { made.Get(), copyBefore.Get(), copyAfter.Get() }) {
            const CURIError* uriError = dynamic_cast<const CURIError*>(error);
            ASSERT_NE(uriError, nullptr);
            ASSERT_NE(uriError->GetURI().Get(), nullptr);
            EXPECT_EQ(Narrow(uriError->GetURI()->ToString()), "rel/x.txt");
            EXPECT_EQ(Narrow(error->GetDescription()), c.description);
        }
    }
}

TEST(ErrorTest, LocalisedTextsComeFromTheLocalizer)
{
    // Each key pairs an error class with the text that the set string replaces.
    GetStringLocalizer()->SetString(String("vemo.CEndOfEnumError.desc"), String("keine weiteren Elemente"));
    GetStringLocalizer()->SetString(String("vemo.CFileNotFoundError.GeneralDesc"), String("Datei fehlt."));
    const std::string endOfEnum = Narrow(CEndOfEnumError().GetDescription());
    const std::string notFound = Narrow(CFileNotFoundError().GetDescription());
    // Both texts are narrowed before Clear, and Clear runs before any check, so a failed check
    // leaves no localised strings behind for later tests.
    GetStringLocalizer()->Clear();
    // Only the end-of-enumeration part is localised; the invalid-state frame around it and the
    // full stop stay in English.
    EXPECT_EQ(endOfEnum, "The object is in an invalid state (): keine weiteren Elemente.");
    EXPECT_EQ(notFound, "Datei fehlt.");
    // After Clear, the built-in text is back.
    EXPECT_EQ(Narrow(CNoSuchObjectError().GetDescription()), "No such object.");
}

TEST(ErrorTest, ALongerNarrowTextOnTheSameThreadComesBackWhole)
{
    const std::wstring shortText = L"short";
    const std::wstring longText(5000, L'x');
    CError first(MakeWString(shortText.c_str()));
    CError second(MakeWString(longText.c_str()));
    EXPECT_STREQ(first.what(), "short");
    // After a five-character narrow text on this thread, a 5000-character one must still come back
    // whole; it is copied before first.what() runs again.
    const char* text = second.what();
    EXPECT_EQ(std::string(text), std::string(5000, 'x'));
    // The first error still gives its own text when asked again.
    EXPECT_STREQ(first.what(), "short");
}

TEST(ErrorTest, NarrowTextsOfTwoThreadsAreIndependent)
{
    std::promise<void> firstHasText;
    std::promise<void> secondHasText;
    // The promises fix the order: the first thread takes its pointer, the second thread then
    // narrows its own text, and only after that does the first copy what its pointer shows. Had
    // the two threads shared one narrow buffer, the first would read beta.
    std::future<std::string> first = std::async(std::launch::async, [&] {
        CError error(MakeWString(L"alpha on the first thread"));
        const char* text = error.what();
        firstHasText.set_value();
        secondHasText.get_future().wait();
        return std::string(text);
    });
    std::future<std::string> second = std::async(std::launch::async, [&] {
        firstHasText.get_future().wait();
        CError error(MakeWString(L"beta"));
        const std::string text = error.what();
        secondHasText.set_value();
        return text;
    });
    // second.get() is waited on first; the first thread cannot finish until the second has set its
    // promise anyway.
    EXPECT_EQ(second.get(), "beta");
    EXPECT_EQ(first.get(), "alpha on the first thread");
}

TEST(ErrorTest, ACodePageDescriptionIsItsOwnNarrowText)
{
    // A description already in the code page is handed out as it is: what() returns the string's
    // own data.
    String text = ToCPString(MakeWString(L"in the code page"));
    CError error(text);
    EXPECT_EQ(error.what(), reinterpret_cast<const char*>(text->GetData()));
}

TEST(ErrorTest, NarrowTextsLeaveOutWhatTheCodePageLacksWithinTheirBuffers)
{
    // The narrow text is made in a heap block that ends at an inaccessible
    // page, so a character missing from the code page near its end cannot
    // have it written past unnoticed.
    for (int length = 0; length <= 8; ++length) {
        for (int offset = 0; offset <= length; ++offset) {
            SCOPED_TRACE("length " + std::to_string(length) + ", offset " + std::to_string(offset));
            // Lengths 0 to 8, with U+0100 inserted at every offset; the narrow text must be
            // exactly the letters.
            const std::string letters = std::string("abcdefgh").substr(0, static_cast<size_t>(length));
            std::wstring text(letters.begin(), letters.end());
            text.insert(static_cast<size_t>(offset), L"\u0100");
            CError error(MakeWString(text.c_str()));
            // The guard scope starts after the error is built, so the narrow text made by what()
            // is what lands in a guarded block.
            testing_support::GuardedHeapScope guard;
            const std::string narrow = error.what();
            EXPECT_GE(guard.GuardedBlocks(), 1);
            EXPECT_EQ(narrow, letters);
        }
    }
}

TEST(ErrorTest, AnErrorNamingAFileTheCodePageCannotSpellHasItsNarrowText)
{
    // The file's name ends in the missing character, at the end of the
    // name, a little before and further before the end of the text.
    const wchar_t* const names[] = { L"/c:/dir/ab\u0100", L"/c:/dir/a\u0100b", L"/c:/dir/\u0100abc", L"/c:/dir/\u0100" };
    for (const wchar_t* name : names) {
        std::wstring expectedPath;
        for (const wchar_t* c = name; *c; ++c) {
            if (*c < 0x100)
                expectedPath += *c;
        }
        SCOPED_TRACE(std::string(expectedPath.begin(), expectedPath.end()));
        P<IURI> uri = CURI::Create(String("file"), MakeWString(name), String(""));
        const std::string path = "file://" + std::string(expectedPath.begin(), expectedPath.end());
        const struct
        {
            P<CException> error;
            std::string description;
        } cases[] = {
            { NewObject<CFileNotFoundError>(uri), "The file '" + path + "' was not found." },
            { NewObject<CURIError>(String("%URI%"), uri), path },
        };
        for (const auto& c : cases) {
            testing_support::GuardedHeapScope guard;
            // Both the file-not-found text and the bare %URI% text must drop the missing character
            // and stay within the guarded block.
            const std::string narrow = c.error->what();
            EXPECT_GE(guard.GuardedBlocks(), 1);
            EXPECT_EQ(narrow, c.description);
        }
    }
}

TEST(ErrorTest, NarrowTextNeverRaises)
{
    // Another kind of object in the thread's buffer cannot take the text.
    P<CCountedProbe> stranger = CCountedProbe::Create();
    // The thread's buffer is handed an object of another kind, so what() cannot put its text
    // there; it returns the fixed fallback text instead of raising.
    GetPerThreadBuffer()->SetObject(stranger.Get());
    CError error(MakeWString(L"wide text"));
    const std::string text = error.what();
    // Cleared before the checks, so later tests on this thread get a usable buffer; the same error
    // then gives its real text.
    GetPerThreadBuffer()->SetObject(nullptr);
    EXPECT_EQ(text, "The error's text is not available.");
    EXPECT_STREQ(error.what(), "wide text");
}

TEST(ErrorTest, NullTextsGetTheirDefaultsAndEmptyOnesStay)
{
    // With no arguments, the title and description take their defaults, and what() narrows the
    // default description.
    CError defaults;
    EXPECT_EQ(Narrow(defaults.GetTitle()), "Error");
    EXPECT_EQ(Narrow(defaults.GetDescription()), "Unspecified error");
    EXPECT_STREQ(defaults.what(), "Unspecified error");

    // An empty title is kept as an empty, non-null string rather than replaced by "Error".
    CError emptyTitle(String("Disk full"), String(""));
    EXPECT_EQ(Narrow(emptyTitle.GetTitle()), "");
    EXPECT_FALSE(emptyTitle.GetTitle()->IsNull());
    EXPECT_STREQ(emptyTitle.what(), "Disk full");
}

TEST(ErrorTest, MethodNotImplementedNamesTheObjectOrItsClass)
{
    P<CPlainObject> object = NewObject<CPlainObject>();
    // The object part names the object when one is given, otherwise its class, and otherwise stays
    // empty; an empty method reads "unspecified method".
    const struct
    {
        const char* name;
        String method;
        IBase* object;
        const std::type_info* type;
        const char* description;
    } cases[] = {
        { "object, no method", String(""), object.Get(), nullptr,
          "Method not implemented (object: class vemo_test::CPlainObject object): unspecified method." },
        { "class and method", String("Seek"), nullptr, &typeid(CPlainObject),
          "Method not implemented (object class: class vemo_test::CPlainObject): Seek." },
        { "nothing known", String(""), nullptr, nullptr, "Method not implemented (): unspecified method." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMethodNotImplementedError error(c.method, c.object, c.type);
        EXPECT_EQ(Narrow(error.GetTitle()), "Object error");
        EXPECT_EQ(Narrow(error.GetDescription()), c.description);
    }
}

TEST(ErrorTest, CaughtErrorKeptThroughCloneOutlivesTheHandler)
{
    P<CException> kept;
    P<CPlainObject> object = NewObject<CPlainObject>();
    try {
        throw CMethodNotImplementedError(String("Read"), object.Get(), nullptr);
    } catch (const CException& error) {
        // The error in the handler ends with the catch block, while the clone keeps its method and
        // a pointer to the same object.
        kept = error.Clone();
    }
    ASSERT_NE(kept.Get(), nullptr);
    CMethodNotImplementedError* copy = dynamic_cast<CMethodNotImplementedError*>(kept.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Narrow(copy->GetMethod()), "Read");
    EXPECT_EQ(copy->GetObject(), static_cast<IBase*>(object.Get()));
}

} // namespace vemo_test
