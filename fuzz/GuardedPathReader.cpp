#include "fuzz/GuardedPathReader.h"

#include "foundation/system/FileURIPath.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/text/StringInterface.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"

#include <cstdio>
#include <cstring>

using namespace vemo;
using vemo::win32::FromWideText;
using vemo::win32::ToWideText;

namespace {

// Raised when a result breaks the model; no reader's own error, so the input
// is kept as a finding.
struct ModelBroken {
};

std::string Printable(const std::u32string& text)
{
    std::string printable;
    for (const char32_t c : text) {
        char escape[16];
        if (c >= 32 && c < 127) {
            printable += static_cast<char>(c);
        } else {
            snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(c));
            printable += escape;
        }
    }
    return printable;
}

// UTF-16 units as code points, a lone surrogate as its own value.
std::u32string CodePointsOfWide(const std::wstring& text)
{
    std::u32string codePoints;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = static_cast<char16_t>(text[i]);
        const char32_t next = i + 1 < text.size() ? static_cast<char16_t>(text[i + 1]) : 0;
        if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            codePoints.push_back(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else {
            codePoints.push_back(unit);
        }
    }
    return codePoints;
}

[[noreturn]] void Broken(const char* what, const std::u32string& path, const std::wstring& got)
{
    fprintf(stderr, "%s: decoded path '%s', got '%s'\n", what, Printable(path).c_str(),
            Printable(CodePointsOfWide(got)).c_str());
    throw ModelBroken();
}

// Characters the system reads in its own ways: letters and superscript
// digits of devices ("COM\u00b9"), a wide space and dot that are not trimmed,
// lone surrogates, values beyond U+10FFFF (one whose low bits are a
// backslash), and valid characters at the edges of the planes.
const char32_t kSpecial[16] = { 0xE9, 0xB9, 0xB2, 0xB3, 0x3000, 0xFF0E, 0xD800, 0xDBFF,
                                0xDC00, 0xDFFF, 0x110000, 0x11005C, 0x10FFFF, 0x1F600, 0xFFFF, 0x7FFFFFFF };

const char32_t kDriveRoot[] = U"/C:/base/";
const char32_t kShareRoot[] = U"//server/share/";

bool IsOutsideUTF16(char32_t c)
{
    return (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
}

// The text as the string holds it: UTF-16 units (a lone surrogate as its
// value) or UTF-32 values.
std::u32string HeldCodePoints(const String& text)
{
    std::u32string codePoints;
    const unsigned char* data = text->GetData();
    const int size = text->GetByteLength();
    const unsigned int id = text->GetEncodingId();
    if (id == kUTF32EncodingId) {
        for (int at = 0; at + 4 <= size; at += 4) {
            char32_t c;
            std::memcpy(&c, data + at, 4);
            codePoints.push_back(c);
        }
    } else if (id == kUTF16EncodingId) {
        codePoints = CodePointsOfWide(std::wstring(reinterpret_cast<const wchar_t*>(data), static_cast<size_t>(size) / 2));
    } else if (id == kLatin1EncodingId) {
        codePoints.assign(data, data + size);
    } else {
        Broken("the decoded path has an unexpected encoding", std::u32string(), std::wstring());
    }
    return codePoints;
}

template <class Text>
std::vector<Text> SplitAt(const Text& text, typename Text::value_type separator)
{
    std::vector<Text> parts;
    size_t at = 0;
    for (size_t end; (end = text.find(separator, at)) != Text::npos; at = end + 1)
        parts.push_back(text.substr(at, end - at));
    parts.push_back(text.substr(at));
    return parts;
}

char32_t Upper(char32_t c)
{
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}

bool IsDevice(const std::u32string& segment)
{
    std::u32string name = segment.substr(0, segment.find_first_of(U".:"));
    while (!name.empty() && (name.back() == U' ' || name.back() == U'.'))
        name.pop_back();
    for (char32_t& c : name)
        c = Upper(c);
    for (const char32_t* device : { U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$" })
        if (name == device)
            return true;
    if (name.size() != 4 || (name.compare(0, 3, U"COM") != 0 && name.compare(0, 3, U"LPT") != 0))
        return false;
    return (name[3] >= U'1' && name[3] <= U'9') || name[3] == 0xB9 || name[3] == 0xB2 || name[3] == 0xB3;
}

bool IsTrimmedAway(const std::u32string& segment)
{
    return !segment.empty() && segment != U"." && segment != U".."
           && segment.find_first_not_of(U". ") == std::u32string::npos;
}

// The decoded path's segments after the server of a network path.
std::vector<std::u32string> NamedSegments(const std::u32string& path)
{
    std::vector<std::u32string> segments = SplitAt(path, U'/');
    if (path.compare(0, 2, U"//") == 0) {
        auto server = segments.begin();
        while (server != segments.end() && server->empty())
            ++server;
        segments.erase(segments.begin(), server == segments.end() ? server : server + 1);
    }
    return segments;
}

// Whether the system would read the decoded path as another item.
bool ShouldRefuse(const std::u32string& path)
{
    for (const char32_t c : path)
        if (c == 0 || c == U'\\' || IsOutsideUTF16(c))
            return true;
    for (const std::u32string& segment : NamedSegments(path))
        if (IsTrimmedAway(segment) || IsDevice(segment))
            return true;
    return false;
}

std::wstring ShortForm(const std::wstring& path)
{
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        return L"\\\\" + path.substr(8);
    if (path.compare(0, 4, L"\\\\?\\") == 0)
        return path.substr(4);
    return path;
}

std::vector<std::u32string> NonEmpty(const std::vector<std::u32string>& segments, bool withoutDots)
{
    std::vector<std::u32string> kept;
    for (const std::u32string& segment : segments)
        if (!segment.empty() && !(withoutDots && (segment == U"." || segment == U"..")))
            kept.push_back(segment);
    return kept;
}

// Every segment of the native path is one of the decoded path's, in order;
// without dot segments to resolve they are the same segments.
void CheckNoCharacterLost(const std::u32string& decoded, const std::wstring& native)
{
    std::u32string decodedPlain = decoded;
    if (decodedPlain.compare(0, 4, U"/C:/") == 0)
        decodedPlain.erase(0, 1);
    const std::vector<std::u32string> named = NonEmpty(SplitAt(decodedPlain, U'/'), true);
    const std::vector<std::u32string> written = NonEmpty(SplitAt(CodePointsOfWide(native), U'\\'), false);
    size_t at = 0;
    for (const std::u32string& segment : written) {
        while (at < named.size() && named[at] != segment)
            ++at;
        if (at == named.size())
            Broken("a segment of the native path is not the decoded path's", decoded, native);
        ++at;
    }
    const bool hasDots = named.size() != NonEmpty(SplitAt(decodedPlain, U'/'), false).size();
    if (!hasDots && written != named)
        Broken("the native path lost a segment", decoded, native);
}

// The system reads the path as it is written: no segment trimmed away, no
// device in its place.
void CheckReadAsWritten(const std::u32string& decoded, const std::wstring& native)
{
    for (const std::u32string& segment : NonEmpty(SplitAt(CodePointsOfWide(native), U'\\'), false))
        if (IsTrimmedAway(segment))
            Broken("a segment of the native path is trimmed away", decoded, native);
    wchar_t full[4096];
    const DWORD length = ::GetFullPathNameW(native.c_str(), 4096, full, nullptr);
    if (length == 0 || length >= 4096)
        return;
    const std::wstring read(full, length);
    if (read.compare(0, 4, L"\\\\.\\") == 0)
        Broken("the system reads the native path as a device", decoded, read);
    if (NonEmpty(SplitAt(CodePointsOfWide(read), U'\\'), false).size()
        != NonEmpty(SplitAt(CodePointsOfWide(native), U'\\'), false).size())
        Broken("the system reads the native path with a segment less", decoded, read);
}

String HeldText(const std::u32string& codePoints, bool asUTF16)
{
    if (!asUTF16)
        return MakeUTF32String(reinterpret_cast<const unsigned int*>(codePoints.data()),
                               static_cast<int>(codePoints.size()));
    std::wstring units;
    for (const char32_t c : codePoints) {
        if (c < 0x10000) {
            units.push_back(static_cast<wchar_t>(c));
        } else {
            units.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return FromWideText(units);
}

} // namespace

bool ReadGuardedPath(const unsigned char* data, size_t size)
{
    if (size == 0)
        return false;
    const bool asUTF16 = (data[0] & 2) != 0;
    std::u32string codePoints = (data[0] & 1) != 0 ? kShareRoot : kDriveRoot;
    for (size_t i = 1; i < size; ++i) {
        char32_t c = data[i] < 0x80 ? data[i] : kSpecial[data[i] & 15];
        // UTF-16 units hold nothing beyond U+10FFFF.
        if (asUTF16 && c > 0x10FFFF)
            c = 0xFFFD;
        codePoints.push_back(c);
    }
    const P<IURI> uri = CURI::Create(String("file"), HeldText(codePoints, asUTF16), FromWideText(std::wstring()));
    const std::u32string decoded = HeldCodePoints(uri->GetPath());
    std::wstring native;
    bool refused = false;
    try {
        native = ToWideText(FilePathFromURI(*GetSystem(), *uri));
    } catch (const CFileError&) {
        refused = true;
    }
    if (refused != ShouldRefuse(decoded))
        Broken(refused ? "a path the system reads as it is was refused" : "a path the system reads otherwise was accepted",
               decoded, native);
    if (refused)
        return false;
    const std::wstring shortForm = ShortForm(native);
    CheckNoCharacterLost(decoded, shortForm);
    CheckReadAsWritten(decoded, shortForm);
    return true;
}

std::vector<std::string> GuardedPathSeeds()
{
    using namespace std::string_literals;
    std::string longName;
    for (int i = 0; i < 30; ++i)
        longName += "abcdefghi/";
    // Each a path the conversion gives, a change or two away from one it
    // must refuse: a name of dots and spaces, a device, a code point
    // outside UTF-16.
    return {
        "\0sub/..x/keep.txt"s,
        "\x01nulx.txt"s,
        "\x02sub/.\xFC./keep.txt"s,
        "\x02" "d x/keep\xFD.txt"s,
        "\0a b/%41#x/M\x80ller"s,
        "\0keep.txt."s,
        "\0keep.txt "s,
        "\x03" "com\x84/x"s,
        "\0"s + longName + "nu l .txt",
        "\x01"s + longName + "...x./x",
        "\0sub/../.."s,
        "\0.. x/x"s,
        "\x02sub/.\xF5./x"s,
        "\x01" "a/\xFE/b"s,
    };
}
