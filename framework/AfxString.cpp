/*
 * Implements CString as a thin layer over std::wstring. Null pointers are treated as empty text,
 * and index or count arguments are clamped into the text's range through ClampIndex instead of
 * raising. Searches return -1 for no match, edits report counts or the new length, and the buffer
 * calls let Windows APIs write into the storage, after which ReleaseBuffer resizes it.
 */
#include "framework/AfxString.h"

#include "foundation/win32/WinApi.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Maps an int position into 0..size: negative gives 0, beyond the end gives size.
size_t ClampIndex(int index, size_t size)
{
    if (index < 0)
        return 0;
    return std::min(static_cast<size_t>(index), size);
}

bool IsBlank(wchar_t ch)
{
    return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

} // namespace

CString::CString(const wchar_t* text)
{
    if (text)
        m_text = text;
}

CString::CString(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(wchar_t ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString::CString(const char* ansiText)
{
    if (!ansiText || !*ansiText)
        return;
    // Passing -1 as the length makes the returned count include the terminating NUL.
    int units = MultiByteToWideChar(CP_ACP, 0, ansiText, -1, nullptr, 0);
    // A count of 0 means the conversion failed and 1 means only the terminator, both leave the
    // text empty.
    if (units <= 1)
        return;
    m_text.resize(static_cast<size_t>(units));
    MultiByteToWideChar(CP_ACP, 0, ansiText, -1, &m_text[0], units);
    // Drops the terminator that the conversion wrote into the last slot.
    m_text.resize(static_cast<size_t>(units - 1));
}

CString& CString::operator=(const wchar_t* text)
{
    if (text)
        m_text = text;
    else
        m_text.clear();
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    if (text)
        m_text += text;
    return *this;
}

int CString::Compare(const wchar_t* text) const
{
    // A null argument compares as the empty text.
    return std::wcscmp(m_text.c_str(), text ? text : L"");
}

int CString::CompareNoCase(const wchar_t* text) const
{
    return _wcsicmp(m_text.c_str(), text ? text : L"");
}

int CString::Find(wchar_t ch, int start) const
{
    // A start equal to the length is allowed and simply finds nothing.
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* text, int start) const
{
    if (!text || start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* chars) const
{
    if (!chars)
        return -1;
    size_t at = m_text.find_first_of(chars);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, ClampIndex(count, m_text.size())));
}

CString CString::Right(int count) const
{
    size_t n = ClampIndex(count, m_text.size());
    // "hello".Right(3) clamps n to 3 and takes from index 2, giving "llo"; Right(10) takes the
    // whole text.
    return CString(m_text.substr(m_text.size() - n));
}

CString CString::Mid(int first) const
{
    return CString(m_text.substr(ClampIndex(first, m_text.size())));
}

CString CString::Mid(int first, int count) const
{
    size_t from = ClampIndex(first, m_text.size());
    // The count is clamped to what remains after the start, so Mid never reads past the end.
    size_t n = ClampIndex(count, m_text.size() - from);
    return CString(m_text.substr(from, n));
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    // An empty pattern would match at every position without advancing, so it is refused.
    if (!oldText || !*oldText)
        return 0;
    const std::wstring from(oldText);
    const std::wstring to(newText ? newText : L"");
    int count = 0;
    std::wstring result;
    size_t pos = 0;
    // Matches do not overlap: replacing "aa" in "aaa" makes one replacement and keeps the last
    // "a".
    for (size_t at; (at = m_text.find(from, pos)) != std::wstring::npos; pos = at + from.size()) {
        result.append(m_text, pos, at - pos);
        result += to;
        ++count;
    }
    // Without a match the text is left untouched.
    if (count) {
        result.append(m_text, pos, std::wstring::npos);
        m_text.swap(result);
    }
    return count;
}

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    int count = 0;
    for (wchar_t& ch : m_text) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    size_t before = m_text.size();
    // Erase-remove keeps the order of the remaining characters; the length difference is the count
    // removed.
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const wchar_t* text)
{
    // The position is clamped, so a negative index prepends and a large one appends.
    if (text)
        m_text.insert(ClampIndex(index, m_text.size()), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    size_t from = ClampIndex(index, m_text.size());
    // Erasing at most what remains after the start keeps erase inside the text.
    m_text.erase(from, ClampIndex(count, m_text.size() - from));
    return GetLength();
}

CString& CString::MakeLower()
{
    // The Windows call converts in place by the user's locale.
    if (!m_text.empty())
        CharLowerBuffW(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::MakeUpper()
{
    if (!m_text.empty())
        CharUpperBuffW(&m_text[0], static_cast<DWORD>(m_text.size()));
    return *this;
}

CString& CString::TrimLeft()
{
    size_t first = 0;
    while (first < m_text.size() && IsBlank(m_text[first]))
        ++first;
    m_text.erase(0, first);
    return *this;
}

CString& CString::TrimRight()
{
    size_t end = m_text.size();
    while (end > 0 && IsBlank(m_text[end - 1]))
        --end;
    m_text.erase(end);
    return *this;
}

CString& CString::Trim()
{
    // Each side trims only its own end, so the order does not matter.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(const wchar_t* chars)
{
    if (!chars)
        return *this;
    // "--ab-" trimmed of "-" finds 2 and 3, keeping "ab"; text made only of those characters
    // becomes empty.
    size_t first = m_text.find_first_not_of(chars);
    if (first == std::wstring::npos) {
        m_text.clear();
        return *this;
    }
    m_text = m_text.substr(first, m_text.find_last_not_of(chars) - first + 1);
    return *this;
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    // The buffer starts at 256 characters and doubles until the output fits.
    std::vector<wchar_t> buffer(256);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        // Each attempt needs a fresh copy, since a va_list that has been used cannot be read
        // again.
        int written = _vsnwprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        // A result equal to the buffer size has no room for the terminator, so only a smaller one
        // is accepted.
        if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<size_t>(written));
            return;
        }
        // At 16,777,216 characters the formatting gives up and leaves the text empty; a format
        // that never succeeds also ends here.
        if (buffer.size() >= (1u << 24)) {
            m_text.clear();
            return;
        }
        buffer.resize(buffer.size() * 2);
    }
}

wchar_t* CString::GetBuffer(int minLength)
{
    // GetBuffer only ever grows the text and never shortens it.
    if (minLength > 0 && static_cast<size_t>(minLength) > m_text.size())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

wchar_t* CString::GetBufferSetLength(int length)
{
    // A negative length gives an empty text.
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // Any other value can only shorten the text, never lengthen it.
    if (newLength < 0)
        m_text.resize(std::wcslen(m_text.c_str()));
    else
        m_text.resize(std::min(static_cast<size_t>(newLength), m_text.size()));
}

CString operator+(const CString& a, const CString& b) { return CString(a.Str() + b.Str()); }
CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
// Through Compare, a null pointer equals an empty CString.
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
// Orders by wide character code, not by locale.
bool operator<(const CString& a, const CString& b) { return a.Str() < b.Str(); }
