/*
 * Creates and removes temporary folders and reads and writes whole files for tests. TempFolder
 * makes a uniquely named folder under the system temp path and, through RemoveFolderTree, deletes
 * its whole tree on destruction. ListFolderTree maps every file and folder below a folder to its
 * bytes. The UTF-8 conversions go through the system's code page functions.
 */
#include "tests/support/TempFolder.h"

#include "foundation/win32/WinApi.h"

#include <atomic>

namespace testing_support {

namespace {

// Shared by all threads, so two folders made in the same tick of the same process still get
// different names.
std::atomic<unsigned> g_folderCounter{0};

} // namespace

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    // Tries names until CreateDirectoryW makes one, and an existing name only advances the
    // counter. A name is the prefix, process id, tick count and counter, ending in a backslash.
    for (;;) {
        wchar_t name[64];
        _snwprintf(name, 64, L"%ls%lu_%lu_%u\\", kTempFolderPrefix, GetCurrentProcessId(), GetTickCount(),
                   g_folderCounter++);
        std::wstring candidate = std::wstring(base) + name;
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            m_path = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder()
{
    RemoveFolderTree(m_path);
}

void RemoveFolderTree(const std::wstring& path)
{
    std::wstring folder = path;
    // A backslash is added so that children can be named by appending.
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = folder + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(child);
            } else {
                // Clears read-only and similar attributes, which would make DeleteFileW fail.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Runs after the contents are gone, since only an empty folder can be removed.
    RemoveDirectoryW(folder.c_str());
}

namespace {

void ListFolderTreeInto(const std::wstring& folder, const std::wstring& prefix, TreeContents& contents)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = entry.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // A folder maps to <folder>, and its children get keys under its relative name, e.g.
            // a\b.txt.
            contents[prefix + name] = "<folder>";
            ListFolderTreeInto(folder + name + L"\\", prefix + name + L"\\", contents);
        } else {
            contents[prefix + name] = ReadFileBytes(L"\\\\?\\" + folder + name);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

} // namespace

TreeContents ListFolderTree(const std::wstring& folder)
{
    TreeContents contents;
    ListFolderTreeInto(folder, L"", contents);
    return contents;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS replaces an existing file; the result is true only when every byte was
    // written.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

std::string ReadFileBytes(const std::wstring& path)
{
    // Shared access lets a file that another handle still holds be read; a missing file gives the
    // same empty answer as an empty one.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string bytes;
    char buffer[65536];
    DWORD read = 0;
    // Reads in 64 KiB chunks until a read returns no bytes at the end of the file.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFileFree(const std::wstring& path)
{
    // Opening for writing with no sharing fails while any other handle is open on the file, or
    // when the file is missing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

std::wstring Utf8ToWide(const std::string& text)
{
    // Empty text returns early, since a zero length would make the size query fail.
    if (text.empty())
        return std::wstring();
    // The first call only measures the result; the second converts into a buffer of that size.
    int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], units);
    return result;
}

std::string WideToUtf8(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], bytes, nullptr,
                        nullptr);
    return result;
}

} // namespace testing_support
