/*
 * Turns a Windows error code into text and into the library's errors. SystemErrorText asks
 * FormatMessageW for the system's message, lets CLocalBuffer own the buffer the system allocates,
 * and trims the message's line end. RaiseSystemError maps the not-found codes to
 * CFileNotFoundError, and otherwise puts that message into the caller's text or uses it alone.
 */
#include "foundation/win32/SystemError.h"

#include "foundation/core/Cast.h"
#include "foundation/uri/URIError.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <string>

namespace vemo {
namespace win32 {

namespace {

// Owns the buffer that FormatMessageW allocates.
class CLocalBuffer
{
public:
    CLocalBuffer() = default;
    ~CLocalBuffer()
    {
        // FORMAT_MESSAGE_ALLOCATE_BUFFER allocates with LocalAlloc, so the buffer must go back
        // through LocalFree.
        if (m_text != nullptr)
            LocalFree(m_text);
    }
    CLocalBuffer(const CLocalBuffer&) = delete;
    CLocalBuffer& operator=(const CLocalBuffer&) = delete;

    wchar_t** Address() { return &m_text; }
    const wchar_t* Get() const { return m_text; }

private:
    wchar_t* m_text = nullptr;
};

std::wstring SystemErrorText(unsigned long code)
{
    CLocalBuffer buffer;
    // With ALLOCATE_BUFFER the buffer argument is really the address of a pointer, which the
    // system fills, hence the cast. Language 0 lets the system choose.
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(buffer.Address()), 0, nullptr);
    // A length of 0 means the system has no message for the code.
    if (length == 0 || buffer.Get() == nullptr)
        return std::wstring();
    std::wstring text(buffer.Get(), length);
    // A message of 10 characters ending in "\r\n" keeps 8; one ending in a bare "\n" keeps 9.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == L'\n')
        text.pop_back();
    return text;
}

void ReplaceAll(std::wstring& text, const std::wstring& placeholder, const std::wstring& replacement)
{
    // The search goes on past the inserted text, so a replacement that itself holds the
    // placeholder is not expanded again and the loop ends.
    for (std::size_t at = text.find(placeholder); at != std::wstring::npos;
         at = text.find(placeholder, at + replacement.size()))
        text.replace(at, placeholder.size(), replacement);
}

} // namespace

String GetSystemErrorText(unsigned long code)
{
    const std::wstring text = SystemErrorText(code);
    return MakeWString(text.c_str(), static_cast<int>(text.size()));
}

void RaiseSystemError(unsigned long code, const String& text, IBase* object)
{
    // Checked before any text is built, so the caller's text is dropped for these codes.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) {
        if (IURI* uri = Cast<IURI>(object))
            throw CFileNotFoundError(uri);
        throw CFileNotFoundError();
    }
    const std::wstring systemText = SystemErrorText(code);
    // Only a null text gives the system's message alone; an empty text gives an empty description.
    if (text->IsNull())
        throw CError(MakeWString(systemText.c_str(), static_cast<int>(systemText.size())));
    std::wstring description = ToWideText(text);
    ReplaceAll(description, L"%ERRORDESC%", systemText);
    throw CError(MakeWString(description.c_str(), static_cast<int>(description.size())));
}

} // namespace win32
} // namespace vemo
