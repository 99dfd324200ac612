// Returns from main while eight library threads still work. The first argument
// names what they do; the second, a run number, sets how long main lets them
// run first (0 to 28 ms). Every run must end with main's code: a hang, a crash
// or a wrong answer at exit is what the tests look for.
#include "foundation/core/MemoryBlock.h"
#include "foundation/core/StaticHolder.h"
#include "foundation/core/ThreadLocalStorage.h"
#include "foundation/core/ThreadManager.h"
#include "foundation/collections/ValueList.h"
#include "foundation/services/StringLocalizer.h"
#include "foundation/text/Exception.h"
#include "foundation/text/Localize.h"
#include "foundation/text/String.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int kMainExitCode = 37;
constexpr int kThreads = 8;
// Case-insensitive work gave another answer than before main returned.
constexpr int kWrongCaseAnswer = 71;
// The answers were already wrong before main returned.
constexpr int kWrongAnswerBeforeExit = 4;

using vemo::P;
using vemo::String;

// A slot of the probe's own, whose reference is never given back: the threads
// use it while the process exits.
vemo::CThreadLocalStorage* Storage()
{
    static vemo::CThreadLocalStorage* const s_storage = vemo::CThreadLocalStorage::Create().Detach();
    return s_storage;
}

void UseThreadLocalValues()
{
    Storage()->SetValue(Storage()->GetValue() + 1);
    Storage()->SetObject(vemo::CMemoryBlock::Create(16).Get());
    P<vemo::CThreadLocalStorage> own = vemo::CThreadLocalStorage::Create();
    own->SetValue(7);
    own->SetObject(vemo::CMemoryBlock::Create(8).Get());
}

void UseErrorTexts()
{
    try {
        throw vemo::CError(String("The probe's error.") + vemo::IntToString(Storage()->GetValue()));
    } catch (const vemo::CException& error) {
        if (std::strstr(error.what(), "probe") == nullptr)
            std::abort();
    }
}

void UseStringsAndLocalize()
{
    const String text = vemo::ToWCharString(String("Some text ") + L"\u00e9\u20ac");
    const String narrow = vemo::ToCPString(text);
    const String localized = vemo::Localize(String("vemo.ExitThreadsProbe.Text"), narrow);
    if (localized != narrow || !text->StartsWith("Some text "))
        std::abort();
}

void UsePerThreadBuffer()
{
    P<vemo::CThreadLocalStorage>& buffer = vemo::GetPerThreadBuffer();
    if (buffer->GetObject() == nullptr)
        buffer->SetObject(vemo::CMemoryBlock::Create(32).Get());
    buffer->SetValue(buffer->GetValue() + 1);
}

// Text beyond ASCII in both cases: Greek, Cyrillic, and Latin-1 letters with
// accents, the last one's lower case held as Latin-1 bytes, so that the
// comparisons also cross encodings.
struct CaseSample
{
    const wchar_t* upper;
    const wchar_t* lower;
    const char* latin1Lower;
};

const CaseSample kCaseSamples[] = {
    { L"\u0391\u0398\u0397\u039d\u0391 \u03a3\u039f\u03a6\u0399\u0391",
      L"\u03b1\u03b8\u03b7\u03bd\u03b1 \u03c3\u03bf\u03c6\u03b9\u03b1", nullptr },
    { L"\u041c\u041e\u0421\u041a\u0412\u0410 \u0401\u0416", L"\u043c\u043e\u0441\u043a\u0432\u0430 \u0451\u0436",
      nullptr },
    { L"\u00c9COLE \u00c0 \u00c7A \u00d1\u00d6\u00de", L"\u00e9cole \u00e0 \u00e7a \u00f1\u00f6\u00fe",
      "\xe9" "cole \xe0 \xe7" "a \xf1\xf6\xfe" },
};
constexpr int kCaseSampleCount = static_cast<int>(sizeof(kCaseSamples) / sizeof(kCaseSamples[0]));

// What the case-insensitive operations answer for one sample.
struct CaseAnswers
{
    int comparison;
    bool equal;
    bool startsWith;
    vemo::StringPos found;
    vemo::StringPos foundLast;
    vemo::StringPos foundChar;
    int foldedHash;
    int upperHash;
    bool upperIsTheUpperText;
    bool lowerIsTheLowerText;
    int valueFoundByOtherCase;
};

bool operator==(const CaseAnswers& left, const CaseAnswers& right)
{
    return left.comparison == right.comparison && left.equal == right.equal && left.startsWith == right.startsWith
        && left.found == right.found && left.foundLast == right.foundLast && left.foundChar == right.foundChar
        && left.foldedHash == right.foldedHash && left.upperHash == right.upperHash
        && left.upperIsTheUpperText == right.upperIsTheUpperText
        && left.lowerIsTheLowerText == right.lowerIsTheLowerText
        && left.valueFoundByOtherCase == right.valueFoundByOtherCase;
}

CaseAnswers AnswersFor(const CaseSample& sample)
{
    const String upper(sample.upper);
    const String lower = sample.latin1Lower != nullptr ? String(sample.latin1Lower) : String(sample.lower);
    // The upper text twice, between ASCII, to be searched in lower case.
    const String text = String(L"<< ") + upper + L" | " + upper + L" >>";
    CaseAnswers answers{};
    answers.comparison = upper->CompareNoCase(lower.Get());
    answers.equal = lower->EqualsNoCase(sample.upper);
    answers.startsWith = upper->StartsWithNoCase(lower.Get());
    answers.found = text->FindNoCase(lower.Get());
    answers.foundLast = text->FindLastNoCase(lower.Get());
    answers.foundChar = text->FindCharNoCase(lower->GetChar(0), 4);
    answers.foldedHash = upper.ToLower()->GetHashCode();
    answers.upperHash = lower->ToUpper()->GetHashCode();
    answers.upperIsTheUpperText = lower->ToUpper()->Equals(sample.upper);
    answers.lowerIsTheLowerText = upper.ToLower()->Equals(sample.lower);
    // Names that differ only in case are one name.
    const P<vemo::CValueList> list = vemo::CValueList::Create(false);
    list->SetInt(upper, 7);
    answers.valueFoundByOtherCase = list->GetInt(lower, 0);
    return answers;
}

// Worked out by main before the threads start; read only afterwards.
CaseAnswers g_caseAnswers[kCaseSampleCount];

// Fills g_caseAnswers; false when an answer is not the right one already.
bool WorkOutCaseAnswers()
{
    for (int i = 0; i < kCaseSampleCount; ++i) {
        g_caseAnswers[i] = AnswersFor(kCaseSamples[i]);
        const CaseAnswers& answers = g_caseAnswers[i];
        if (answers.comparison != 0 || !answers.equal || !answers.startsWith || answers.found.charIndex != 3
            || answers.foundLast.charIndex <= answers.found.charIndex || answers.foundChar.charIndex <= 3
            || answers.foldedHash != String(kCaseSamples[i].lower)->GetHashCode()
            || answers.upperHash != String(kCaseSamples[i].upper)->GetHashCode() || !answers.upperIsTheUpperText
            || !answers.lowerIsTheLowerText || answers.valueFoundByOtherCase != 7)
            return false;
    }
    return true;
}

void UseCaseInsensitiveText()
{
    for (int i = 0; i < kCaseSampleCount; ++i) {
        if (!(AnswersFor(kCaseSamples[i]) == g_caseAnswers[i])) {
            std::fflush(nullptr);
            std::_Exit(kWrongCaseAnswer);
        }
    }
}

// Set by main for the workloads whose exit handlers work on text too.
bool g_caseHandlersArmed = false;

void CaseInsensitiveTextAtExit()
{
    if (g_caseHandlersArmed)
        UseCaseInsensitiveText();
}

// Registered before every initialiser of the library, so the run-time library
// runs it after the library's own exit-time work; main registers it once more,
// after the library's, so that it also runs before that work.
struct CCaseHandlerRegistration
{
    CCaseHandlerRegistration() { std::atexit(&CaseInsensitiveTextAtExit); }
};

CCaseHandlerRegistration g_caseHandlerRegistration __attribute__((init_priority(101)));

void Forever(void (*work)())
{
    for (;;)
        work();
}

void ThreadLocalValuesAndErrors(void*)
{
    Forever([] {
        UseThreadLocalValues();
        UseErrorTexts();
    });
}

void StringsAndLocalize(void*)
{
    Forever(&UseStringsAndLocalize);
}

void PerThreadBuffer(void*)
{
    Forever(&UsePerThreadBuffer);
}

void CaseInsensitiveText(void*)
{
    Forever(&UseCaseInsensitiveText);
}

vemo::ThreadCall CallOf(void (*function)(void*))
{
    vemo::ThreadCall call;
    call.function = function;
    return call;
}

void ShortLife(void*)
{
    for (int round = 0; round < 50; ++round) {
        UseThreadLocalValues();
        UseErrorTexts();
        UsePerThreadBuffer();
    }
}

// Starts threads that end after a little work, one after another.
void ThreadsEnding(void*)
{
    for (;;)
        vemo::GetThreadManager()->CreateThread(CallOf(&ShortLife))->Wait();
}

// Set by main as it returns.
std::atomic<bool> g_mainReturns{ false };

// Works until main returns, then ends: the threads end while the process exits.
void EndingWithMain(void*)
{
    while (!g_mainReturns.load(std::memory_order_relaxed)) {
        UseThreadLocalValues();
        UseErrorTexts();
        UsePerThreadBuffer();
    }
}

class CThing : public vemo::CObject
{
};

// Singletons of the probe, each made for the first time by one of the threads
// under the global mutex, slowly, while main is on its way out.
template <int N>
P<CThing> GetThing()
{
    static vemo::TStaticHolder<CThing> s_holder;
    return s_holder.Get(
        [] {
            vemo::GetThreadManager()->Sleep(1);
            return vemo::NewObject<CThing>();
        },
        [] { s_holder.ReleaseAtExit(); });
}

constexpr int kThings = 128;
using ThingGetter = P<CThing> (*)();

template <int... N>
constexpr std::array<ThingGetter, kThings> ThingGetters(std::integer_sequence<int, N...>)
{
    return { &GetThing<N>... };
}

// Constant, so nothing destroys it under the threads.
constexpr std::array<ThingGetter, kThings> kThingGetters = ThingGetters(std::make_integer_sequence<int, kThings>());

void SingletonsMadeFirst(void*)
{
    for (;;) {
        for (ThingGetter getThing : kThingGetters) {
            try {
                getThing();
            } catch (const vemo::CError&) {
                // Released at exit already.
            }
            UseStringsAndLocalize();
        }
    }
}

using ThreadFunction = void (*)(void*);

struct Workload
{
    const char* name;
    // The threads take these in turn.
    std::array<ThreadFunction, 7> threads;
    // Exit handlers check the case-insensitive answers.
    bool caseHandlers;
};

const Workload kWorkloads[] = {
    { "thread-local-values-and-errors", { &ThreadLocalValuesAndErrors }, false },
    { "strings-and-localize", { &StringsAndLocalize }, false },
    { "per-thread-buffer", { &PerThreadBuffer }, false },
    { "singletons-made-first", { &SingletonsMadeFirst }, false },
    { "case-insensitive-text", { &CaseInsensitiveText }, true },
    { "all-at-once",
      { &ThreadLocalValuesAndErrors, &StringsAndLocalize, &PerThreadBuffer, &ThreadsEnding, &EndingWithMain,
        &SingletonsMadeFirst, &CaseInsensitiveText },
      true },
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const Workload* workload = nullptr;
    for (const Workload& candidate : kWorkloads) {
        if (std::strcmp(argv[1], candidate.name) == 0)
            workload = &candidate;
    }
    if (workload == nullptr)
        return 2;
    const int run = std::atoi(argv[2]);

    // The library's singletons exist, and have handed their releases to the
    // exit list, before the threads start.
    UseThreadLocalValues();
    UseErrorTexts();
    UseStringsAndLocalize();
    UsePerThreadBuffer();
    GetThing<0>();
    if (!WorkOutCaseAnswers())
        return kWrongAnswerBeforeExit;
    g_caseHandlersArmed = workload->caseHandlers;
    std::atexit(&CaseInsensitiveTextAtExit);

    std::vector<P<vemo::IThread>> threads;
    for (int i = 0, next = 0; i < kThreads; ++i, ++next) {
        if (next == static_cast<int>(workload->threads.size()) || workload->threads[next] == nullptr)
            next = 0;
        threads.push_back(vemo::GetThreadManager()->CreateThread(CallOf(workload->threads[next])));
    }
    vemo::GetThreadManager()->Sleep(static_cast<unsigned>(run % 8) * 4);
    g_mainReturns = true;
    return kMainExitCode;
}
