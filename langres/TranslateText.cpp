#include "langres/TranslateText.h"

const wchar_t* TranslateText(const wchar_t*, const wchar_t* defaultText)
{
    return defaultText;
}
