/*
 * Looks the key up in the global pack manager's current pack; a missing pack or text yields
 * defaultText.
 */
#include "langres/TranslateText.h"

#include "langres/LangPackMan.h"

const wchar_t* TranslateText(const wchar_t* key, const wchar_t* defaultText)
{
    const CLangPack* pack = g_langPackMan.GetCurrentPack();
    const wchar_t* text = pack ? pack->GetText(key) : nullptr;
    return text ? text : defaultText;
}
