#include "foundation/uri/FileURIGuard.h"

#include "foundation/text/Localize.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIObject.h"
#include "foundation/uri/URIText.h"

#include <cstddef>

namespace vemo {

namespace {

using Fault = FileURIRefusal;

// What is wrong with a URI, and the decoded segment that shows it.
struct Finding
{
    Fault fault = Fault::kNone;
    std::u32string segment;
};

bool IsFileReference(const IURI& uri)
{
    return !uri.HasScheme() || uri.IsScheme(String("file"));
}

bool IsOutsideUTF16(char32_t codePoint)
{
    return (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF;
}

// Faults that any code point of the path or the host shows.
Fault CodePointFault(const std::u32string& codePoints)
{
    for (const char32_t codePoint : codePoints) {
        if (codePoint == 0 || codePoint == U'\\')
            return Fault::kCutOrSplit;
        if (IsOutsideUTF16(codePoint))
            return Fault::kNotInUTF16;
    }
    return Fault::kNone;
}

char32_t UpperASCII(char32_t c)
{
    return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

bool EqualsUpper(const std::u32string& text, const char32_t* upper)
{
    std::size_t i = 0;
    for (; i < text.size() && upper[i] != 0; ++i) {
        if (UpperASCII(text[i]) != upper[i])
            return false;
    }
    return i == text.size() && upper[i] == 0;
}

// "." and ".." are dot segments, which the native conversion resolves; any
// other run of dots and spaces is trimmed to nothing.
bool IsTrimmedAway(const std::u32string& segment)
{
    if (segment.empty() || segment == U"." || segment == U"..")
        return false;
    return segment.find_first_not_of(U". ") == std::u32string::npos;
}

// The name the system looks up as a device: up to the first "." or ":",
// without the spaces and dots at its end.
std::u32string DeviceNameOf(const std::u32string& segment)
{
    std::u32string name = segment.substr(0, segment.find_first_of(U".:"));
    const std::size_t end = name.find_last_not_of(U". ");
    name.erase(end == std::u32string::npos ? 0 : end + 1);
    return name;
}

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9 (also with the digits
// superscript one, two and three), CONIN$ and CONOUT$, in any case.
bool IsDeviceName(const std::u32string& name)
{
    static const char32_t* const kNames[] = { U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$" };
    for (const char32_t* device : kNames) {
        if (EqualsUpper(name, device))
            return true;
    }
    if (name.size() != 4 || !(EqualsUpper(name.substr(0, 3), U"COM") || EqualsUpper(name.substr(0, 3), U"LPT")))
        return false;
    const char32_t digit = name[3];
    return (digit >= U'1' && digit <= U'9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
}

// A name whose last dot or space the system leaves off in the short form
// and keeps in the long one. The dot segments are resolved before.
bool EndsInDotOrSpace(const std::u32string& segment)
{
    if (segment.empty() || segment == U"." || segment == U"..")
        return false;
    return segment.back() == U'.' || segment.back() == U' ';
}

Fault SegmentFault(const std::u32string& segment)
{
    if (IsTrimmedAway(segment))
        return Fault::kTrimmedAway;
    if (IsDeviceName(DeviceNameOf(segment)))
        return Fault::kDevice;
    if (EndsInDotOrSpace(segment))
        return Fault::kEndsInDotOrSpace;
    if (segment.find(U':') != std::u32string::npos)
        return Fault::kStreamColon;
    return Fault::kNone;
}

bool IsDriveLetter(char32_t c)
{
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// The length of the drive that the path of a URI without host begins with,
// "/C:" or "C:" (also with the older "|"), as the native conversion reads
// it; 0 for any other path.
std::size_t DriveLength(const std::u32string& path)
{
    const std::size_t letter = path.size() >= 3 && path[0] == U'/' ? 1 : 0;
    if (path.size() < letter + 2 || !IsDriveLetter(path[letter]))
        return 0;
    return path[letter + 1] == U':' || path[letter + 1] == U'|' ? letter + 2 : 0;
}

// The server of a network path written in the path, with any number of
// slashes in front (the native conversion keeps two); empty for another path.
std::u32string LeadingServer(const std::u32string& path)
{
    const std::size_t end = LeadingServerLength(path);
    const std::size_t server = path.find_first_not_of(U'/');
    if (end == 0 || server == std::u32string::npos)
        return std::u32string();
    return path.substr(server, end - server);
}

// "//./" and "//?/" lead into the system's device namespace, "/??/" into the
// object manager's.
bool ReachesDeviceNamespace(const std::u32string& path)
{
    if (path == U"/??" || path.compare(0, 4, U"/?\?/") == 0)
        return true;
    const std::u32string server = LeadingServer(path);
    return server == U"." || server == U"?";
}

// The first segment that the system would trim, take for a device or read as
// a stream. The server of a network path written in the path
// ("//server/share") is a computer's name, which these rules do not touch;
// the drive keeps its colon, and the rest of its segment ("C:x", relative to
// the drive's current folder) is a name like any other.
Finding FindSegmentFault(const std::u32string& path, bool hasHost)
{
    const std::size_t drive = hasHost ? 0 : DriveLength(path);
    std::size_t at = drive != 0 ? drive : LeadingServerLength(path);
    while (at != std::u32string::npos && at < path.size()) {
        const std::size_t start = path[at] == U'/' ? at + 1 : at;
        const std::size_t end = path.find(U'/', start);
        const std::u32string segment = path.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        const Fault fault = SegmentFault(segment);
        if (fault != Fault::kNone)
            return Finding{ fault, segment };
        at = end;
    }
    return Finding{};
}

// Decodes the escaped path segment by segment into "decoded". False when an
// escape decodes to "/", or a whole "." or ".." segment is written as
// escapes: the decoded path would then name other segments than the escaped
// one shows, so it stands for none.
bool DecodedSegmentBySegment(const std::u32string& escaped, std::u32string& decoded)
{
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = escaped.find(U'/', at);
        const std::u32string segment = escaped.substr(at, end == std::u32string::npos ? end : end - at);
        const std::u32string name = CodePointsOf(CURI::Unescape(CURITextBuilder().Append(segment).Finish()));
        if (name.find(U'/') != std::u32string::npos)
            return false;
        if ((name == U"." || name == U"..") && name != segment)
            return false;
        decoded += name;
        if (end == std::u32string::npos)
            return true;
        decoded += U'/';
        at = end + 1;
    }
}

// A path whose decoded form is not its escaped form decoded segment by
// segment. CURI keeps the two in step; another implementation of IURI, or a
// CURI copied from one, may not.
bool DecodedOtherwise(const IURI& uri)
{
    const String escaped = uri.GetEscapedPath();
    const String decoded = uri.GetPath();
    if (IsPresent(escaped) != IsPresent(decoded))
        return true;
    if (!IsPresent(decoded))
        return false;
    std::u32string fromEscaped;
    return !DecodedSegmentBySegment(CodePointsOf(escaped), fromEscaped) || fromEscaped != CodePointsOf(decoded);
}

Finding FindFault(const IURI& uri)
{
    if (!IsFileReference(uri))
        return Finding{};
    if (DecodedOtherwise(uri))
        return Finding{ Fault::kDecodedOtherwise, CodePointsOf(uri.GetPath()) };
    bool hasHost = false;
    if (uri.HasHost()) {
        const std::u32string host = CodePointsOf(uri.GetHost());
        const Fault fault = CodePointFault(host);
        if (fault != Fault::kNone)
            return Finding{ fault, std::u32string() };
        if (host == U"." || host == U"?")
            return Finding{ Fault::kDeviceNamespace, host };
        hasHost = !host.empty();
    }
    const String path = uri.GetPath();
    if (!IsPresent(path))
        return Finding{};
    const std::u32string codePoints = CodePointsOf(path);
    const Fault fault = CodePointFault(codePoints);
    if (fault != Fault::kNone)
        return Finding{ fault, std::u32string() };
    if (!hasHost && ReachesDeviceNamespace(codePoints)) {
        const std::size_t lead = codePoints.compare(0, 3, U"/??") == 0 ? 3 : LeadingServerLength(codePoints);
        return Finding{ Fault::kDeviceNamespace, codePoints.substr(0, lead) + U"/" };
    }
    return FindSegmentFault(codePoints, hasHost);
}

// The URI's text with a NUL of the host (which is never escaped) written as
// "%00", so that the error text does not end there.
String ShownText(IURI& uri)
{
    CURITextBuilder shown;
    for (const char32_t codePoint : CodePointsOf(uri.ToString())) {
        if (codePoint == 0)
            shown.Append("%00");
        else
            shown.Append(static_cast<unsigned int>(codePoint));
    }
    return shown.Finish();
}

String RefusalText(Fault fault)
{
    switch (fault) {
    case Fault::kDecodedOtherwise:
        return Localize(String("vemo.FileURI.DecodedOtherwise"),
                        String("The file URI '%TEXT%' is refused: its path is given decoded as '%NAME%', which "
                               "holds other names, separators or dot segments than its text shows."));
    case Fault::kNotInUTF16:
        return Localize(String("vemo.FileURI.NotAFileNameCharacter"),
                        String("The file URI '%TEXT%' is refused: its path or host holds a character that no file "
                               "name can hold, and leaving it out would make it name another file."));
    case Fault::kTrimmedAway:
        return Localize(String("vemo.FileURI.NameTrimmedAway"),
                        String("The file URI '%TEXT%' is refused: the name '%NAME%' is made of dots and spaces only, "
                               "which the system leaves off, so it would name the folder that holds it."));
    case Fault::kEndsInDotOrSpace:
        return Localize(String("vemo.FileURI.NameEndsInDotOrSpace"),
                        String("The file URI '%TEXT%' is refused: the name '%NAME%' ends in a dot or a space, which "
                               "the system leaves off in short paths and keeps in long ones, so it would name one "
                               "item or another depending on the path's length."));
    case Fault::kStreamColon:
        return Localize(String("vemo.FileURI.StreamColon"),
                        String("The file URI '%TEXT%' is refused: the name '%NAME%' holds a colon, which the system "
                               "reads as a stream of another file or folder."));
    case Fault::kDevice:
        return Localize(String("vemo.FileURI.DeviceName"),
                        String("The file URI '%TEXT%' is refused: the name '%NAME%' stands for a device of the "
                               "system (such as NUL or COM1) in every folder, not for a file."));
    case Fault::kDeviceNamespace:
        return Localize(String("vemo.FileURI.DeviceNamespace"),
                        String("The file URI '%TEXT%' is refused: '%NAME%' leads into the system's device namespace "
                               "(volumes, disks, pipes), not to a file or folder."));
    case Fault::kTooLong:
        return Localize(String("vemo.FileURI.PathTooLong"),
                        String("The file URI '%TEXT%' is refused: its path is longer than the 32,767 characters the "
                               "system takes, which would cut it short at another item."));
    case Fault::kReadAsAnother:
        return Localize(String("vemo.FileURI.ReadAsAnotherPath"),
                        String("The file URI '%TEXT%' is refused: the system would read its path as '%NAME%', "
                               "which is not the item its segments name."));
    default:
        return Localize(String("vemo.FileURI.NamesAnotherFile"),
                        String("The file URI '%TEXT%' is refused: a NUL or a backslash in its path or host would "
                               "make it name another file."));
    }
}

} // namespace

bool IsMisleadingFileURI(const IURI& uri)
{
    return FindFault(uri).fault != Fault::kNone;
}

void RaiseRefusedFileURI(IURI& uri, FileURIRefusal refusal, const String& detail)
{
    // The text goes in as it is: "%URI%" would be filled with the native path.
    // It shows "%" only as "%25", so the detail goes in after it.
    const String text = RefusalText(refusal).Replace(String("%TEXT%"), ShownText(uri));
    throw CFileError(text.Replace(String("%NAME%"), detail), &uri);
}

void RefuseMisleadingFileURI(IURI* uri)
{
    if (uri == nullptr)
        return;
    const Finding finding = FindFault(*uri);
    if (finding.fault != Fault::kNone)
        RaiseRefusedFileURI(*uri, finding.fault, CURITextBuilder().Append(finding.segment).Finish());
}

} // namespace vemo
