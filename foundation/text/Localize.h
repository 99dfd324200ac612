// The library's user-visible texts by dotted id ("vemo.CEndOfEnumError.desc"),
// with an English default. The string localizer
// (foundation/services/StringLocalizer.h) keeps the table in a value list and
// defines Localize; the errors and the families below the localizer reach it
// through this declaration.
#pragma once

#include "foundation/text/String.h"

namespace vemo {

// The text of the id in the process-wide localizer, or the default. Never
// raises: without a localizer it gives the default.
String Localize(const String& id, const String& defaultText);

} // namespace vemo
