#include "tests/foundation/text/StringTestSupport.h"

namespace vemo_test {

using namespace vemo;

CodePoints CharsOf(const IString& string)
{
    CodePoints result;
    StringPos position = kStartPosition;
    while (position.charIndex < string.GetLength()) {
        const StringPos before = position;
        result.push_back(string.GetNext(position));
        if (position == before)
            break;
    }
    return result;
}

CodePoints CharsBackwardOf(const IString& string)
{
    CodePoints result;
    StringPos position = kNonePosition;
    for (;;) {
        const StringPos before = position;
        const unsigned int codePoint = string.GetPrevious(position);
        if (position == before)
            return result;
        result.push_back(codePoint);
    }
}

Bytes BytesOf(const IString& string)
{
    return Bytes(string.GetData(), string.GetData() + string.GetByteLength());
}

std::wstring WideOf(const String& string)
{
    String wide = ToWCharString(string);
    return std::wstring(reinterpret_cast<const wchar_t*>(wide->GetData()),
                        static_cast<std::size_t>(wide->GetByteLength() / 2));
}

} // namespace vemo_test
