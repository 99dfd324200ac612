// Uses strings, conversions between the encodings, the localizer and an
// error's text from code that runs after the library's own releases at exit:
// the destructor of a namespace-scope object (as a program's logger might), or
// an exit handler registered before the library is first used. The first
// argument, "object" or "handler", arms one of them. A wrong answer, or an
// error that escapes, ends the process at once with a code of its own; a good
// run ends with main's code.
#include "foundation/services/StringLocalizer.h"
#include "foundation/text/Exception.h"
#include "foundation/text/Localize.h"
#include "foundation/text/String.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kMainExitCode = 37;
constexpr int kWrongAnswer = 71;
constexpr int kEscapedError = 72;

bool g_objectArmed = false;
bool g_handlerArmed = false;

void Check(bool answer)
{
    if (!answer) {
        std::fflush(nullptr);
        std::_Exit(kWrongAnswer);
    }
}

const wchar_t* WideData(const vemo::String& text)
{
    return reinterpret_cast<const wchar_t*>(text->GetData());
}

const char* NarrowData(const vemo::String& text)
{
    return reinterpret_cast<const char*>(text->GetData());
}

void UseStrings()
{
    try {
        const vemo::String bye("bye");
        Check(bye->GetLength() == 3);

        const vemo::String wide = ToWCharString(bye);
        Check(std::wcscmp(WideData(wide), L"bye") == 0);
        Check(std::strcmp(NarrowData(ToCPString(wide)), "bye") == 0);
        Check(vemo::String(L"bye") == bye);

        // Beyond Latin-1 and beyond one UTF-16 unit, there and back.
        const unsigned int faces[] = { 0x62, 0xE9, 0x20AC, 0x1F600, 0 };
        const vemo::String utf32 = vemo::MakeUTF32String(faces);
        const vemo::String utf16 = ToWCharString(utf32);
        Check(utf16->GetLength() == 4 && utf16->GetByteLength() == 10);
        Check(utf16 == utf32);
        Check(vemo::MakeWString(WideData(utf16), 5) == utf32);
        Check((bye + L"\u00e9") == vemo::MakeWString(L"bye\u00e9"));

        Check(vemo::Localize(vemo::String("vemo.ExitStringsProbe.Bye"), bye) == bye);
        vemo::GetStringLocalizer()->SetString(vemo::String("vemo.ExitStringsProbe.Bye"), vemo::String("ciao"));
        Check(vemo::Localize(vemo::String("vemo.ExitStringsProbe.Bye"), bye) == vemo::String("ciao"));

        try {
            throw vemo::CError(utf32 + " bye");
        } catch (const vemo::CException& error) {
            Check(error.GetDescription() == utf32 + " bye");
            Check(std::strstr(error.what(), " bye") != nullptr);
        }
    } catch (...) {
        std::fflush(nullptr);
        std::_Exit(kEscapedError);
    }
}

void UseStringsInHandler()
{
    if (g_handlerArmed)
        UseStrings();
}

// Registered before every initialiser of the library, so the run-time
// library runs it after the library's own releases at exit.
struct CHandlerRegistration
{
    CHandlerRegistration() { std::atexit(&UseStringsInHandler); }
};

CHandlerRegistration g_handlerRegistration __attribute__((init_priority(101)));

// Made before main uses the library, so destroyed after the library's
// releases at exit.
struct CSaysByeAtExit
{
    ~CSaysByeAtExit()
    {
        if (g_objectArmed)
            UseStrings();
    }
};

CSaysByeAtExit g_saysBye;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    g_objectArmed = std::strcmp(argv[1], "object") == 0;
    g_handlerArmed = std::strcmp(argv[1], "handler") == 0;
    if (!g_objectArmed && !g_handlerArmed)
        return 2;
    // The library's singletons exist, and have handed their releases to the
    // exit list, before main returns.
    UseStrings();
    vemo::GetStringLocalizer()->Clear();
    return kMainExitCode;
}
