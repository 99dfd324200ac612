// Resource ids of the language-choice dialog, shared by Languages.rc and the
// dialog's sources.
#pragma once

#define IDD_LANGUAGES 106
#define IDC_LANGUAGE_DESCRIPTION 1002
#define IDC_LANGUAGE_LIST 1005
#define IDC_LANGUAGE_LINK 1006
// The pointing hand shown over the dialog's link line (tools/make-link-cursor.py).
#define IDC_LINK_CURSOR 1027
