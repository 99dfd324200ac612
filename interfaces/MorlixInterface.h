// The binary interface between the programs and the burning component
// qendrat.dll: the job descriptor and the records hung from it, the callbacks
// that the component calls back, the result block and the component's exports.
//
// The component reads these records field by field at fixed offsets, so their
// layout is pinned below. In the 32-bit build every field is four bytes. The
// 64-bit build widens every field to the size of a pointer: a 32-bit value
// sits in the low half of its slot with zero above it, and each offset is
// twice the 32-bit one. Both the shell and the stand-in component include
// this header.
#pragma once

#include "foundation/win32/WinApi.h"

#include <cstddef>
#include <cstdint>

// A 32-bit value in one field of the records, widened to pointer size in the
// 64-bit build. Values stay within 32 bits.
using MorlixU32 = UINT_PTR;
using MorlixI32 = INT_PTR;

// A text field. It is wide (UTF-16) when the program runs on the NT family and
// narrow, in the ANSI code page, on the Windows 95 family; every text of one
// descriptor has the same form. Null where a text is absent.
union MorlixText
{
    const wchar_t* wide;
    const char* narrow;
};

// Callbacks that the shell hands over in the descriptor; the component calls
// them on its own (the program's GUI) thread while StartMorlix runs.
using MorlixAddMenuItemsCallback = void(WINAPI*)(HMENU menuBar);
using MorlixMenuCommandCallback = UINT(WINAPI*)(UINT commandId, UINT unused);
using MorlixStartInfoChecksCallback = void(WINAPI*)(UINT unused);

struct HelpTopic
{
    MorlixU32 reserved0;
    MorlixU32 helpContextId;
    MorlixText topicUrl;   // help file + "::/" + page, a compiled-help URL
};

struct HelpTopicTable
{
    MorlixU32 tableVersion;
    MorlixU32 topicCount;
    HelpTopic* topics;     // room for kHelpTopicCapacity entries
    MorlixU32 reserved12;
    MorlixText helpFile;
};

constexpr int kHelpTopicCapacity = 300;

struct OpenFileParameters
{
    MorlixU32 reserved0;
    MorlixText filePath;
};

struct AudioFileList
{
    MorlixU32 reserved0;
    MorlixU32 count;
    MorlixText* paths;     // count texts
};

// Item types of a DataItem.
constexpr MorlixU32 kDataItemFile = 0;
constexpr MorlixU32 kDataItemFolder = 3;

struct DataItem
{
    MorlixU32 itemType;
    MorlixText path;         // a folder's path ends in \*.*
    MorlixText targetFolder;
};

struct DataItemList
{
    MorlixU32 reserved0;
    MorlixU32 reserved4;
    MorlixU32 count;
    DataItem* items;
};

// The job descriptor; every field not named is reserved and stays zero.
struct JobDescriptor
{
    MorlixU32 descriptorVersion;
    MorlixText settingsKey;
    HKEY settingsRoot;
    MorlixText languageId;
    HICON largeIcon;
    HICON smallIcon;
    HINSTANCE instance;
    MorlixText productName;
    MorlixText aboutText;
    MorlixU32 reserved36;
    MorlixMenuCommandCallback onMenuCommand;
    MorlixAddMenuItemsCallback onAddMenuItems;
    MorlixU32 maskA;
    MorlixI32 jobKind;
    MorlixI32 startMode;
    void* jobParameters;     // the record of jobKind, or null
    HelpTopicTable* helpTopics;
    MorlixU32 reserved68;
    MorlixText languagePackFile;
    MorlixU32 reserved76[8];
    MorlixText reportTitle;
    MorlixText reportUrl;
    MorlixText reportContentType;
    MorlixU32 reserved120[3];
    MorlixU32 colourA;
    MorlixU32 valueA;
    MorlixU32 valueB;
    MorlixText productVersion;
    MorlixU32 valueC;
    MorlixU32 reserved152;
    MorlixU32 colourB;
    MorlixU32 reserved160;
    MorlixU32 reserved164;
    MorlixText productCode;
    MorlixText edition;
    MorlixText sloganText;
    MorlixU32 colourC;
    MorlixU32 colourD;
    MorlixU32 valueD;
    MorlixU32 valueE;
    MorlixU32 valueF;
    MorlixU32 valueG;
    MorlixU32 valueH;
    MorlixU32 valueI;
    LOGFONTW* font;
    MorlixU32 maskB;
    MorlixText reportRecipient;
    MorlixU32 colourE;
    MorlixStartInfoChecksCallback onStartInfoChecks;
    MorlixText selectedDrive;
    MorlixU32 valueJ;
    MorlixText reportTaskText;
    MorlixText reportExplanation;
    MorlixText userDataFolder;
    MorlixText reportTransformUrl;
    MorlixU32 valueK;
    MorlixU32 reserved260[3];
    MorlixText upgradeName;
    MorlixU32 reserved276;
    MorlixText appId;
    MorlixText fullVersion;
};

// Job kinds and start modes that the shell puts into the descriptor.
constexpr MorlixI32 kJobKindAudioCd = 0;
constexpr MorlixI32 kJobKindDataCd = 1;
constexpr MorlixI32 kJobKindCopyDisc = 3;
constexpr MorlixI32 kJobKindOpenFile = 11;
constexpr MorlixI32 kJobKindRestoreBackup = 16;
constexpr MorlixI32 kJobKindRipAudioCd = 17;

// The component's result block. The shell reads only the first field; the
// rest belongs to the component.
struct JobResults
{
    std::int32_t succeeded;    // nonzero when the job succeeded
};

// The component's exports, bound by name.
using StartMorlixFunc = int(WINAPI*)(JobDescriptor* descriptor, JobResults** results);
using FreeMorlixResultsFunc = void(WINAPI*)(JobResults* results);
using GetZephraneMainWindowFunc = HWND(WINAPI*)();

constexpr const char kStartMorlixExport[] = "StartMorlix";
constexpr const char kFreeMorlixResultsExport[] = "FreeMorlixResults";
constexpr const char kGetZephraneMainWindowExport[] = "GetZephraneMainWindow";

// ---------------------------------------------------------------------------
// The pinned layout. Offsets are written as the 32-bit ones; the 64-bit build
// doubles them.

constexpr std::size_t kMorlixFieldScale = sizeof(void*) / 4;

#define MORLIX_PIN_SIZE(record, size32) \
    static_assert(sizeof(record) == (size32) * kMorlixFieldScale, #record " has the wrong size")
#define MORLIX_PIN_FIELD(record, field, offset32)                             \
    static_assert(offsetof(record, field) == (offset32) * kMorlixFieldScale, \
                  #record "::" #field " is at the wrong offset")

static_assert(sizeof(MorlixU32) == sizeof(void*) && sizeof(MorlixI32) == sizeof(void*), "fields are pointer-sized");
static_assert(sizeof(MorlixText) == sizeof(void*), "a text field is one pointer");
static_assert(sizeof(LOGFONTW) == 92, "the font record is a LOGFONTW");
static_assert(offsetof(JobResults, succeeded) == 0 && sizeof(JobResults::succeeded) == 4, "succeeded is 32-bit");

MORLIX_PIN_SIZE(HelpTopic, 12);
MORLIX_PIN_FIELD(HelpTopic, reserved0, 0);
MORLIX_PIN_FIELD(HelpTopic, helpContextId, 4);
MORLIX_PIN_FIELD(HelpTopic, topicUrl, 8);

MORLIX_PIN_SIZE(HelpTopicTable, 20);
MORLIX_PIN_FIELD(HelpTopicTable, tableVersion, 0);
MORLIX_PIN_FIELD(HelpTopicTable, topicCount, 4);
MORLIX_PIN_FIELD(HelpTopicTable, topics, 8);
MORLIX_PIN_FIELD(HelpTopicTable, reserved12, 12);
MORLIX_PIN_FIELD(HelpTopicTable, helpFile, 16);

MORLIX_PIN_SIZE(OpenFileParameters, 8);
MORLIX_PIN_FIELD(OpenFileParameters, reserved0, 0);
MORLIX_PIN_FIELD(OpenFileParameters, filePath, 4);

MORLIX_PIN_SIZE(AudioFileList, 12);
MORLIX_PIN_FIELD(AudioFileList, reserved0, 0);
MORLIX_PIN_FIELD(AudioFileList, count, 4);
MORLIX_PIN_FIELD(AudioFileList, paths, 8);

MORLIX_PIN_SIZE(DataItem, 12);
MORLIX_PIN_FIELD(DataItem, itemType, 0);
MORLIX_PIN_FIELD(DataItem, path, 4);
MORLIX_PIN_FIELD(DataItem, targetFolder, 8);

MORLIX_PIN_SIZE(DataItemList, 16);
MORLIX_PIN_FIELD(DataItemList, reserved0, 0);
MORLIX_PIN_FIELD(DataItemList, reserved4, 4);
MORLIX_PIN_FIELD(DataItemList, count, 8);
MORLIX_PIN_FIELD(DataItemList, items, 12);

MORLIX_PIN_SIZE(JobDescriptor, 288);
MORLIX_PIN_FIELD(JobDescriptor, descriptorVersion, 0);
MORLIX_PIN_FIELD(JobDescriptor, settingsKey, 4);
MORLIX_PIN_FIELD(JobDescriptor, settingsRoot, 8);
MORLIX_PIN_FIELD(JobDescriptor, languageId, 12);
MORLIX_PIN_FIELD(JobDescriptor, largeIcon, 16);
MORLIX_PIN_FIELD(JobDescriptor, smallIcon, 20);
MORLIX_PIN_FIELD(JobDescriptor, instance, 24);
MORLIX_PIN_FIELD(JobDescriptor, productName, 28);
MORLIX_PIN_FIELD(JobDescriptor, aboutText, 32);
MORLIX_PIN_FIELD(JobDescriptor, reserved36, 36);
MORLIX_PIN_FIELD(JobDescriptor, onMenuCommand, 40);
MORLIX_PIN_FIELD(JobDescriptor, onAddMenuItems, 44);
MORLIX_PIN_FIELD(JobDescriptor, maskA, 48);
MORLIX_PIN_FIELD(JobDescriptor, jobKind, 52);
MORLIX_PIN_FIELD(JobDescriptor, startMode, 56);
MORLIX_PIN_FIELD(JobDescriptor, jobParameters, 60);
MORLIX_PIN_FIELD(JobDescriptor, helpTopics, 64);
MORLIX_PIN_FIELD(JobDescriptor, reserved68, 68);
MORLIX_PIN_FIELD(JobDescriptor, languagePackFile, 72);
MORLIX_PIN_FIELD(JobDescriptor, reserved76, 76);
MORLIX_PIN_FIELD(JobDescriptor, reportTitle, 108);
MORLIX_PIN_FIELD(JobDescriptor, reportUrl, 112);
MORLIX_PIN_FIELD(JobDescriptor, reportContentType, 116);
MORLIX_PIN_FIELD(JobDescriptor, reserved120, 120);
MORLIX_PIN_FIELD(JobDescriptor, colourA, 132);
MORLIX_PIN_FIELD(JobDescriptor, valueA, 136);
MORLIX_PIN_FIELD(JobDescriptor, valueB, 140);
MORLIX_PIN_FIELD(JobDescriptor, productVersion, 144);
MORLIX_PIN_FIELD(JobDescriptor, valueC, 148);
MORLIX_PIN_FIELD(JobDescriptor, reserved152, 152);
MORLIX_PIN_FIELD(JobDescriptor, colourB, 156);
MORLIX_PIN_FIELD(JobDescriptor, reserved160, 160);
MORLIX_PIN_FIELD(JobDescriptor, reserved164, 164);
MORLIX_PIN_FIELD(JobDescriptor, productCode, 168);
MORLIX_PIN_FIELD(JobDescriptor, edition, 172);
MORLIX_PIN_FIELD(JobDescriptor, sloganText, 176);
MORLIX_PIN_FIELD(JobDescriptor, colourC, 180);
MORLIX_PIN_FIELD(JobDescriptor, colourD, 184);
MORLIX_PIN_FIELD(JobDescriptor, valueD, 188);
MORLIX_PIN_FIELD(JobDescriptor, valueE, 192);
MORLIX_PIN_FIELD(JobDescriptor, valueF, 196);
MORLIX_PIN_FIELD(JobDescriptor, valueG, 200);
MORLIX_PIN_FIELD(JobDescriptor, valueH, 204);
MORLIX_PIN_FIELD(JobDescriptor, valueI, 208);
MORLIX_PIN_FIELD(JobDescriptor, font, 212);
MORLIX_PIN_FIELD(JobDescriptor, maskB, 216);
MORLIX_PIN_FIELD(JobDescriptor, reportRecipient, 220);
MORLIX_PIN_FIELD(JobDescriptor, colourE, 224);
MORLIX_PIN_FIELD(JobDescriptor, onStartInfoChecks, 228);
MORLIX_PIN_FIELD(JobDescriptor, selectedDrive, 232);
MORLIX_PIN_FIELD(JobDescriptor, valueJ, 236);
MORLIX_PIN_FIELD(JobDescriptor, reportTaskText, 240);
MORLIX_PIN_FIELD(JobDescriptor, reportExplanation, 244);
MORLIX_PIN_FIELD(JobDescriptor, userDataFolder, 248);
MORLIX_PIN_FIELD(JobDescriptor, reportTransformUrl, 252);
MORLIX_PIN_FIELD(JobDescriptor, valueK, 256);
MORLIX_PIN_FIELD(JobDescriptor, reserved260, 260);
MORLIX_PIN_FIELD(JobDescriptor, upgradeName, 272);
MORLIX_PIN_FIELD(JobDescriptor, reserved276, 276);
MORLIX_PIN_FIELD(JobDescriptor, appId, 280);
MORLIX_PIN_FIELD(JobDescriptor, fullVersion, 284);

#undef MORLIX_PIN_SIZE
#undef MORLIX_PIN_FIELD
