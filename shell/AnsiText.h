// The narrow texts of the outside libraries: conversions between the
// framework's wide texts and the ANSI code page that the framework's text
// conversions use.
#pragma once

#include "framework/AfxString.h"

#include <string>

// The thread's ANSI code page on the NT family from Windows 2000 on, else the
// system's.
unsigned int GetConversionCodePage();

// The text in that code page; characters it lacks become its default character.
std::string ToAnsiText(const wchar_t* text);
// The narrow text back as a wide text; a null text gives the empty text.
CString FromAnsiText(const char* text);
