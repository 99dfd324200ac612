// Build values of the burning suite's main program.
#include "shell/ProgramValues.h"

const ProgramValues& GetProgramValues()
{
    static const ProgramValues s_values = {
        L"8.08.0.250 (1810)",
        L"8.08",
        L"1810",
        L"MROLIX_DATACD",
        0x3FFF0DFF,
        0x1CFFBBFF,
        15,
        false,
    };
    return s_values;
}
