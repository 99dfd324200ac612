// Records the job descriptor that the stand-in component receives, field by
// field by name, with the records hung from it.
#pragma once

#include "interfaces/MorlixInterface.h"
#include "standins/qendrat/RecordWriter.h"

#include <string>

namespace qendrat {

// True when the descriptor's texts are wide: the component runs on the NT
// family, as the program that hands them over decides too.
bool UsesWideTexts();

// A descriptor text in the descriptor's form, as UTF-16; empty when null.
std::wstring DecodeText(MorlixText text, bool wideTexts);

// Writes "descriptor.<field>" for every field, reserved ones included, then
// "help.", "font." and the job parameters of the job kind ("audio.",
// "data.", "open.").
void RecordDescriptor(const RecordWriter& record, const JobDescriptor& descriptor, bool wideTexts);

// Writes "free.jobLists": whether the per-job list of the descriptor's job
// kind has been released (freed), is still there (kept), or there is none.
void RecordJobListState(const RecordWriter& record, const JobDescriptor& descriptor);

} // namespace qendrat
