#include "shell/PathnameListFile.h"

#include "framework/AfxException.h"
#include "foundation/win32/WinApi.h"

namespace {

constexpr wchar_t kByteOrderMark = 0xFEFF;
constexpr wchar_t kSwappedByteOrderMark = 0xFFFE;

// Owns an open file handle.
class ScopedFile
{
public:
    explicit ScopedFile(HANDLE handle) : m_handle(handle) {}
    ~ScopedFile()
    {
        if (IsOpen())
            CloseHandle(m_handle);
    }
    ScopedFile(const ScopedFile&) = delete;
    ScopedFile& operator=(const ScopedFile&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// Reads the whole file into bytes; false when it cannot be read whole.
bool ReadWholeFile(const wchar_t* path, std::vector<unsigned char>& bytes)
{
    ScopedFile file(CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(file.Get(), &size) || size.HighPart != 0)
        return false;
    bytes.assign(size.LowPart, 0);
    DWORD read = 0;
    if (size.LowPart > 0 && !ReadFile(file.Get(), bytes.data(), size.LowPart, &read, nullptr))
        return false;
    return read == size.LowPart;
}

std::vector<wchar_t> ToUnits(const std::vector<unsigned char>& bytes)
{
    std::vector<wchar_t> units(bytes.size() / 2);
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<wchar_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return units;
}

void SwapBytes(std::vector<wchar_t>& units)
{
    for (wchar_t& unit : units)
        unit = static_cast<wchar_t>(((unit & 0xFF) << 8) | ((unit >> 8) & 0xFF));
}

} // namespace

bool CPathnameListFile::Load(const wchar_t* path)
{
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    std::vector<wchar_t> units = ToUnits(bytes);
    m_hasByteOrderMark = !units.empty() && (units[0] == kByteOrderMark || units[0] == kSwappedByteOrderMark);
    if (units.empty())
        return true;
    if (units[0] == kSwappedByteOrderMark)
        SwapBytes(units);
    // The text ends at its first NUL, as the terminator after the last unit does.
    for (size_t i = 1; i < units.size(); ++i) {
        if (units[i] == L'\0') {
            units.resize(i);
            break;
        }
    }
    AppendLines(units);
    return true;
}

void CPathnameListFile::AppendLines(const std::vector<wchar_t>& units)
{
    // Unit 0 is the byte-order mark, or the first character of a file
    // without one; either way it is not part of a path.
    size_t lineStart = 1;
    for (size_t i = 1; i <= units.size(); ++i) {
        if (i < units.size() && units[i] != L'\n')
            continue;
        CString line(units.data() + lineStart, static_cast<int>(i - lineStart));
        line.Trim();
        if (!line.IsEmpty())
            m_paths.push_back(line);
        lineStart = i + 1;
    }
}

CString CPathnameListFile::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        AfxThrowInvalidArgException();
    return m_paths[static_cast<size_t>(index)];
}
