// The suite's handlers for Windows autoplay: one key per handler below the
// machine's autoplay handler list, of which the program writes only the
// translated "Action" text. The rest of each entry is made by the installer.
#pragma once

#include "foundation/win32/WinApi.h"
#include "framework/AfxString.h"

#include <vector>

// The machine's list of autoplay handlers, below HKEY_LOCAL_MACHINE.
extern const wchar_t kAutoplayHandlersPath[];

struct AutoplayHandler
{
    CString keyName; // "KVL" + product name with "_" for blanks + the handler's suffix
    CString action;  // the text shown in the autoplay dialog
};

// The burn, copy and rip handlers of a product, in this order, with the
// current language's texts.
std::vector<AutoplayHandler> MakeAutoplayHandlers(const CString& productName);

// Creates each handler's key below parentPath in the hive and sets its
// "Action"; a key that cannot be created is skipped silently.
void WriteAutoplayHandlers(HKEY hive, const CString& parentPath, const std::vector<AutoplayHandler>& handlers);
