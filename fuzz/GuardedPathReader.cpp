#include "fuzz/GuardedPathReader.h"

#include "fuzz/AllocationCap.h"

#include "foundation/system/FileURIPath.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/text/StringInterface.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"
#include "foundation/win32/WinApi.h"
#include "tests/support/EscapedPathReference.h"

#include <algorithm>
#include <cstddef>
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

bool EndsInDotOrSpace(const std::u32string& segment)
{
    return !segment.empty() && segment != U"." && segment != U".." && (segment.back() == U'.' || segment.back() == U' ');
}

bool IsLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// "/C:" or "/C|" at the start: the drive, whose colon is its own.
bool StartsWithDrive(const std::u32string& path)
{
    return path.size() >= 3 && path[0] == U'/' && IsLetter(path[1]) && (path[2] == U':' || path[2] == U'|');
}

// The server of a path beginning "//", after all its leading slashes.
std::u32string ServerOf(const std::u32string& path)
{
    if (path.compare(0, 2, U"//") != 0)
        return std::u32string();
    const size_t start = path.find_first_not_of(U'/');
    if (start == std::u32string::npos)
        return std::u32string();
    return path.substr(start, path.find(U'/', start) == std::u32string::npos ? std::u32string::npos
                                                                             : path.find(U'/', start) - start);
}

// The decoded path's named segments: after the server of a network path, and
// for a drive path after "/C:" (the rest of that segment, "C:x", is a name).
std::vector<std::u32string> NamedSegments(const std::u32string& path)
{
    if (StartsWithDrive(path))
        return SplitAt(path.substr(3), U'/');
    std::vector<std::u32string> segments = SplitAt(path, U'/');
    if (path.compare(0, 2, U"//") == 0) {
        auto server = segments.begin();
        while (server != segments.end() && server->empty())
            ++server;
        segments.erase(segments.begin(), server == segments.end() ? server : server + 1);
    }
    return segments;
}

// Whether the rules alone refuse the decoded path and host: the system would
// read it as another item, a stream, a device or an item of its device
// namespace.
bool RulesRefuse(const std::u32string& path, bool hostIsDot)
{
    if (hostIsDot)
        return true;
    for (const char32_t c : path)
        if (c == 0 || c == U'\\' || IsOutsideUTF16(c))
            return true;
    if (path == U"/?\?" || path.compare(0, 4, U"/?\?/") == 0 || ServerOf(path) == U"." || ServerOf(path) == U"?")
        return true;
    for (const std::u32string& segment : NamedSegments(path))
        if (IsTrimmedAway(segment) || IsDevice(segment) || EndsInDotOrSpace(segment)
            || segment.find(U':') != std::u32string::npos)
            return true;
    return false;
}

// The native path as the conversion is documented to give it: a network path
// for "//server...", a drive path for "/C:...", "/" as "\\", dot segments
// resolved below the root when there are any.
std::wstring ModelRoot(const std::wstring& path)
{
    if (path.compare(0, 2, L"\\\\") == 0) {
        const size_t share = path.find(L'\\', 2);
        if (share == std::wstring::npos)
            return path;
        const size_t rest = path.find(L'\\', share + 1);
        const std::wstring name = path.substr(share + 1, rest == std::wstring::npos ? std::wstring::npos : rest - share - 1);
        if (name == L"." || name == L"..")
            return path.substr(0, share + 1);
        return rest == std::wstring::npos ? path : path.substr(0, rest + 1);
    }
    if (path.size() >= 2 && path[1] == L':')
        return path.substr(0, path.size() >= 3 && path[2] == L'\\' ? 3 : 2);
    return !path.empty() && path[0] == L'\\' ? path.substr(0, 1) : std::wstring();
}

std::wstring ModelNativePath(const std::u32string& decoded)
{
    std::wstring path;
    for (const char32_t c : decoded) {
        if (c >= 0x10000) {
            path.push_back(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
            path.push_back(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            path.push_back(static_cast<wchar_t>(c));
        }
    }
    if (path.compare(0, 2, L"//") == 0)
        path = L"//" + path.substr(path.find_first_not_of(L'/') == std::wstring::npos ? path.size() : path.find_first_not_of(L'/'));
    else if (StartsWithDrive(decoded))
        path.erase(0, 1);
    if (path.size() >= 2 && IsLetter(path[0]) && path[1] == L'|')
        path[1] = L':';
    for (wchar_t& c : path)
        c = c == L'/' ? L'\\' : c;
    const std::wstring root = ModelRoot(path);
    const std::vector<std::wstring> segments = SplitAt(path.substr(root.size()), L'\\');
    bool dots = false;
    for (const std::wstring& segment : segments)
        dots = dots || segment == L"." || segment == L"..";
    if (!dots)
        return path;
    const bool climbs = root.empty() || (root.size() == 2 && root[1] == L':');
    std::vector<std::wstring> kept;
    for (const std::wstring& segment : segments) {
        if (segment == L"..") {
            if (!kept.empty() && kept.back() != L"..")
                kept.pop_back();
            else if (climbs)
                kept.push_back(segment);
        } else if (segment != L"." && !segment.empty()) {
            kept.push_back(segment);
        }
    }
    std::wstring result = root;
    for (const std::wstring& segment : kept)
        result += segment + L"\\";
    const bool namesFolder = segments.back().empty() || segments.back() == L"." || segments.back() == L"..";
    if (!kept.empty() && !namesFolder)
        result.pop_back();
    return result;
}

enum class Outcome { kAccepted, kRefused, kNoLongForm };

const char* NameOf(Outcome outcome)
{
    return outcome == Outcome::kAccepted ? "accepted" : outcome == Outcome::kRefused ? "refused" : "refused as too long without a long form";
}

// What the conversion must do with the decoded path, and the native path it
// must give.
Outcome Expected(const std::u32string& decoded, bool hostIsDot, std::wstring& native)
{
    if (RulesRefuse(decoded, hostIsDot))
        return Outcome::kRefused;
    native = ModelNativePath(decoded);
    if (native.size() >= 240) {
        if (native.compare(0, 2, L"\\\\") == 0)
            native = L"\\\\?\\UNC\\" + native.substr(2);
        else if (native.size() >= 3 && IsLetter(native[0]) && native[1] == L':' && native[2] == L'\\')
            native = L"\\\\?\\" + native;
        else
            return Outcome::kNoLongForm;
    }
    // The system counts a path's bytes in 16 bits.
    return native.size() > 32767 ? Outcome::kRefused : Outcome::kAccepted;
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

// The system reads the path as it is written: the same segments, none
// trimmed, changed or dropped, and no device in its place.
void CheckReadAsWritten(const std::u32string& decoded, const std::wstring& native)
{
    for (const std::u32string& segment : NonEmpty(SplitAt(CodePointsOfWide(native), U'\\'), false))
        if (IsTrimmedAway(segment) || EndsInDotOrSpace(segment))
            Broken("a segment of the native path is trimmed", decoded, native);
    std::vector<wchar_t> full(native.size() + 16);
    const DWORD length = ::GetFullPathNameW(native.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        Broken("the system cannot read the native path", decoded, native);
    const std::wstring read(full.data(), length);
    if (read.compare(0, 4, L"\\\\.\\") == 0 || read.compare(0, 4, L"\\\\?\\") == 0)
        Broken("the system reads the native path as a device", decoded, read);
    // A full path is read whole; a path relative to the current drive or
    // folder ("\\x", "C:x", "..\\x", climbs first) is read as that folder's
    // path followed by its own named segments.
    const std::vector<std::u32string> readSegments = NonEmpty(SplitAt(CodePointsOfWide(read), U'\\'), false);
    std::vector<std::u32string> named = NonEmpty(SplitAt(CodePointsOfWide(native), U'\\'), false);
    const bool drive = native.size() >= 2 && IsLetter(native[0]) && native[1] == L':';
    const bool fullyQualified = native.compare(0, 2, L"\\\\") == 0 || (drive && native.size() >= 3 && native[2] == L'\\');
    if (fullyQualified) {
        if (readSegments != named)
            Broken("the system reads the native path with other segments", decoded, read);
        return;
    }
    if (drive && !named.empty()) {
        named.front().erase(0, 2);
        if (named.front().empty())
            named.erase(named.begin());
    }
    while (!named.empty() && named.front() == U"..")
        named.erase(named.begin());
    if (readSegments.size() < named.size()
        || !std::equal(named.begin(), named.end(), readSegments.end() - static_cast<std::ptrdiff_t>(named.size())))
        Broken("the system reads the native path with other segments", decoded, read);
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

namespace {

// What comes before the root: nothing, the device namespace's prefixes, the
// host ".", or enough segments that the native path is about as long as the
// system takes, or twice that.
enum class Shape { kPlain, kDeviceDot, kDeviceQuestion, kObjects, kHostDot, kNearLongest, kNearWrap, kManySlashesDot };

constexpr size_t kAllowanceForLongPaths = 1 << 20;
constexpr size_t kAllowancePerUnit = 64;

// Segments of 100 characters, "count" characters in all, each ending in "/".
std::u32string Filler(long count)
{
    std::u32string filler;
    for (long i = 0; i < count; ++i)
        filler.push_back((i + 1) % 101 == 0 || i + 1 == count ? U'/' : U'f');
    return filler;
}

} // namespace

// The same parts handed over by another implementation of IURI that decodes
// every escape of its path. With the escaped path of ours it converts alike;
// with the last separator written "%2F" in its escaped path, its decoded path
// (the same as before) holds one segment more than its text shows, and it is
// refused.
void CheckHandedOver(const IURI& uri, const std::u32string& decoded, const std::wstring& native)
{
    const String escaped = uri.GetEscapedPath();
    const P<IURI> alike = NewObject<testing_support::CPartsWithEscapedPath>(uri, escaped);
    if (ToWideText(FilePathFromURI(*GetSystem(), *alike)) != native)
        Broken("the same URI handed over converted otherwise", decoded, native);
    const std::wstring text = ToWideText(escaped);
    const std::size_t slash = text.rfind(L'/');
    if (slash == std::wstring::npos || slash + 1 == text.size())
        return;
    const String joined = FromWideText(text.substr(0, slash) + L"%2F" + text.substr(slash + 1));
    const P<IURI> handedOver = NewObject<testing_support::CPartsWithEscapedPath>(uri, joined);
    try {
        const std::wstring taken = ToWideText(FilePathFromURI(*GetSystem(), *handedOver));
        Broken("a separator that only decoding shows was taken", decoded, taken);
    } catch (const CFileError&) {
    }
}

bool ReadGuardedPath(const unsigned char* data, size_t size)
{
    if (size == 0)
        return false;
    const bool asUTF16 = (data[0] & 2) != 0;
    const Shape shape = static_cast<Shape>((data[0] >> 2) & 7);
    const std::u32string root = (data[0] & 1) != 0 ? kShareRoot : kDriveRoot;
    std::u32string codePoints;
    size_t first = 1;
    switch (shape) {
    case Shape::kDeviceDot: codePoints = U"//." + root; break;
    case Shape::kDeviceQuestion: codePoints = U"//?" + root; break;
    case Shape::kObjects: codePoints = U"/?\?" + root; break;
    case Shape::kManySlashesDot: codePoints = U"///." + root; break;
    case Shape::kNearLongest:
    case Shape::kNearWrap: {
        // The second byte moves the length up to 128 units either way.
        if (size < 2)
            return false;
        first = 2;
        // The native path's long form is "\\\\?\\" in place of the drive
        // path's "/", or "\\\\?\\UNC\\" in place of the share's "//".
        const long target = shape == Shape::kNearLongest ? 32767 : 65536;
        const long growth = (data[0] & 1) != 0 ? 6 : 3;
        const long count = target - growth - static_cast<long>(root.size()) - static_cast<long>(size - first)
                           + (static_cast<long>(data[1]) - 128);
        codePoints = root + Filler(count);
        // A few bytes make a path of tens of thousands of units here: the
        // allowance grows with the path made, as it grows with an input.
        SetAllocationCap(kAllowanceForLongPaths + kAllowancePerUnit * static_cast<size_t>(count));
        break;
    }
    default: codePoints = root; break;
    }
    for (size_t i = first; i < size; ++i) {
        char32_t c = data[i] < 0x80 ? data[i] : kSpecial[data[i] & 15];
        // UTF-16 units hold nothing beyond U+10FFFF.
        if (asUTF16 && c > 0x10FFFF)
            c = 0xFFFD;
        codePoints.push_back(c);
    }
    const bool hostIsDot = shape == Shape::kHostDot;
    const P<IURI> uri = CURI::Create(String("file"), HeldText(codePoints, asUTF16), FromWideText(hostIsDot ? L"." : L""));
    const std::u32string decoded = HeldCodePoints(uri->GetPath());
    std::wstring native;
    Outcome outcome = Outcome::kAccepted;
    try {
        native = ToWideText(FilePathFromURI(*GetSystem(), *uri));
    } catch (const CFileError&) {
        outcome = Outcome::kRefused;
    } catch (const CError&) {
        outcome = Outcome::kNoLongForm;
    }
    std::wstring expectedNative;
    const Outcome expected = Expected(decoded, hostIsDot, expectedNative);
    if (outcome != expected) {
        fprintf(stderr, "expected %s, was %s\n", NameOf(expected), NameOf(outcome));
        Broken(outcome == Outcome::kRefused ? "a path the system reads as it is was refused" : "the conversion did otherwise than the model",
               decoded, native);
    }
    if (outcome != Outcome::kAccepted)
        return false;
    if (native != expectedNative)
        Broken("the native path is not the one documented", decoded, native);
    const std::wstring shortForm = ShortForm(native);
    CheckNoCharacterLost(decoded, shortForm);
    CheckReadAsWritten(decoded, shortForm);
    CheckHandedOver(*uri, decoded, native);
    return true;
}

std::vector<std::string> GuardedPathSeeds()
{
    using namespace std::string_literals;
    std::string longName;
    for (int i = 0; i < 30; ++i)
        longName += "abcdefghi/";
    // Each a path the conversion gives, a change or two away from one it
    // must refuse: a name of dots and spaces or ending in one, a device, a
    // code point outside UTF-16.
    return {
        "\0sub/..x/keep.txt"s,
        "\x01nulx.txt"s,
        "\x02sub/.\xFC.x/keep.txt"s,
        "\x02" "d x/keep\xFD.txt"s,
        "\0a b/%41#x/M\x80ller"s,
        "\0keep.txt.a"s,
        "\0keep .txt"s,
        "\x03" "com\x84/x"s,
        "\0"s + longName + "nu l .txt",
        "\x01"s + longName + "...x.y/x",
        "\0sub/../.."s,
        "\0.. x/x"s,
        "\x02sub/.\xF5/x"s,
        "\x01" "a/\xFE/b"s,
        // A change away from a name ending in a dot or a space, a colon,
        // the device namespace (byte 0), and lengths around the longest
        // path the system takes.
        "\0keep.txt.x"s,
        "\0sub x/a.b c"s,
        "\x01v1.2.3/C"s,
        "\0a/D/x.txt"s,
        "\x14\x80keep.txt"s,
        "\x14\x7Fkeep.txt"s,
        "\x15\x40sub/x"s,
        "\x16\x10" "d x/keep.txt"s,
    };
}
