// Build values of the backup-restore program.
#include "shell/ProgramValues.h"

// Built once, on the first call. Every caller gets the same object, its fields in ProgramValues'
// declaration order.
const ProgramValues& GetProgramValues()
{
    static const ProgramValues s_values = {
        L"8.08.0.64 alpha (1811)",
        L"8.08a",
        L"1811",
        L"MORLIX_RESTOREBACKUP",
        1,
        0x3E3800,
        0,
        true,
    };
    return s_values;
}
