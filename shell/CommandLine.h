// Splitting of the programs' command line into arguments.
#pragma once

#include "framework/AfxString.h"

#include <vector>

// Splits a command line (the text after the program name) into arguments.
// Only the plain blank separates arguments outside quotes; a double quote
// opens a span that runs to the next double quote, blanks included, and a
// quote with no blank after it runs to the end of the line. Of each argument's
// span one leading and one trailing double quote are dropped.
std::vector<CString> SplitCommandLine(const wchar_t* commandLine);
