// Resource ids shared by both programs' resource scripts and the shell sources.
#pragma once

// The programs' icon; the burning component shows it on its windows.
#define IDR_MAINFRAME 128
