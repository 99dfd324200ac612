#include "fuzz/PathReaders.h"

#include "foundation/text/Exception.h"
#include "foundation/text/ObjectError.h"
#include "foundation/system/SystemInterface.h"
#include "foundation/text/IntegerParsing.h"
#include "foundation/uri/URIObject.h"
#include "foundation/win32/WideText.h"
#include "tests/support/EscapedPathReference.h"
#include "tests/support/RebuiltURI.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

using namespace vemo;
using vemo::win32::FromWideText;
using vemo::win32::ToWideText;

namespace {

// Raised when a result breaks the model; no reader's own error, so the input
// is kept as a finding.
struct ModelBroken {
};

// Non-ASCII characters written as \uXXXX, so a finding reads on any console.
std::string Printable(const std::wstring& text)
{
    std::string printable;
    for (const wchar_t c : text) {
        char escape[8];
        if (c >= 32 && c < 127) {
            printable += static_cast<char>(c);
        } else {
            snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            printable += escape;
        }
    }
    return printable;
}

[[noreturn]] void Broken(const char* what, const std::wstring& input, const std::wstring& got)
{
    fprintf(stderr, "%s: input '%s', got '%s'\n", what, Printable(input).c_str(), Printable(got).c_str());
    throw ModelBroken();
}

// UTF-8 into UTF-16; a byte that starts no valid sequence stands for the
// Latin-1 character of its value, so every input is some text without lone
// surrogates (which the library's strings do not hold).
std::wstring WideTextOf(const unsigned char* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i < size;) {
        const unsigned char lead = data[i];
        const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                           : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        unsigned int codePoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length != 0 && i + length <= size;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (data[i + k] & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (data[i + k] & 0x3F);
        }
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && codePoint >= smallest[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (!valid) {
            text += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        if (codePoint >= 0x10000) {
            text += static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(codePoint);
        }
        i += length;
    }
    return text;
}

// Native paths.

enum class RootKind { kDriveAbsolute, kDriveRelative, kRoot, kRelative, kServer, kShare };

// A native path as the system reads it: its root, which ".." never leaves
// except in relative and drive-relative paths, and the folded segments.
struct ModelPath {
    RootKind kind = RootKind::kRelative;
    std::wstring root;
    std::vector<std::wstring> segments;
    bool namesFolder = false;
};

bool IsLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool IsDot(const std::wstring& segment)
{
    return segment == L"." || segment == L"..";
}

std::vector<std::wstring> Split(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    size_t at = 0;
    for (size_t end; (end = text.find(L'\\', at)) != std::wstring::npos; at = end + 1)
        parts.push_back(text.substr(at, end - at));
    parts.push_back(text.substr(at));
    return parts;
}

// Characters no name may hold: the system refuses NUL, the controls, the
// wildcards and <>"|; ":" is only the drive's. ("\\?\UNC" with "?" as the
// server would read as a long form, "C|" as a drive.)
bool HoldsRefusedCharacter(const std::wstring& text)
{
    for (const wchar_t c : text) {
        if (c < 32 || std::wcschr(L"|:<>\"?*", c) != nullptr)
            return true;
    }
    return false;
}

// Reads a path the system accepts: drive-absolute, drive-relative,
// root-relative, relative, "\\server", "\\server\share..." and the long forms
// "\\?\C:\..." and "\\?\UNC\server\share...". False for any other text.
bool ReadModelPath(std::wstring path, ModelPath& model)
{
    model = ModelPath();
    if (path.compare(0, 4, L"\\\\?\\") == 0) {
        path.erase(0, 4);
        if (path.compare(0, 4, L"UNC\\") == 0)
            path.replace(0, 4, L"\\\\");
        else if (!(path.size() >= 3 && IsLetter(path[0]) && path[1] == L':' && path[2] == L'\\'))
            return false;
        // Behind "\\?\" the system takes "/" as part of a name, and no name may hold it.
        if (path.find(L'/') != std::wstring::npos)
            return false;
    }
    std::replace(path.begin(), path.end(), L'/', L'\\');
    std::wstring rest;
    if (path.compare(0, 2, L"\\\\") == 0) {
        const size_t serverEnd = path.find(L'\\', 2);
        const std::wstring server = path.substr(2, serverEnd == std::wstring::npos ? std::wstring::npos : serverEnd - 2);
        if (server.empty() || IsDot(server) || HoldsRefusedCharacter(server))
            return false;
        const size_t shareEnd = serverEnd == std::wstring::npos ? serverEnd : path.find(L'\\', serverEnd + 1);
        const std::wstring share = serverEnd == std::wstring::npos ? std::wstring()
                                   : path.substr(serverEnd + 1, shareEnd == std::wstring::npos ? std::wstring::npos : shareEnd - serverEnd - 1);
        if (share.empty()) {
            if (shareEnd != std::wstring::npos)
                return false; // "\\server\\..." has no share
            model.kind = RootKind::kServer;
            model.root = L"\\\\" + server + L"\\";
            return true;
        }
        if (IsDot(share) || HoldsRefusedCharacter(share))
            return false;
        model.kind = RootKind::kShare;
        model.root = L"\\\\" + server + L"\\" + share;
        if (shareEnd == std::wstring::npos)
            return true;
        rest = path.substr(shareEnd + 1);
    } else if (path.size() >= 2 && IsLetter(path[0]) && path[1] == L':') {
        const bool absolute = path.size() >= 3 && path[2] == L'\\';
        model.kind = absolute ? RootKind::kDriveAbsolute : RootKind::kDriveRelative;
        model.root = path.substr(0, absolute ? 3 : 2);
        rest = path.substr(model.root.size());
    } else if (!path.empty() && path[0] == L'\\') {
        model.kind = RootKind::kRoot;
        model.root = L"\\";
        rest = path.substr(1);
    } else {
        if (path.empty())
            return false;
        rest = path;
    }
    if (HoldsRefusedCharacter(rest))
        return false;
    const bool climbs = model.kind == RootKind::kRelative || model.kind == RootKind::kDriveRelative;
    const std::vector<std::wstring> raw = Split(rest);
    for (const std::wstring& segment : raw) {
        if (segment == L"..") {
            if (!model.segments.empty() && model.segments.back() != L"..")
                model.segments.pop_back();
            else if (climbs)
                model.segments.push_back(segment);
        } else if (!segment.empty() && segment != L".") {
            model.segments.push_back(segment);
        }
    }
    model.namesFolder = raw.back().empty() || IsDot(raw.back());
    return true;
}

// The normal form of a model path: one separator between segments, a closing
// one for a folder.
std::wstring NormalForm(const ModelPath& model)
{
    std::wstring text = model.root;
    if (model.kind == RootKind::kShare && (!model.segments.empty() || model.namesFolder))
        text += L"\\";
    for (size_t i = 0; i < model.segments.size(); ++i)
        text += (i == 0 ? L"" : L"\\") + model.segments[i];
    if (!model.segments.empty() && model.namesFolder)
        text += L"\\";
    return text;
}

bool HasLongForm(RootKind kind)
{
    return kind == RootKind::kDriveAbsolute || kind == RootKind::kServer || kind == RootKind::kShare;
}

std::wstring URIText(const P<IURI>& uri)
{
    return ToWideText(uri->ToString());
}

} // namespace

bool ReadNativePath(const unsigned char* data, size_t size)
{
    const std::wstring path = WideTextOf(data, size);
    P<IURI> uri;
    try {
        uri = GetPathURI(FromWideText(path));
    } catch (const CException&) {
        Broken("URIFromPath raised", path, std::wstring());
    }
    ModelPath model;
    if (!ReadModelPath(path, model)) {
        // Not a path the system accepts: the conversion back need only not
        // crash. A long path without a long form is refused with CError.
        try {
            GetURIPath(uri);
        } catch (const CError&) {
        }
        return false;
    }
    const std::wstring expected = NormalForm(model);
    std::wstring back;
    try {
        back = ToWideText(GetURIPath(uri));
    } catch (const CError&) {
        // A path of 240 characters or more that has no long form is refused;
        // the path given back lies between the normal form and the input in
        // length (it may keep empty segments).
        if (HasLongForm(model.kind) || (expected.size() < 240 && path.size() < 240))
            Broken("PathFromURI raised", path, URIText(uri));
        return false;
    }
    if (expected.size() >= 240 && !HasLongForm(model.kind))
        Broken("a long path without long form converted", path, back);
    ModelPath backModel;
    if (expected.empty() ? !back.empty() : !ReadModelPath(back, backModel) || NormalForm(backModel) != expected)
        Broken("the path came back as another", path, back);
    // A path in its normal form comes back as it is.
    if (path == expected && expected.size() < 240 && back != path)
        Broken("a path in normal form changed", path, back);
    if (expected.size() >= 240 && back.compare(0, 4, L"\\\\?\\") != 0)
        Broken("a long path came back without its long form", path, back);
    // The path given back is its own normal form: it comes back as it is.
    const std::wstring again = ToWideText(GetURIPath(GetPathURI(FromWideText(back))));
    if (again != back)
        Broken("the path given back changed on its way again", back, again);
    return true;
}

// URI parts.

namespace {

enum Part { kScheme, kPath, kHost, kPortText, kUserInfo, kQuery, kFragment, kPartCount };

struct Parts {
    std::wstring text[kPartCount];
    bool present[kPartCount] = {};

    String Get(Part part) const { return present[part] ? FromWideText(text[part]) : String(null); }
    // The URI of these parts; raises as the constructor from parts does.
    P<IURI> Build() const
    {
        return NewObject<CURI>(Get(kScheme), Get(kPath), Get(kHost), Get(kPortText), Get(kUserInfo), Get(kQuery),
                               Get(kFragment));
    }
};

// The seeds' fields joined as SplitParts reads them.
std::string JoinFields(const std::vector<std::string>& fields)
{
    std::string bytes = fields[0];
    for (size_t i = 1; i < fields.size(); ++i)
        bytes += "\x01" + fields[i];
    return bytes;
}

// Fields split at byte 1, from start on; a field of the one byte 2 is
// absent, as are the fields after the last one given. start moves past the
// fields read.
Parts SplitParts(const unsigned char* data, size_t size, size_t& start)
{
    Parts parts;
    for (int part = 0; part < kPartCount && start <= size; ++part) {
        size_t end = start;
        while (end < size && data[end] != 1)
            ++end;
        const bool absent = end - start == 1 && data[start] == 2;
        parts.present[part] = !absent;
        if (!absent)
            parts.text[part] = WideTextOf(data + start, end - start);
        start = end + 1;
    }
    return parts;
}

bool SameText(const String& got, const Parts& parts, Part part)
{
    if (got->IsNull())
        return !parts.present[part];
    return parts.present[part] && ToWideText(got) == parts.text[part];
}

bool SameText(const String& a, const String& b)
{
    return a->IsNull() == b->IsNull() && ToWideText(a) == ToWideText(b);
}

// Decimal digits only, of a value from 0 to 65535 (leading zeros allowed).
bool IsPortText(const std::wstring& text)
{
    if (text.empty())
        return false;
    long value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + (c - L'0');
        if (value > 65535)
            return false;
    }
    return true;
}

bool HoldsWholeDotSegment(const std::wstring& path)
{
    size_t at = 0;
    for (;;) {
        const size_t end = path.find(L'/', at);
        const std::wstring segment = path.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        if (IsDot(segment))
            return true;
        if (end == std::wstring::npos)
            return false;
        at = end + 1;
    }
}

// "/", "@", "?" and "#" end the authority; a ":" outside an IP literal's
// brackets would start the port.
bool EndsTheHost(const std::wstring& host)
{
    const size_t colon = host.rfind(L':');
    const size_t bracket = host.rfind(L']');
    return host.find_first_of(L"/@?#") != std::wstring::npos ||
           (colon != std::wstring::npos && (bracket == std::wstring::npos || bracket < colon));
}

std::wstring Describe(const Parts& parts)
{
    std::wstring text;
    for (int part = 0; part < kPartCount; ++part)
        text += (part == 0 ? L"" : L" | ") + (parts.present[part] ? parts.text[part] : std::wstring(L"(none)"));
    return text;
}

} // namespace

bool ReadURIParts(const unsigned char* data, size_t size)
{
    size_t start = 0;
    const Parts parts = SplitParts(data, size, start);
    P<IURI> uri;
    try {
        uri = parts.Build();
    } catch (const CParseError&) {
        // Only a port text that is not a port may be refused. The error's
        // text is not asked for: it is the port text as given.
        if (!parts.present[kPortText] || IsPortText(parts.text[kPortText]))
            Broken("a port was refused", Describe(parts), std::wstring());
        return false;
    } catch (const CInvalidArgError&) {
        if (!parts.present[kHost] || !EndsTheHost(parts.text[kHost]))
            Broken("a host was refused", Describe(parts), std::wstring());
        return false;
    }
    const std::wstring described = Describe(parts);
    if (parts.present[kHost] && EndsTheHost(parts.text[kHost]))
        Broken("a host that would end the authority was taken", described, URIText(uri));
    if (parts.present[kPortText] && !IsPortText(parts.text[kPortText]))
        Broken("a port text that is no port was taken", described, ToWideText(uri->GetPortText()));
    // Every part comes back decoded as it was given; the path with a "/" in
    // front where a host needs one, and without its dot segments.
    const bool partsBack = SameText(uri->GetScheme(), parts, kScheme) && SameText(uri->GetHost(), parts, kHost) &&
                           SameText(uri->GetPortText(), parts, kPortText) && SameText(uri->GetUserInfo(), parts, kUserInfo) &&
                           SameText(uri->GetQuery(), parts, kQuery) && SameText(uri->GetFragment(), parts, kFragment);
    if (!partsBack)
        Broken("a part came back changed", described, URIText(uri));
    if (parts.present[kPath] && !HoldsWholeDotSegment(parts.text[kPath])) {
        std::wstring path = parts.text[kPath];
        if (parts.present[kHost] && (path.empty() || path[0] != L'/'))
            path.insert(0, L"/");
        if (ToWideText(uri->GetPath()) != path)
            Broken("the path came back changed", described, ToWideText(uri->GetPath()));
    }
    // The escaped path is in its normal form: no dot segment is left to remove.
    if (!SameText(CURI::RemoveDotSegments(uri->GetEscapedPath(), CURI::PathRulesOf(uri->GetScheme())),
                  uri->GetEscapedPath()))
        Broken("the path kept a dot segment", described, ToWideText(uri->GetEscapedPath()));
    // The authority text reads back as the same parts: a reference resolved
    // against this URI takes them from it.
    if (uri->HasAuthority()) {
        P<IURI> reference = CURI::Create(String(null), String("r"));
        reference->Resolve(*uri);
        // The text cannot tell an absent host from an empty one.
        const String host = uri->HasHost() ? uri->GetHost() : String("");
        const bool authorityBack = SameText(reference->GetEscapedUserInfo(), uri->GetEscapedUserInfo()) &&
                                   SameText(reference->GetHost(), host) &&
                                   SameText(reference->GetPortText(), uri->GetPortText()) &&
                                   reference->GetPort() == uri->GetPort();
        if (!authorityBack)
            Broken("the authority read back as other parts", described, URIText(reference));
    }
    if (URIText(uri->Clone()) != URIText(uri))
        Broken("the clone differs", described, URIText(uri->Clone()));
    // Written in ASCII, the text reads back through the escapes as the same text.
    if (!SameText(CURI::Unescape(uri->ToASCIIString()), CURI::Unescape(uri->ToString())))
        Broken("the ASCII text decodes to another", described, ToWideText(uri->ToASCIIString()));
    return true;
}

std::vector<std::string> NativePathSeeds()
{
    return {"C:\\dir\\a b.txt",
            "C:..\\x.txt",
            "c:dir\\..\\..\\sub\\.\\x",
            "C:",
            "\\\\server\\share\\x\\..\\y\\",
            "\\\\srv@SSL@443\\DavWWWRoot\\a.txt",
            "\\\\a#b\\share",
            "\\\\srv%20x;y\\s\\..\\t",
            "\\\\?\\UNC\\srv@SSL\\share\\x",
            "\\\\?\\C:\\Program Files\\Zephrane\\lang\\",
            "\\\\server",
            "..\\a\\..\\..\\b/c",
            "\\root\\M\xc3\xbcller\\%41\\\xe4\xb8\xad.txt",
            "D:/a//b/./c/../\xf0\x9f\x92\xbf"};
}

std::vector<std::string> URIPartsSeeds()
{
    return {JoinFields({"file", "/C:/dir/a b.txt", "", "\x02", "\x02", "\x02", "\x02"}),
            JoinFields({"sch", "/a b/c.txt", "h", "8080", "u:p", "x=1&y=2", "f"}),
            JoinFields({"http", "../a/./b", "[::1]", "80", "\x02", "q=%41", "\xc3\xa9"}),
            JoinFields({"\x02", "C:../../x", "\x02", "\x02", "", "\x02", ""}),
            JoinFields({"file", "//srv@SSL@443/DavWWWRoot/a.txt", ""})};
}

// References resolved against network folders.

namespace {

// The segments of a native path that are not empty, in order.
std::vector<std::wstring> NamedSegments(const std::wstring& path)
{
    std::vector<std::wstring> named;
    for (const std::wstring& segment : Split(path)) {
        if (!segment.empty())
            named.push_back(segment);
    }
    return named;
}

bool EndsWithSeparator(const std::wstring& path)
{
    return !path.empty() && path.back() == L'\\';
}

// A resolved URI is the URI that its own decoded parts build.
void CheckBuiltByItsOwnParts(IURI& resolved, const std::wstring& described)
{
    P<IURI> rebuilt;
    try {
        rebuilt = testing_support::RebuiltFromParts(resolved);
    } catch (const CException&) {
        Broken("the parts of a resolved URI build no URI", described, ToWideText(resolved.ToString()));
    }
    const std::string getter = testing_support::FirstDifferentGetter(resolved, *rebuilt);
    if (!getter.empty()) {
        fprintf(stderr, "%s differs from the URI of the resolved URI's parts\n", getter.c_str());
        Broken("a resolved URI is not the URI its parts build", described,
               ToWideText(resolved.ToString()) + L" / " + ToWideText(rebuilt->ToString()));
    }
}

// The fields of an input split at byte 1; missing ones are empty.
std::vector<std::wstring> SplitFields(const unsigned char* data, size_t size, size_t count)
{
    std::vector<std::wstring> fields(count);
    size_t start = 0;
    for (size_t field = 0; field < count && start <= size; ++field) {
        size_t end = start;
        while (end < size && data[end] != 1)
            ++end;
        fields[field] = WideTextOf(data + start, end - start);
        start = end + 1;
    }
    return fields;
}

// The native path after its server, from "\\server": the long form's
// "\\?\UNC\" read as "\\", and the server alone as "\\server\".
bool PathAfterServer(std::wstring path, const std::wstring& server, std::wstring& rest)
{
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        path.replace(0, 8, L"\\\\");
    const std::wstring prefix = L"\\\\" + server;
    if (path == prefix)
        path += L"\\";
    if (path.compare(0, prefix.size() + 1, prefix + L"\\") != 0)
        return false;
    rest = path.substr(prefix.size());
    return true;
}

// A reference of escaped text keeps its escaped dots, which its decoded
// parts would give as dot segments; only one of decoded parts is rebuilt.
std::wstring ResolvedNativePath(const P<IURI>& reference, const P<IURI>& folder, bool ofDecodedParts,
                                const std::wstring& described)
{
    reference->Resolve(*folder);
    if (ofDecodedParts)
        CheckBuiltByItsOwnParts(*reference, described);
    try {
        return ToWideText(GetURIPath(reference));
    } catch (const CError&) {
        // Every network path has a long form.
        Broken("PathFromURI raised for a resolved reference", described, URIText(reference));
    }
}

} // namespace

bool ReadURIResolution(const unsigned char* data, size_t size)
{
    const std::vector<std::wstring> fields = SplitFields(data, size, 3);
    const std::wstring below = fields[1].empty() ? std::wstring() : L"\\" + fields[1];
    const std::wstring folderPath = L"\\\\" + fields[0] + below + L"\\";
    ModelPath model;
    if (!ReadModelPath(folderPath, model) || (model.kind != RootKind::kServer && model.kind != RootKind::kShare))
        return false;
    const std::wstring server = model.root.substr(2, model.root.find(L'\\', 2) - 2);
    const std::wstring described = folderPath + L" | " + fields[2];
    const P<IURI> folder = GetPathURI(FromWideText(folderPath));
    std::wstring folderRest;
    if (!PathAfterServer(ToWideText(GetURIPath(folder)), server, folderRest))
        Broken("the folder left its server", described, URIText(folder));
    // The same folder on a server whose name is the URI's host.
    const std::wstring plainServer = L"srv";
    const P<IURI> hostFolder = GetPathURI(FromWideText(L"\\\\" + plainServer + folderRest));
    // The reference as decoded text, and as escaped text whose "%" escapes
    // (escaped dots among them) stand.
    const String escaped = CURI::Escape(FromWideText(fields[2]), ";:,/@&=+$%");
    for (const bool asEscapedText : {false, true}) {
        auto reference = [&] {
            return asEscapedText ? testing_support::ReferenceOfEscapedPath(escaped)
                                 : CURI::Create(String(null), FromWideText(fields[2]));
        };
        const std::wstring path = ResolvedNativePath(reference(), folder, !asEscapedText, described);
        const std::wstring hostPath = ResolvedNativePath(reference(), hostFolder, !asEscapedText, described);
        std::wstring rest;
        std::wstring hostRest;
        if (!PathAfterServer(path, server, rest))
            Broken("a resolved reference left the folder's server", described, path);
        if (!PathAfterServer(hostPath, plainServer, hostRest))
            Broken("a resolved reference left the host", described, hostPath);
        // Below a host, a reference path that begins with "//" keeps its first
        // segment as a server of its own, so its dot segments reach the native
        // conversion, which drops the empty segments along with them and
        // splits at backslashes; below the server of a path that segment is
        // an ordinary one, and the URI loses the dot segments itself. The two
        // native paths then hold the same named segments and both name a
        // folder or neither, unless a segment holds a backslash, which no
        // file operation takes.
        const std::wstring referencePath = ToWideText(reference()->GetPath());
        const bool segmentsAgree = NamedSegments(rest) == NamedSegments(hostRest) &&
                                   EndsWithSeparator(rest) == EndsWithSeparator(hostRest);
        const bool namesItsOwnServer = referencePath.compare(0, 2, L"//") == 0;
        if (rest != hostRest &&
            !(namesItsOwnServer && (segmentsAgree || referencePath.find(L'\\') != std::wstring::npos)))
            Broken("a reference resolved otherwise than against the host form", described, path + L" / " + hostPath);
    }
    return true;
}

std::vector<std::string> URIResolutionSeeds()
{
    return {"srv@SSL@443\x01" "DavWWWRoot\\dir\x01../../../other/share/x.txt",
            "srv@SSL@443\x01" "DavWWWRoot\\dir\x01/other/x.txt",
            "a#b\x01s\\t\x01%2E%2E/../../../../x",
            "plain\x01share\\sub\x01./.././../x#y?z",
            "srv@SSL\x01\x01../a b/%41",
            "M\xc3\xbcller\x01share\x01//other/x",
            "a#b\x01share\x01//other/../../y"};
}

// References of any parts resolved against bases of any parts.

bool ReadURIResolutionOfParts(const unsigned char* data, size_t size)
{
    size_t start = 0;
    const Parts baseParts = SplitParts(data, size, start);
    const Parts referenceParts = SplitParts(data, size, start);
    P<IURI> base;
    P<IURI> reference;
    try {
        base = baseParts.Build();
        reference = referenceParts.Build();
    } catch (const CParseError&) {
        // A port text that is no port; uri-parts holds the refusals to the model.
        return false;
    } catch (const CInvalidArgError&) {
        // A host that would end the authority.
        return false;
    }
    const std::wstring described = Describe(baseParts) + L" || " + Describe(referenceParts);
    reference->Resolve(*base);
    CheckBuiltByItsOwnParts(*reference, described);
    return true;
}

std::vector<std::string> URIResolutionOfPartsSeeds()
{
    const std::string none = "\x02";
    const std::string rfcBase = JoinFields({"http", "/b/c/d;p", "a", none, none, "q", none});
    const std::string networkFolder = JoinFields({"file", "//srv/share/d/f.txt", "", none, none, none, none});
    return {JoinFields({rfcBase, none, "//a/../b", "h", none, none, none, none}),
            JoinFields({rfcBase, none, "../../../g", none, none, none, "y", "s"}),
            JoinFields({"s", none, none, none, none, none, none, none, "//..", "h", none, none, none, none}),
            JoinFields({networkFolder, none, "//x/../y", none, none, none, none, none}),
            JoinFields({networkFolder, none, "./../..//./y", none, none, none, none, none}),
            JoinFields({"FILE", "//srv", none, none, none, none, none, none, "//./y", none, none, none, none, none}),
            JoinFields({none, "///srv/x/", none, none, none, none, none, none, "//x/../y", none, none, none, none, none}),
            JoinFields({"s", "a/b", none, "80", "u", none, none, none, "../c", none, none, none, none, none}),
            JoinFields({"ftp", "/C:/x/", "[::1]", "21", "a b", none, none, none, "/C:/../\xc3\xa9", "h", none, none, "q", "f"})};
}
