// Recycles the file or folder named by the second argument ("file" or
// "folder" first; a folder without its closing separator, which would hide
// the closing quote) through the system object, in a process of its own, so
// that a test can give it an environment and a time limit. Writes, in UTF-16,
// the description of the error raised to the file named by the third
// argument. Exit code: 0 recycled, 1 not there, 2 the error was raised, 3
// anything else.
#include "foundation/text/Exception.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <cstdio>
#include <string>

namespace {

bool WriteText(const wchar_t* path, const std::wstring& text)
{
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr)
        return false;
    const std::size_t written = std::fwrite(text.data(), sizeof(wchar_t), text.size(), file);
    std::fclose(file);
    return written == text.size();
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4)
        return 3;
    const std::wstring kind = argv[1];
    try {
        const bool isFolder = kind == L"folder";
        const std::wstring path = isFolder ? std::wstring(argv[2]) + L"\\" : std::wstring(argv[2]);
        const vemo::P<vemo::IURI> uri = vemo::GetPathURI(vemo::win32::FromWideText(path));
        const bool recycled = isFolder ? vemo::GetSystem()->RecycleFolder(uri) : vemo::GetSystem()->RecycleFile(uri);
        return recycled ? 0 : 1;
    } catch (const vemo::CError& error) {
        return WriteText(argv[3], vemo::win32::ToWideText(error.GetDescription())) ? 2 : 3;
    } catch (...) {
        return 3;
    }
}
