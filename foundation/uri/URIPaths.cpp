// The path work of URIs: splitting a path into its last segment and its
// directory, removing dot segments and merging a reference path into a base.
#include "foundation/uri/URIObject.h"

#include "foundation/uri/URIText.h"

namespace vemo {

namespace {

// A segment starts at the beginning of the path or after "/", and ends at the
// end of the path or before "/".
bool IsWholeSegment(const std::u32string& path, size_t start, size_t length)
{
    const size_t end = start + length;
    return (start == 0 || path[start - 1] == U'/') && end <= path.size() && (end == path.size() || path[end] == U'/');
}

// The first whole segment of dots at or after from, or npos.
size_t FindDotSegment(const std::u32string& path, const char32_t* dots, size_t from)
{
    const std::u32string segment(dots);
    for (size_t found = path.find(segment, from); found != std::u32string::npos; found = path.find(segment, found + 1)) {
        if (IsWholeSegment(path, found, segment.size()))
            return found;
    }
    return std::u32string::npos;
}

// Removes the "." segments after the first settled code points.
void RemoveSingleDotSegments(std::u32string& path, size_t settled)
{
    for (size_t dot = FindDotSegment(path, U".", settled); dot != std::u32string::npos;
         dot = FindDotSegment(path, U".", settled))
        path.erase(dot, dot + 1 < path.size() ? 2 : 1);
}

bool IsDriveLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// The length of a leading Windows drive ("/C:", "C:" or the older "C|"
// forms) that ends the first segment; 0 when the path has none.
size_t DriveRootLength(const std::u32string& path)
{
    const size_t letter = !path.empty() && path[0] == U'/' ? 1 : 0;
    const size_t end = letter + 2;
    if (path.size() < end || !IsDriveLetter(path[letter]) || (path[letter + 1] != U':' && path[letter + 1] != U'|'))
        return 0;
    return path.size() == end || path[end] == U'/' ? end : 0;
}

// The length of a leading first segment that is a drive followed by ".."
// ("/C:.." or "C:..", a path relative to the drive's current folder that
// climbs out of it); 0 when the path has none. The ".." segments after it
// climb further and have nothing to remove.
size_t DriveRelativeClimbLength(const std::u32string& path)
{
    const size_t letter = !path.empty() && path[0] == U'/' ? 1 : 0;
    const size_t end = letter + 4;
    if (path.size() < end || !IsDriveLetter(path[letter]) || (path[letter + 1] != U':' && path[letter + 1] != U'|') ||
        path.compare(letter + 2, 2, U"..") != 0)
        return 0;
    return path.size() == end || path[end] == U'/' ? end : 0;
}

void RemoveDoubleDotSegments(std::u32string& path, size_t server)
{
    // Everything before settled is final: the server of a network path or a
    // drive, which ".." never leaves, a drive-relative climb, and leading ".."
    // segments that have nothing left in front of them to remove.
    const size_t driveRoot = DriveRootLength(path);
    size_t settled = server != 0 ? server : driveRoot != 0 ? driveRoot : DriveRelativeClimbLength(path);
    for (size_t dots = FindDotSegment(path, U"..", settled); dots != std::u32string::npos;
         dots = FindDotSegment(path, U"..", settled)) {
        if (driveRoot != 0 && dots == driveRoot + 1) {
            path.erase(dots, dots + 2 < path.size() ? 3 : 2);
            continue;
        }
        if (dots == settled || (dots == settled + 1 && path[settled] == U'/')) {
            settled = dots + 2;
            continue;
        }
        // The segment in front ends with the "/" at dots - 1.
        const size_t slash = dots >= settled + 2 ? path.rfind(U'/', dots - 2) : std::u32string::npos;
        const size_t segmentStart = slash == std::u32string::npos || slash < settled ? settled : slash + 1;
        if (path.compare(segmentStart, dots - 1 - segmentStart, U"..") == 0) {
            settled = dots + 2;
            continue;
        }
        const size_t end = dots + 2 < path.size() ? dots + 3 : dots + 2;
        path.erase(segmentStart, end - segmentStart);
    }
}

// A path of a server and nothing after it ("//server"): its server is no
// last segment for a reference to replace.
bool IsServerAlone(const std::u32string& path)
{
    const size_t server = LeadingServerLength(path);
    return server != 0 && server == path.size() && path.back() != U'/';
}

bool MayHoldDotSegments(const String& path)
{
    return !path->FindChar('.', kStartPosition).IsNone();
}

} // namespace

void CURI::SplitPath()
{
    m_escapedFileName = String(null);
    m_escapedName = String(null);
    m_escapedExtension = String(null);
    m_escapedDirectory = String(null);
    if (!IsPresent(m_escapedPath))
        return;

    const String& path = m_escapedPath;
    const int length = path->GetLength();
    const StringPos lastSlash = path->FindLastChar('/');
    if (length == 0 || lastSlash.charIndex != length - 1) {
        const StringPos fileStart = lastSlash.IsNone() ? kStartPosition : path->Advance(lastSlash, 1);
        m_escapedFileName = path.Substring(fileStart, kNonePosition);
        m_escapedName = m_escapedFileName;
        const StringPos dot = m_escapedFileName->FindLastChar('.');
        if (!dot.IsNone())
            m_escapedExtension = m_escapedFileName.Substring(dot, kNonePosition);
        if (!lastSlash.IsNone())
            m_escapedDirectory = path.Substring(kStartPosition, fileStart);
        return;
    }
    if (length == 1) {
        m_escapedDirectory = path;
        return;
    }
    // A folder path: its name lies between the "/" before it and the final "/".
    const String withoutFinalSlash = path.Substring(0, length - 1);
    const StringPos slash = withoutFinalSlash->FindLastChar('/');
    if (slash.IsNone())
        return;
    const StringPos nameStart = path->Advance(slash, 1);
    m_escapedName = path.Substring(nameStart, lastSlash);
    m_escapedDirectory = path.Substring(kStartPosition, nameStart);
}

CURI::PathRules CURI::PathRulesOf(const String& scheme)
{
    if (!IsPresent(scheme) || scheme->EqualsNoCase("file"))
        return PathRules::kFile;
    return PathRules::kAnyScheme;
}

String CURI::RemoveDotSegments(const String& path, PathRules rules)
{
    if (!MayHoldDotSegments(path))
        return path;
    std::u32string codePoints = CodePointsOf(path);
    const size_t length = codePoints.size();
    const size_t server = rules == PathRules::kFile ? LeadingServerLength(codePoints) : 0;
    RemoveSingleDotSegments(codePoints, server);
    RemoveDoubleDotSegments(codePoints, server);
    if (codePoints.size() == length)
        return path;
    return CURITextBuilder().Append(codePoints).Finish();
}

String CURI::MergePaths(const String& basePath, const String& referencePath, PathRules rules)
{
    if (!IsPresent(basePath))
        return referencePath;
    const StringPos lastSlash = basePath->FindLastChar('/');
    CURITextBuilder merged;
    const std::u32string baseCodePoints = CodePointsOf(basePath);
    if (rules == PathRules::kFile && IsServerAlone(baseCodePoints))
        merged.Append(baseCodePoints).Append('/');
    else if (!lastSlash.IsNone())
        merged.Append(basePath.Substring(kStartPosition, basePath->Advance(lastSlash, 1)));
    merged.Append(referencePath);
    return RemoveDotSegments(merged.Finish(), rules);
}

String CURI::LeadingServer(const String& path)
{
    if (!IsPresent(path))
        return path;
    const std::u32string codePoints = CodePointsOf(path);
    return CURITextBuilder().Append(codePoints.substr(0, LeadingServerLength(codePoints))).Finish();
}

} // namespace vemo
