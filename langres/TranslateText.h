// The one text lookup of the shell.
#pragma once

// Answers the current language pack's text for the key, or defaultText itself
// when no pack is current or the pack has no text for the key. The result
// stays valid while the pack stays loaded.
const wchar_t* TranslateText(const wchar_t* key, const wchar_t* defaultText);
