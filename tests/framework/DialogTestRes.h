// Resource ids of the dialog that the framework's dialog tests show.
#pragma once

#define IDD_PROBE_DIALOG 300
#define IDC_PROBE_NAME 301
#define IDC_PROBE_LIST 302
#define IDC_PROBE_LINK 303
