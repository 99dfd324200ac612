// vemo::CURI: the one implementation of IURI. A URI is built from decoded
// parts or copied from another IURI; there is no parser of whole URI text.
// Escaping and reference resolution follow RFC 2396 (sections 2 and 5.2).
#pragma once

#include "foundation/core/Object.h"
#include "foundation/uri/URI.h"

namespace vemo {

class CURI : public CObject, public virtual IURI
{
public:
    // The characters that each part keeps unescaped besides the unreserved ones.
    static const char* const kUserInfoAllowed;
    static const char* const kPathAllowed;
    static const char* const kQueryAllowed;

    // From decoded parts, each of them the null string when absent. A host is
    // given a "/" in front of a path that lacks one. Raises CParseError when
    // the port text is not a decimal number from 0 to 65535, and
    // CInvalidArgError when the host holds "/", "@", "?" or "#", or a ":"
    // that would read back as the start of the port (one outside "[...]").
    CURI(const String& scheme, const String& path, const String& host, const String& portText,
         const String& userInfo, const String& query, const String& fragment);
    // A copy of every part of the other URI, through its getters.
    explicit CURI(const IURI& other);
    CURI& operator=(const CURI&) = delete;
    // A URI of these parts with no query and no fragment.
    static P<IURI> Create(const String& scheme, const String& path, const String& host = String(null),
                          const String& portText = String(null), const String& userInfo = String(null));

    bool IsEmpty() const override;
    bool IsRelative() const override;
    bool IsHierarchical() const override;
    bool PathEndsWithSlash() const override;
    bool HasScheme() const override;
    bool IsScheme(const String& scheme) const override;
    String GetScheme() const override;
    String GetSchemeSpecificPart() const override;
    String GetEscapedSchemeSpecificPart() const override;
    bool HasAuthority() const override;
    String GetAuthority() const override;
    String GetEscapedAuthority() const override;
    bool HasUserInfo() const override;
    String GetUserInfo() const override;
    String GetEscapedUserInfo() const override;
    bool HasHost() const override;
    String GetHost() const override;
    bool HasPort() const override;
    String GetPortText() const override;
    int GetPort() const override;
    bool HasPath() const override;
    String GetPath() const override;
    String GetEscapedPath() const override;
    bool HasFileName() const override;
    String GetFileName() const override;
    String GetEscapedFileName() const override;
    bool HasName() const override;
    String GetName() const override;
    String GetEscapedName() const override;
    bool IsExtension(const String& extension) const override;
    bool HasExtension() const override;
    String GetExtension() const override;
    String GetEscapedExtension() const override;
    bool HasDirectory() const override;
    String GetDirectory() const override;
    String GetEscapedDirectory() const override;
    P<IURI> GetDirectoryURI() const override;
    bool HasQuery() const override;
    String GetQuery() const override;
    String GetEscapedQuery() const override;
    String GetQueryValue(const String& name) const override;
    bool HasFragment() const override;
    String GetFragment() const override;
    String GetEscapedFragment() const override;
    void Resolve(const IURI& base) override;
    P<IURI> Clone() const override;
    String ToASCIIString() const override;

    // Scheme ":", "//" authority, path, "?" query, "#" fragment, each piece
    // only when present, all in their escaped forms.
    String ToString() override;

    // Every character below 128 that is neither an ASCII letter or digit, nor
    // one of -_.!~*'(), nor in the allowed set becomes "%" and two lowercase
    // hexadecimal digits. The null string stays null.
    static String Escape(const String& text, const char* allowed);
    // Each "%" and two hexadecimal digits becomes the character it stands
    // for; a run of escapes that forms one valid UTF-8 sequence becomes that
    // one character. Bad escapes are kept, never an error.
    static String Unescape(const String& text);
    // How a path that begins with "//" reads. In a file URI, or one without
    // scheme as the file operations take it, it is a network path behind an
    // empty host, whose server no dot segment removes or replaces. In any
    // other scheme it is a path like the others, an empty segment first.
    enum class PathRules { kAnyScheme, kFile };
    // kFile for the scheme "file" (in any case) and for no scheme.
    static PathRules PathRulesOf(const String& scheme);
    // Removes the "." and ".." segments of an escaped path; leading ".."
    // segments with nothing in front of them stay. By the file rules a path
    // that begins with "//" keeps its leading slashes and the server after
    // them: "//srv/../x" stays as "/../x" does.
    static String RemoveDotSegments(const String& path, PathRules rules = PathRules::kAnyScheme);
    // The reference path in place of the base path's last segment, without
    // dot segments; the reference path alone when the base path is null. By
    // the file rules a base path of a server alone ("//srv") takes the
    // reference below it.
    static String MergePaths(const String& basePath, const String& referencePath,
                             PathRules rules = PathRules::kAnyScheme);

private:
    // The port number of a port text; raises CParseError unless the text is a
    // decimal number from 0 to 65535.
    static int ParsePortText(const String& portText);
    // The leading slashes and server of a path that begins with "//"; the
    // empty string for any other path, null for null.
    static String LeadingServer(const String& path);
    // A path from the root, resolved against a file URI whose path begins
    // with a server behind an empty host, goes below that server.
    void KeepOnTheServerOf(const IURI& base);
    // The escaped path of a reference without authority against the base's
    // path: merged into it, from the root below the base's authority, or
    // below the server of a file path.
    void TakePathOf(const IURI& base);
    // The escaped path as the constructor from parts makes it: from the root
    // below a host, without the dot segments that the rules of the scheme
    // remove; then split.
    void SettlePath();
    // Splits the escaped path into file name, name, extension and directory.
    void SplitPath();
    // User info, host and port from the escaped authority; a bad port clears all three.
    void ParseAuthority();
    void BuildEscapedAuthority();
    void BuildEscapedSchemeSpecificPart();
    // Every decoded part from its escaped form.
    void DecodeParts();
    void CopyParts(const IURI& other);
    String BuildText(bool asciiOnly) const;

    String m_scheme;
    String m_escapedSchemeSpecificPart;
    String m_schemeSpecificPart;
    String m_escapedAuthority;
    String m_authority;
    String m_escapedUserInfo;
    String m_userInfo;
    String m_host;
    String m_portText;
    int m_port;
    String m_escapedPath;
    String m_path;
    String m_escapedFileName;
    String m_fileName;
    String m_escapedName;
    String m_name;
    String m_escapedExtension;
    String m_extension;
    String m_escapedDirectory;
    String m_directory;
    String m_escapedQuery;
    String m_query;
    String m_escapedFragment;
    String m_fragment;
    bool m_relative;
    bool m_hierarchical;
};

} // namespace vemo
