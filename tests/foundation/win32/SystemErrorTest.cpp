// Windows error codes raised as the library's errors.
#include "foundation/win32/SystemError.h"

#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WinApi.h"
#include "tests/support/NarrowString.h"

#include <gtest/gtest.h>

#include <string>

namespace vemo_test {

using namespace vemo;

TEST(SystemErrorTest, FileAndPathNotFoundRaiseTheFileNotFoundError)
{
    P<IURI> uri = CURI::Create(String("file"), String("/c:/missing.txt"), String(""));
    // Each case gives a name for SCOPED_TRACE, a system code, the object passed along with it (the
    // URI or null) and the description the raised error must carry.
    const struct
    {
        const char* name;
        unsigned long code;
        IBase* object;
        const char* description;
    } cases[] = {
        { "file, with uri", ERROR_FILE_NOT_FOUND, uri.Get(), "The file 'file:///c:/missing.txt' was not found." },
        { "path, with uri", ERROR_PATH_NOT_FOUND, uri.Get(), "The file 'file:///c:/missing.txt' was not found." },
        { "file, no uri", ERROR_FILE_NOT_FOUND, nullptr, "The file was not found." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The format text "ignored %ERRORDESC%" appears in none of the expected descriptions,
            // so for these codes the description comes from the file-not-found error itself.
            win32::RaiseSystemError(c.code, String("ignored %ERRORDESC%"), c.object);
        } catch (const CFileNotFoundError& error) {
            EXPECT_EQ(Narrow(error.GetDescription()), c.description);
            // With no object the error carries no URI; with the URI object it carries one that
            // prints the same string.
            if (c.object == nullptr) {
                EXPECT_EQ(error.GetURI().Get(), nullptr);
            } else {
                ASSERT_NE(error.GetURI().Get(), nullptr);
                EXPECT_EQ(Narrow(error.GetURI()->ToString()), "file:///c:/missing.txt");
            }
        }
    }
}

TEST(SystemErrorTest, OtherCodesRaiseAnErrorWithTheSystemsText)
{
    // The system's own text for the code is read first so the expected description can be built
    // from it; an empty text would make the check below say nothing.
    const std::string systemText = Narrow(win32::GetSystemErrorText(ERROR_ACCESS_DENIED));
    ASSERT_FALSE(systemText.empty());
    try {
        // %ERRORDESC% is replaced by the system text, giving "Cannot write (" + text + ").".
        win32::RaiseSystemError(ERROR_ACCESS_DENIED, String("Cannot write (%ERRORDESC%)."));
    } catch (const CURIError&) {
        ADD_FAILURE() << "a file error for a code that is not about a missing file";
    } catch (const CError& error) {
        EXPECT_EQ(Narrow(error.GetDescription()), "Cannot write (" + systemText + ").");
    }
}

} // namespace vemo_test
