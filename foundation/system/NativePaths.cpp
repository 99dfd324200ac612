#include "foundation/system/NativePaths.h"

#include "foundation/text/Exception.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace vemo {
namespace win32 {

namespace {

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// "C:" or the older "C|" at the start of the text.
bool StartsWithDrive(const std::wstring& text)
{
    return text.size() >= 2 && IsDriveLetter(text[0]) && (text[1] == L':' || text[1] == L'|');
}

// "C:" not followed by a separator: a path relative to that drive's current
// folder, which ".." may leave like any relative path.
bool IsDriveRelative(const std::wstring& path)
{
    return StartsWithDrive(path) && (path.size() == 2 || path[2] != L'\\');
}

// The length of the part of a native path that ".." cannot leave: "C:\",
// "\\server\share\", "\", or the drive of a drive-relative path ("C:"),
// after which ".." segments stay; nothing for a relative path.
std::size_t RootLength(const std::wstring& path)
{
    if (path.compare(0, 2, L"\\\\") == 0) {
        const std::size_t share = path.find(L'\\', 2);
        if (share == std::wstring::npos)
            return path.size();
        const std::size_t rest = path.find(L'\\', share + 1);
        const std::wstring shareName = path.substr(share + 1, rest == std::wstring::npos ? std::wstring::npos : rest - share - 1);
        // A dot segment in place of the share leaves the server alone as the root.
        if (shareName == L"." || shareName == L"..")
            return share + 1;
        return rest == std::wstring::npos ? path.size() : rest + 1;
    }
    if (StartsWithDrive(path))
        return path.size() >= 3 && path[2] == L'\\' ? 3 : 2;
    if (!path.empty() && path[0] == L'\\')
        return 1;
    return 0;
}

std::vector<std::wstring> SplitSegments(const std::wstring& text)
{
    std::vector<std::wstring> segments;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(L'\\', at)) != std::wstring::npos; at = end + 1)
        segments.push_back(text.substr(at, end - at));
    segments.push_back(text.substr(at));
    return segments;
}

bool IsDotSegment(const std::wstring& segment)
{
    return segment == L"." || segment == L"..";
}

// Removes "." and ".." segments after the root; a ".." with nothing in front
// of it is dropped after a root and kept in a relative path, the drive-relative
// ones ("C:..\x") included. A path that ends
// with a dot segment names a folder and keeps a closing separator. A path
// without dot segments is returned as it is.
std::wstring RemoveDotSegments(const std::wstring& path)
{
    const std::size_t rootLength = RootLength(path);
    const std::vector<std::wstring> segments = SplitSegments(path.substr(rootLength));
    if (std::none_of(segments.begin(), segments.end(), IsDotSegment))
        return path;
    std::vector<std::wstring> kept;
    for (const std::wstring& segment : segments) {
        if (segment == L"..") {
            if (!kept.empty() && kept.back() != L"..")
                kept.pop_back();
            else if (rootLength == 0 || IsDriveRelative(path))
                kept.push_back(segment);
        } else if (segment != L"." && !segment.empty()) {
            kept.push_back(segment);
        }
    }
    std::wstring result = path.substr(0, rootLength);
    for (const std::wstring& segment : kept)
        result += segment + L"\\";
    const bool namesFolder = segments.back().empty() || IsDotSegment(segments.back());
    if (!kept.empty() && !namesFolder)
        result.pop_back();
    return result;
}

// The native path of a decoded URI path and host, before the long-path rule.
std::wstring ShortNativePath(const std::wstring& host, std::wstring path)
{
    if (!host.empty()) {
        if (!path.empty() && path[0] == L'/')
            path.erase(0, 1);
        path = L"//" + host + L"/" + path;
    } else if (path.compare(0, 2, L"//") == 0) {
        // A network path written in the path, behind an empty authority.
        path.erase(0, path.find_first_not_of(L'/'));
        path = L"//" + path;
    } else if (path.size() >= 3 && path[0] == L'/' && StartsWithDrive(path.substr(1))) {
        path.erase(0, 1);
    }
    if (StartsWithDrive(path))
        path[1] = L':';
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return RemoveDotSegments(path);
}

// "\\?\...", "\\.\..." and "\??\...": a path of the system's device or
// object namespace, which the system takes at every length as it is written.
bool IsNamespacePath(const std::wstring& path)
{
    return path.compare(0, 4, L"\\\\?\\") == 0 || path.compare(0, 4, L"\\\\.\\") == 0
           || path.compare(0, 4, L"\\??\\") == 0;
}

std::wstring LongFormOf(const std::wstring& path, bool longPathsAllowed)
{
    if (longPathsAllowed) {
        // A second prefix would make it a share of a server named "?" or ".".
        if (IsNamespacePath(path))
            return path;
        if (path.compare(0, 2, L"\\\\") == 0)
            return L"\\\\?\\UNC\\" + path.substr(2);
        // Only a full drive path has a long form: "\\?\C:x" would name no
        // file relative to the drive's current folder.
        if (StartsWithDrive(path) && !IsDriveRelative(path))
            return L"\\\\?\\" + path;
    }
    throw CError(FromWideText(L"Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='"
                              + path + L"')."));
}

// A server name that the URI text can carry as its host and that reads back
// as the same host: letters, digits, characters from 128 up and the few marks
// that an authority leaves alone. "@", ":", "#", "?", "%" and the like would
// end or change the authority.
bool CanBeHost(const std::wstring& server)
{
    static const wchar_t kMarks[] = L"-._~!$&'()*+,;=";
    for (const wchar_t c : server) {
        const bool plain = c >= 128 || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
                           (c != 0 && std::wcschr(kMarks, c) != nullptr);
        if (!plain)
            return false;
    }
    return true;
}

// "C:\..." after the prefix of a long or device form: an ordinary path on the
// drive. "\\?\C:" alone is the volume itself.
bool IsFullDrivePath(const std::wstring& path)
{
    return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && path[2] == L'\\';
}

bool EqualsASCIIUpper(const std::wstring& text, const wchar_t* upper)
{
    if (text.size() != std::wcslen(upper))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i] >= L'a' && text[i] <= L'z' ? static_cast<wchar_t>(text[i] - 32) : text[i];
        if (c != upper[i])
            return false;
    }
    return true;
}

} // namespace

String NativePathFromURI(IURI& uri, bool otherSchemesAsText, bool longPathsAllowed)
{
    if (uri.IsEmpty())
        return FromWideText(std::wstring());
    if (uri.HasScheme() && !uri.IsScheme(String("file")))
        return otherSchemesAsText ? uri.ToString() : FromWideText(std::wstring());
    const std::wstring host = uri.HasHost() ? ToWideText(uri.GetHost()) : std::wstring();
    const std::wstring path = ShortNativePath(host, ToWideText(uri.GetPath()));
    if (static_cast<int>(path.size()) < kLongPathLimit)
        return FromWideText(path);
    return FromWideText(LongFormOf(path, longPathsAllowed));
}

P<IURI> URIFromNativePath(const String& nativePath)
{
    std::wstring path = ToWideText(nativePath);
    const bool longForm = path.compare(0, 4, L"\\\\?\\") == 0;
    // Outside the long forms the system reads "/" as a separator, so the
    // dot segments between them count too.
    if (!longForm)
        std::replace(path.begin(), path.end(), L'/', L'\\');
    const bool deviceForm = path.compare(0, 4, L"\\\\.\\") == 0;
    if (longForm || deviceForm) {
        const std::wstring rest = path.substr(4);
        if (IsFullDrivePath(rest)) {
            path = rest;
        } else if (longForm && rest.size() >= 4 && EqualsASCIIUpper(rest.substr(0, 3), L"UNC") && rest[3] == L'\\') {
            path = L"\\\\" + rest.substr(4);
        } else if (longForm) {
            // A volume, a disk, "\\?\GLOBALROOT\..." or the like: no file on a
            // drive or share. The URI keeps the prefix in its path ("?" cannot
            // be a host), so that it gives the same native path back and every
            // file operation refuses it: a fully qualified path never becomes a
            // relative URI. A "\\.\" path of the kind keeps "." as its host.
            std::replace(path.begin(), path.end(), L'\\', L'/');
            return CURI::Create(String("file"), FromWideText(path), FromWideText(std::wstring()));
        }
    }
    path = RemoveDotSegments(path);
    std::replace(path.begin(), path.end(), L'\\', L'/');
    const String file("file");
    if (path.compare(0, 2, L"//") == 0) {
        const std::size_t slash = path.find(L'/', 2);
        const std::wstring server = path.substr(2, slash == std::wstring::npos ? std::wstring::npos : slash - 2);
        // A server name that cannot stand as the host (a WebDAV share's
        // "server@SSL@443", say) stays in the path behind an empty host:
        // "file:////server@SSL@443/share", which reads back the same.
        if (!CanBeHost(server))
            return CURI::Create(file, FromWideText(path), FromWideText(std::wstring()));
        if (slash == std::wstring::npos)
            return CURI::Create(file, String(null), FromWideText(server));
        return CURI::Create(file, FromWideText(path.substr(slash)), FromWideText(server));
    }
    if (path.size() >= 2 && path[1] == L':')
        return CURI::Create(file, FromWideText(L"/" + path), FromWideText(std::wstring()));
    return CURI::Create(String(null), FromWideText(path));
}

} // namespace win32
} // namespace vemo
