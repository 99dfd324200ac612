// Writing and reading a 256 MB file in 64 KB blocks through the disk streams
// against WriteFile and ReadFile on a handle opened the same way.
#include "bench/support/Bench.h"
#include "foundation/streams/win32/DiskInStream.h"
#include "foundation/streams/win32/DiskOutStream.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One write or read call moves one 64 KB block, and the anchor's WriteFile and ReadFile use the
// same size, so both sides make the same number of calls.
constexpr int kBlockSize = 64 * 1024;
// 256 × 16 = 4,096 blocks of 64 KB, which is 256 MB per round.
constexpr int kBlocks = 256 * 16;
constexpr int kRounds = 5;

// Owns a handle for the anchor's runs.
class CPlainFile
{
public:
    // A share mode of 0 opens the file exclusively. A failed open is only reported, and Get then
    // returns INVALID_HANDLE_VALUE, so the later WriteFile or ReadFile calls in that round return
    // failure.
    CPlainFile(const std::wstring& path, DWORD access, DWORD creation)
        : m_handle(::CreateFileW(path.c_str(), access, 0, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        if (m_handle == INVALID_HANDLE_VALUE)
            std::fprintf(stderr, "cannot open the anchor's file\n");
    }
    // Only a handle that actually opened is passed to CloseHandle.
    ~CPlainFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    // Copying is deleted so that each handle is closed exactly once.
    CPlainFile(const CPlainFile&) = delete;
    CPlainFile& operator=(const CPlainFile&) = delete;

    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// GetTempPathW returns the folder with a trailing backslash, so the name is appended without a
// separator.
std::wstring TempFilePath(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

} // namespace

int main()
{
    using namespace vemo;
    const std::wstring oursPath = TempFilePath(L"bench_streams_ours.bin");
    const std::wstring anchorPath = TempFilePath(L"bench_streams_anchor.bin");
    const P<IURI> oursURI = GetPathURI(win32::FromWideText(oursPath));
    std::vector<char> block(kBlockSize);
    // Fills the block with a varying byte pattern, (i * 31 + 7) truncated to a char.
    for (int i = 0; i < kBlockSize; ++i)
        block[static_cast<std::size_t>(i)] = static_cast<char>(i * 31 + 7);

    bench::Note("256 MB in 64 KB blocks, file opened and closed in every round");
    bench::Compare("disk stream Write vs WriteFile", kRounds,
        [&] {
            // The stream is created inside the lambda each round and dropped at its end, so
            // opening and closing are timed on both sides, as the note says.
            P<win32::CDiskOutStream> stream = win32::CDiskOutStream::Create(oursURI, 0, 2, false);
            for (int i = 0; i < kBlocks; ++i)
                stream->Write(block.data(), kBlockSize);
        },
        [&] {
            // CREATE_ALWAYS truncates the anchor's file each round, so every round writes the full
            // 256 MB from an empty file.
            CPlainFile file(anchorPath, GENERIC_WRITE, CREATE_ALWAYS);
            for (int i = 0; i < kBlocks; ++i) {
                DWORD written = 0;
                ::WriteFile(file.Get(), block.data(), kBlockSize, &written, nullptr);
            }
        });

    // The read comparisons depend on the write comparison having run first, because the two files
    // must already exist and hold 256 MB each.
    std::vector<char> buffer(kBlockSize);
    bench::Compare("disk stream Read vs ReadFile", kRounds,
        [&] {
            P<win32::CDiskInStream> stream = win32::CDiskInStream::Create(oursURI, 0);
            // The loop ends when Read returns 0 or less, and buffer[0] is consumed so that the
            // reads are not optimised away.
            while (stream->Read(buffer.data(), kBlockSize) > 0)
                bench::Consume(buffer[0]);
        },
        [&] {
            CPlainFile file(anchorPath, GENERIC_READ, OPEN_EXISTING);
            DWORD read = 0;
            // On this synchronous handle, end of file shows up as success with read == 0. Either
            // that or a failed call ends the loop.
            while (::ReadFile(file.Get(), buffer.data(), kBlockSize, &read, nullptr) && read > 0)
                bench::Consume(buffer[0]);
        });

    bench::Compare("disk stream ReadFully vs ReadFile", kRounds,
        [&] {
            P<win32::CDiskInStream> stream = win32::CDiskInStream::Create(oursURI, 0);
            // The file's length is known, so ReadFully runs exactly kBlocks times instead of
            // looping until end of file.
            for (int i = 0; i < kBlocks; ++i)
                stream->ReadFully(buffer.data(), kBlockSize);
            bench::Consume(buffer[0]);
        },
        [&] {
            CPlainFile file(anchorPath, GENERIC_READ, OPEN_EXISTING);
            // The anchor also reads exactly kBlocks blocks and ignores the returned counts,
            // matching the ReadFully side.
            for (int i = 0; i < kBlocks; ++i) {
                DWORD read = 0;
                ::ReadFile(file.Get(), buffer.data(), kBlockSize, &read, nullptr);
            }
            bench::Consume(buffer[0]);
        });

    ::DeleteFileW(oursPath.c_str());
    ::DeleteFileW(anchorPath.c_str());
    return 0;
}
