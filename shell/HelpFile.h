// The choice of the compiled-help file that matches the user's language, among
// the files of the program's "lang" folder.
#pragma once

#include "framework/AfxString.h"

#include <vector>

// What the choice looks at besides the files themselves.
struct HelpFileLanguage
{
    CString langFolder;     // the folder of the help files, ending in a backslash
    CString baseName;       // the base name of the help files
    CString wantedLanguage; // the selected pack's language id, or the "Language" setting
    CString packFilePath;   // the selected language pack's file, empty when none is selected
    CString packNativeName; // the selected pack's native language name, empty when none
};

// A name taken from the settings or a language pack, made unable to leave the
// help folder: path separators and ".." are removed.
CString MakeHelpFileNameSafe(const CString& name);

// The first candidate: the pack file's title, or the wanted language, + ".chm".
CString FirstHelpFileCandidate(const HelpFileLanguage& language);

// The candidates tried after the first, in order. defaultHelpFile is the
// "DefaultHelpFile" setting (a file name in the help folder).
std::vector<CString> RemainingHelpFileCandidates(const HelpFileLanguage& language, const CString& defaultLanguage,
                                                 const CString& defaultHelpFile);

// True when the path names a file. A name that cleaning left empty names the
// help folder itself, and a folder named like a help file opens no topic:
// neither is a help file.
bool HelpFileExists(const CString& path);

// The first existing candidate of the whole choice, or the empty text.
CString ChooseHelpFile(const HelpFileLanguage& language, const CString& defaultLanguage,
                       const CString& defaultHelpFile);
