#include "foundation/uri/FileURIGuard.h"

#include "foundation/text/Localize.h"
#include "foundation/uri/URIError.h"
#include "foundation/uri/URIText.h"

namespace vemo {

namespace {

bool HoldsNulOrBackslash(const String& part)
{
    if (!IsPresent(part))
        return false;
    const std::u32string codePoints = CodePointsOf(part);
    return codePoints.find_first_of(std::u32string(U"\\\0", 2)) != std::u32string::npos;
}

bool IsFileReference(const IURI& uri)
{
    return !uri.HasScheme() || uri.IsScheme(String("file"));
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

} // namespace

bool IsMisleadingFileURI(const IURI& uri)
{
    if (!IsFileReference(uri))
        return false;
    return HoldsNulOrBackslash(uri.GetPath()) || (uri.HasHost() && HoldsNulOrBackslash(uri.GetHost()));
}

void RefuseMisleadingFileURI(IURI* uri)
{
    if (uri == nullptr || !IsMisleadingFileURI(*uri))
        return;
    // The text goes in as it is: "%URI%" would be filled with the native path.
    const String text = Localize(String("vemo.FileURI.NamesAnotherFile"),
                                 String("The file URI '%TEXT%' is refused: a NUL or a backslash in its path or host "
                                        "would make it name another file."));
    throw CFileError(text.Replace(String("%TEXT%"), ShownText(*uri)), uri);
}

} // namespace vemo
