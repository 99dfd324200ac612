// Text helpers of the URI code: building a text from pieces in one buffer,
// and the few searches and comparisons it needs.
#pragma once

#include "foundation/text/String.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vemo {

// A part of a URI is present unless it holds the null string.
inline bool IsPresent(const String& text)
{
    return !text->IsNull();
}

// The code points of a text, in order. Nothing is dropped: a lone surrogate
// of a UTF-16 text is the code point of its unit, and a byte that the text's
// encoding cannot read is the lone surrogate U+DC00 + the byte, so a URI
// part keeps what no file name can hold, where the file guard finds it.
std::u32string CodePointsOf(const String& text);

// The length of the leading slashes and the segment after them when a path
// begins with "//": a network path written behind an empty host, whose first
// segment is the server ("//server/share/x", and the native conversion reads
// "///server/..." the same way). Dot segments never remove or replace the
// server, as the host of a URI stays whatever its path climbs, and the
// rules for file names do not apply to it. 0 for any other path.
std::size_t LeadingServerLength(const std::u32string& path);

// Gathers code points and makes one string of them at the end, so that a text
// joined from several pieces is allocated once and loses no character
// (appending to a Latin-1 piece would turn characters above U+00FF into "?").
class CURITextBuilder
{
public:
    CURITextBuilder& Append(const String& text);
    // An ASCII text.
    CURITextBuilder& Append(const char* text);
    CURITextBuilder& Append(unsigned int codePoint);
    CURITextBuilder& Append(const std::u32string& codePoints);
    const std::u32string& CodePoints() const { return m_codePoints; }
    // A string of the gathered code points.
    String Finish() const;

private:
    std::u32string m_codePoints;
};

} // namespace vemo
