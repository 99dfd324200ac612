// Transcoding a text from one encoding into another. Between the encodings
// whose rules are known here (UTF-8, UTF-16, UTF-32 and Latin-1) the text is
// converted directly in one pass, without a virtual call per code point and
// with ASCII runs in bulk; every other pair goes through the encodings'
// operations. Both give the same bytes: invalid input is skipped as the
// source's DecodeSkippingInvalid skips it, and code points the target cannot
// hold (EncodedSize 0) are left out.
#pragma once

#include "foundation/text/EncodedText.h"
#include "foundation/text/TextBuffer.h"

namespace vemo {

struct TranscodedText
{
    // The bytes, followed by the target's terminator.
    CTextBuffer buffer;
    int byteLength = 0;
    int charCount = 0;
};

// False, leaving the result alone, when no direct path joins the source's
// encoding and the target, or when the text is too long for one.
bool TranscodeDirectly(const EncodedText& source, unsigned int targetId, TranscodedText& result);
// Through the source's batch decoding and the target's EncodedSize and Encode.
void TranscodeGenerally(const EncodedText& source, ICharEncoding& target, TranscodedText& result);
// The direct path where there is one, else the general one.
void Transcode(const EncodedText& source, ICharEncoding& target, TranscodedText& result);

} // namespace vemo
