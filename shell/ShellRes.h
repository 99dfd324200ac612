// Resource ids shared by both programs' resource scripts and the shell sources.
#pragma once

// The programs' icon; the burning component shows it on its windows.
#define IDR_MAINFRAME 128
// The start-up splash picture: 400 x 300 pixels, 24-bit (tools/make-splash-bitmap.py).
#define IDB_SPLASH 104
