// The readers' fuzz program: feeds every reader mutated inputs from a fixed
// seed, each input at the end of a guard-paged buffer and under an allocation
// cap, and stops at the first input that crashes, hangs, over-allocates or
// escapes with an error the reader does not own. That input is kept in the
// output folder.
//   fuzz_readers [--inputs N] [--seed S] [--reader NAME] [--out FOLDER]
#include "foundation/win32/WinApi.h"
#include "fuzz/AllocationCap.h"
#include "fuzz/GuardedInput.h"
#include "fuzz/Mutator.h"
#include "fuzz/Readers.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <thread>

namespace {

constexpr size_t kLargestInput = 1 << 20;
// The cap: what a reader may hold at once for an input of n bytes.
constexpr size_t kAllowancePerByte = 32;
constexpr size_t kAllowanceBase = 1 << 20;
constexpr unsigned kHangSeconds = 60;

// The input being read, where the crash handler and the watchdog find it.
const unsigned char* g_currentData = nullptr;
size_t g_currentSize = 0;
const char* g_currentReader = "";
std::atomic<uint64_t> g_inputNumber{0};
wchar_t g_outFolder[MAX_PATH] = L".";

// Writes the current input with plain Win32 calls (usable from a crash).
void KeepCurrentInput(const char* kind)
{
    wchar_t path[MAX_PATH + 64];
    _snwprintf(path, sizeof path / sizeof path[0], L"%ls\\%hs-%hs.bin", g_outFolder, kind, g_currentReader);
    path[sizeof path / sizeof path[0] - 1] = L'\0';
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, g_currentData, static_cast<DWORD>(g_currentSize), &written, nullptr);
        CloseHandle(file);
    }
    fprintf(stderr, "%s in reader %s at input %llu (%zu bytes), kept as %ls\n", kind, g_currentReader,
            static_cast<unsigned long long>(g_inputNumber.load()), g_currentSize, path);
    fflush(stderr);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info)
{
    fprintf(stderr, "exception 0x%08lx\n", info->ExceptionRecord->ExceptionCode);
    KeepCurrentInput("crash");
    ExitProcess(3);
}

void WatchForHangs()
{
    uint64_t seen = g_inputNumber.load();
    unsigned stillFor = 0;
    for (;;) {
        Sleep(1000);
        const uint64_t now = g_inputNumber.load();
        stillFor = now == seen ? stillFor + 1 : 0;
        seen = now;
        if (stillFor >= kHangSeconds) {
            KeepCurrentInput("hang");
            ExitProcess(4);
        }
    }
}

struct Options {
    uint64_t inputs = 3000;
    uint64_t seed = 20261214;
    std::string reader;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (name == "--inputs")
            options.inputs = strtoull(value, nullptr, 10);
        else if (name == "--seed")
            options.seed = strtoull(value, nullptr, 10);
        else if (name == "--reader")
            options.reader = value;
        else if (name == "--out")
            MultiByteToWideChar(CP_ACP, 0, value, -1, g_outFolder, MAX_PATH);
        else
            return false;
    }
    return true;
}

// Feeds one reader; false at the first finding.
bool FuzzOne(const FuzzReader& reader, const Options& options, CGuardedInput& buffer)
{
    g_currentReader = reader.name;
    const std::vector<std::string> seeds = reader.seeds();
    CMutator mutator(options.seed, kLargestInput);
    uint64_t accepted = 0;
    size_t peak = 0;
    const ULONGLONG started = GetTickCount64();
    for (uint64_t n = 0; n < options.inputs; ++n) {
        // The seeds themselves come first, unchanged.
        const std::string input = n < seeds.size() ? seeds[n] : mutator.Next(seeds);
        const unsigned char* data = buffer.Place(input);
        g_currentData = data;
        g_currentSize = input.size();
        g_inputNumber = n;
        bool ok = false;
        SetAllocationCap(kAllowanceBase + kAllowancePerByte * input.size());
        try {
            ok = reader.read(data, input.size());
        } catch (const std::bad_alloc&) {
            // Reported below as over-allocation.
        } catch (...) {
            SetAllocationCap(0);
            KeepCurrentInput("escaped-error");
            return false;
        }
        const bool capHit = AllocationCapWasHit();
        peak = std::max(peak, PeakAllocationAboveCap());
        SetAllocationCap(0);
        if (capHit) {
            KeepCurrentInput("over-allocation");
            return false;
        }
        accepted += ok;
        if (n < seeds.size() && !ok) {
            fprintf(stderr, "reader %s refuses its own seed %llu\n", reader.name, static_cast<unsigned long long>(n));
            return false;
        }
    }
    const double seconds = static_cast<double>(GetTickCount64() - started) / 1000.0;
    printf("%-14s %10llu inputs  %8.1f s  %10llu accepted  peak %zu bytes held\n", reader.name,
           static_cast<unsigned long long>(options.inputs), seconds, static_cast<unsigned long long>(accepted), peak);
    fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        fprintf(stderr, "usage: fuzz_readers [--inputs N] [--seed S] [--reader NAME] [--out FOLDER]\n");
        return 2;
    }
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(OnCrash);
    std::thread(WatchForHangs).detach();

    CGuardedInput buffer(kLargestInput);
    bool found = false;
    for (const FuzzReader& reader : FuzzReaders()) {
        if (options.reader.empty() ? reader.faulty : options.reader != reader.name)
            continue;
        found = true;
        if (!FuzzOne(reader, options, buffer))
            return 1;
    }
    if (!found) {
        fprintf(stderr, "no reader named %s\n", options.reader.c_str());
        return 2;
    }
    return 0;
}
