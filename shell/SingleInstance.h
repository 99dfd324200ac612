// The single-instance rule: both programs create the same named mutex, so only
// one of them runs at a time.
#pragma once

// The mutex name: a fixed GUID in its 38-character registry form.
extern const wchar_t kSingleInstanceMutexName[];

// Creates and owns the named mutex for the rest of the process. When another
// process already holds it, ends this process at once with exit code 0.
void EnsureSingleInstance();
