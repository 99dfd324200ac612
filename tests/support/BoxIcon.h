// The icon of a message box, told by comparing its handle with the system's
// stock icons in the box's own process (an icon handle means something only
// there). For a box of another process, the library box_icon_probe.dll is
// loaded into that process and its IdentifyBoxIcon runs there as a thread
// whose exit code is the BoxIcon.
#pragma once

#include "foundation/win32/WinApi.h"

namespace testing_support {

enum class BoxIcon
{
    None,
    Error,
    Warning,
    Information,
    Question,
    // An icon is shown, but it is none of the stock icons, or it could not
    // be told.
    Unknown,
};

constexpr const wchar_t* kBoxIconProbeLibrary = L"box_icon_probe.dll";
constexpr const char* kBoxIconProbeFunction = "IdentifyBoxIcon";

// The kind of an icon handle of the calling process.
inline BoxIcon StockIconKind(HICON icon)
{
    if (!icon)
        return BoxIcon::None;
    struct Known
    {
        LPCWSTR id;
        BoxIcon kind;
    };
    const Known known[] = {
        { IDI_HAND, BoxIcon::Error },
        { IDI_EXCLAMATION, BoxIcon::Warning },
        { IDI_ASTERISK, BoxIcon::Information },
        { IDI_QUESTION, BoxIcon::Question },
    };
    // Boxes load the stock icons shared: a process holds one handle of each.
    for (const Known& k : known) {
        if (LoadIconW(nullptr, k.id) == icon)
            return k.kind;
    }
    return BoxIcon::Unknown;
}

} // namespace testing_support
