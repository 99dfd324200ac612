#include "foundation/system/FileURIPath.h"

#include "foundation/system/FileOperationPaths.h"
#include "foundation/uri/FileURIGuard.h"
#include "foundation/win32/WideText.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vemo {

namespace {

using win32::FromWideText;
using win32::ToWideText;

bool IsDriveLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool StartsWithDrive(const std::wstring& path)
{
    return path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == L':';
}

// The non-empty segments between backslashes: a doubled separator names
// nothing of its own.
std::vector<std::wstring> Segments(const std::wstring& path)
{
    std::vector<std::wstring> segments;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t end = path.find(L'\\', at);
        if (end == std::wstring::npos)
            end = path.size();
        if (end > at)
            segments.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return segments;
}

// The segments that a path names after its root; the ".." that a relative
// or drive-relative path starts with climb out of the current folder, which
// the system's reading resolves.
std::vector<std::wstring> NamedSegments(const std::wstring& path)
{
    std::size_t root = 0;
    if (StartsWithDrive(path))
        root = 2;
    std::vector<std::wstring> segments = Segments(path.substr(root));
    std::size_t climbs = 0;
    while (climbs < segments.size() && segments[climbs] == L"..")
        ++climbs;
    segments.erase(segments.begin(), segments.begin() + static_cast<std::ptrdiff_t>(climbs));
    return segments;
}

// Segments are compared as written; only a drive letter's case is the
// system's to choose.
bool SameSegment(const std::wstring& written, const std::wstring& read)
{
    if (written.size() == 2 && read.size() == 2 && StartsWithDrive(written) && StartsWithDrive(read))
        return (written[0] | 0x20) == (read[0] | 0x20);
    return written == read;
}

bool IsDevicePath(const std::wstring& path)
{
    return path.compare(0, 4, L"\\\\.\\") == 0 || path.compare(0, 4, L"\\\\?\\") == 0
           || path.compare(0, 4, L"\\??\\") == 0;
}

// Why the system would reach another item than the native path names, the
// path as it reads it going to "reading"; kNone when it reads it as written.
// The reading is of the short form, which the system trims and resolves; the
// long form is read as written, so a path that the two would read apart is
// refused at every length.
FileURIRefusal SystemReadingFault(const std::wstring& native, std::wstring& reading)
{
    if (native.size() > static_cast<std::size_t>(kLongestNativePath))
        return FileURIRefusal::kTooLong;
    if (native.empty())
        return FileURIRefusal::kNone;
    const std::wstring plain = win32::WithoutLongPrefix(native);
    reading = win32::FullPathOf(plain);
    if (IsDevicePath(reading) || IsDevicePath(plain))
        return FileURIRefusal::kReadAsAnother;
    const std::vector<std::wstring> named = NamedSegments(plain);
    const std::vector<std::wstring> read = Segments(reading);
    if (read.size() < named.size())
        return FileURIRefusal::kReadAsAnother;
    // A full path is read whole, so no segment may go missing or come in.
    if (win32::IsFullyQualified(plain) && read.size() != Segments(plain).size())
        return FileURIRefusal::kReadAsAnother;
    const std::size_t offset = read.size() - named.size();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (!SameSegment(named[i], read[offset + i]))
            return FileURIRefusal::kReadAsAnother;
    }
    return FileURIRefusal::kNone;
}

} // namespace

String FilePathFromURI(ISystem& system, IURI& uri)
{
    RefuseMisleadingFileURI(&uri);
    const String path = system.PathFromURI(P<IURI>(&uri), false);
    std::wstring reading;
    const FileURIRefusal refusal = SystemReadingFault(ToWideText(path), reading);
    if (refusal != FileURIRefusal::kNone)
        RaiseRefusedFileURI(uri, refusal, FromWideText(reading));
    return path;
}

String FilePathFromURIOrNull(ISystem& system, IURI& uri)
{
    if (IsMisleadingFileURI(uri))
        return String(null);
    const String path = system.PathFromURI(P<IURI>(&uri), false);
    std::wstring reading;
    if (SystemReadingFault(ToWideText(path), reading) != FileURIRefusal::kNone)
        return String(null);
    return path;
}

} // namespace vemo
