// The string classes that fix the encoding. They add nothing to CString but a
// constructor. Modes are those of StringMode; a byte length of -1 counts up
// to the terminator and marks the text as terminated, a character count of
// -1 is counted.
#pragma once

#include "foundation/text/StringObject.h"

namespace vemo {

class CLatin1String : public CString
{
public:
    // length: characters and bytes alike, -1 for a terminated text.
    CLatin1String(const char* text, int length, int mode);
};

class CWCharString : public CString
{
public:
    CWCharString(const wchar_t* text, int byteLength, int charCount, int mode);
    // The source in a new terminated UTF-16 buffer.
    explicit CWCharString(const IString& source);
};

class CUTF8String : public CString
{
public:
    CUTF8String(const unsigned char* bytes, int byteLength, int charCount, int mode);
};

class CUTF32String : public CString
{
public:
    // count: 32-bit units, -1 for a terminated text.
    CUTF32String(const unsigned int* text, int count, int mode);
};

class CCPString : public CString
{
public:
    CCPString(const unsigned char* bytes, int byteLength, int charCount, int mode);
    // The source in a new terminated buffer of the run-time code page;
    // characters the code page lacks are left out.
    explicit CCPString(const IString& source);
};

} // namespace vemo
