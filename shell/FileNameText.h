// Texts used as names of files and folders.
#pragma once

#include "framework/AfxString.h"

// A copy of the text without the characters that a file or folder name cannot
// hold: U+0000 to U+001F and " * / : ; < > ? \ |.
CString StripInvalidFileNameChars(const CString& text);
