// A fresh folder under the system's temporary folder, removed with all its
// contents when the owner goes out of scope.
#pragma once

#include <map>
#include <string>

namespace testing_support {

// Every TempFolder's name begins with this, so that what a test leaves
// behind can be told from other items of the temporary folder.
constexpr const wchar_t* kTempFolderPrefix = L"zt";

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending in a backslash.
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + name; }

private:
    std::wstring m_path;
};

// Writes bytes to a file, replacing it; false on failure.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
// True when the existing file can be opened for writing with no sharing: no
// one else holds it open.
bool IsFileFree(const std::wstring& path);
// Removes a folder and everything in it.
void RemoveFolderTree(const std::wstring& path);

// Every item below a fully qualified folder (ending in a backslash) by its
// path relative to the folder, as the system lists it: a file's bytes, or
// "<folder>". Read through the long form, so that names ending in dots or
// spaces are read as they are.
using TreeContents = std::map<std::wstring, std::string>;
TreeContents ListFolderTree(const std::wstring& folder);

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

} // namespace testing_support
