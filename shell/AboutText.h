// The about text that the burning component shows: an XML fragment of "about"
// elements whose placeholders %APPNAME% and %APPVER% the component fills in.
#pragma once

#include "framework/AfxString.h"

// The product's about template: the maker's notice of rights and addresses,
// and the credit for the recording components. Names are XML-escaped.
extern const wchar_t kAboutTemplate[];

// The template with %DOCUMENTATION% and %GRAPHICS% replaced by their
// translated words wherever they occur; other placeholders stay.
CString MakeAboutText(const wchar_t* aboutTemplate);
