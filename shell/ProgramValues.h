// The build values that tell the two programs built from the shell sources
// apart. Each program links exactly one definition of GetProgramValues.
#pragma once

#include "foundation/win32/WinApi.h"

struct ProgramValues
{
    const wchar_t* fullVersion;        // built-in full version text
    const wchar_t* defaultVersion;     // default of the "Version" setting
    const wchar_t* defaultProductCode; // default of the "ProductCode" setting
    const wchar_t* jobIdentifier;      // the build's job identifier
    DWORD maskA;
    DWORD maskB;
    DWORD valueK;
    bool isRestoreProgram;             // the backup-restore program's variants apply
};

const ProgramValues& GetProgramValues();
