// Writes GetOSName of the system object, in UTF-16, to the file named by the
// first argument.
#include "foundation/system/SystemInterface.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    try {
        const std::wstring name = vemo::win32::ToWideText(vemo::GetSystem()->GetOSName());
        FILE* file = _wfopen(argv[1], L"wb");
        if (file == nullptr)
            return 3;
        const std::size_t written = std::fwrite(name.data(), sizeof(wchar_t), name.size(), file);
        std::fclose(file);
        return written == name.size() ? 0 : 4;
    } catch (...) {
        return 5;
    }
}
