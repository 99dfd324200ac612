/*
 * Turns a job descriptor into record lines. Each field goes through FieldWriter, which adds a name
 * prefix and picks the value form, so descriptor fields become "descriptor.<name>" lines.
 * RecordDescriptor writes the fields in struct order, then follows the pointers that hang off the
 * descriptor into help topics, the font and the job parameters chosen by jobKind. Texts are
 * decoded with DecodeText in the form that UsesWideTexts reports, so every call must get the same
 * flag. RecordJobListState is separate: qendrat.cpp calls it from FreeMorlixResults and it checks
 * only whether the job list pointer is still set.
 */
#include "standins/qendrat/DescriptorRecorder.h"

#include <cstdio>

namespace qendrat {

namespace {

// Binds a writer, a name prefix and the text form, so each call writes one line named prefix plus
// field name. For example, prefix "help." with Number("topicCount", 3) writes "help.topicCount 3".
class FieldWriter
{
public:
    FieldWriter(const RecordWriter& record, const std::string& prefix, bool wideTexts)
        : m_record(record), m_prefix(prefix), m_wideTexts(wideTexts)
    {
    }

    void Number(const char* name, UINT_PTR value) const { m_record.Number(m_prefix + name, value); }
    void Hex(const char* name, UINT_PTR value) const { m_record.Hex(m_prefix + name, value); }
    void Text(const char* name, MorlixText text) const
    {
        // A null text is written as the word null rather than as an empty quoted text, so the
        // record tells the two apart.
        if (!text.wide)
            m_record.Null(m_prefix + name);
        else
            m_record.Text(m_prefix + name, DecodeText(text, m_wideTexts));
    }
    void Pointer(const char* name, const void* pointer) const
    {
        // Addresses differ from run to run, so only set or null is written.
        m_record.Word(m_prefix + name, pointer ? "set" : "null");
    }
    // Where code or a handle lives: in the program file, elsewhere, or nowhere.
    void Location(const char* name, const void* address) const
    {
        m_record.Word(m_prefix + name, DescribeLocation(address));
    }
    void Icon(const char* name, HICON icon) const { m_record.Word(m_prefix + name, DescribeIcon(icon)); }
    void Reserved(size_t offset32, UINT_PTR value) const
    {
        // Reserved fields are named by the offset passed in. Reserved(36, 5) under "descriptor."
        // writes "descriptor.reserved36 5".
        m_record.Number(m_prefix + "reserved" + std::to_string(offset32), value);
    }

private:
    static std::string DescribeLocation(const void* address)
    {
        if (!address)
            return "null";
        HMODULE module = nullptr;
        // With FROM_ADDRESS the pointer is taken as an address inside a loaded module.
        // UNCHANGED_REFCOUNT adds no reference that would need releasing. If the call fails,
        // module stays null and the result is "other".
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module);
        // GetModuleHandleW(nullptr) is the executable's own module, so only code or data inside
        // the program file counts as "program".
        return module == GetModuleHandleW(nullptr) ? "program" : "other";
    }

    static std::string DescribeIcon(HICON icon)
    {
        if (!icon)
            return "null";
        ICONINFO info = {};
        // An invalid handle is reported as a word instead of a size, and no bitmaps are touched.
        if (!GetIconInfo(icon, &info))
            return "invalid";
        BITMAP bitmap = {};
        // If GetObjectW fails, bitmap stays zeroed and the size reads "0x0".
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        // A monochrome icon has no colour bitmap, and its mask holds the AND and XOR masks
        // stacked, so the height is halved. A 32x64 mask gives "32x32".
        const LONG height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
        // GetIconInfo hands back bitmaps that the caller owns, so both are deleted here, after
        // their size has been read.
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        return std::to_string(bitmap.bmWidth) + "x" + std::to_string(height);
    }

    const RecordWriter& m_record;
    std::string m_prefix;
    bool m_wideTexts;
};

void RecordHelpTopics(const RecordWriter& record, const HelpTopicTable& table, bool wideTexts)
{
    const FieldWriter help(record, "help.", wideTexts);
    help.Number("tableVersion", table.tableVersion);
    help.Number("topicCount", table.topicCount);
    help.Pointer("topics", table.topics);
    help.Reserved(12, table.reserved12);
    help.Text("helpFile", table.helpFile);
    // Without a topics array only the table header lines exist, and usedBeyondCount is not
    // written.
    if (!table.topics)
        return;
    // The number of entries written is topicCount capped at kHelpTopicCapacity.
    const size_t count = table.topicCount < kHelpTopicCapacity ? table.topicCount : kHelpTopicCapacity;
    for (size_t i = 0; i < count; ++i) {
        const HelpTopic& topic = table.topics[i];
        const FieldWriter entry(record, "help.topic." + std::to_string(i) + ".", wideTexts);
        entry.Reserved(0, topic.reserved0);
        entry.Number("contextId", topic.helpContextId);
        entry.Text("url", topic.topicUrl);
    }
    // Slots past the count, up to the capacity, are not written one by one; only those with any
    // non-zero field are counted. With topicCount 2 and one later slot holding a context id,
    // usedBeyondCount is 1.
    size_t usedBeyondCount = 0;
    for (size_t i = count; i < kHelpTopicCapacity; ++i) {
        const HelpTopic& topic = table.topics[i];
        if (topic.reserved0 || topic.helpContextId || topic.topicUrl.wide)
            ++usedBeyondCount;
    }
    help.Number("usedBeyondCount", usedBeyondCount);
}

void RecordFont(const RecordWriter& record, const LOGFONTW& font)
{
    // The first five LOGFONT fields are signed, and lfHeight may be negative to ask for a
    // character height, so they go through SignedNumber.
    record.SignedNumber("font.height", font.lfHeight);
    record.SignedNumber("font.width", font.lfWidth);
    record.SignedNumber("font.escapement", font.lfEscapement);
    record.SignedNumber("font.orientation", font.lfOrientation);
    record.SignedNumber("font.weight", font.lfWeight);
    record.Number("font.italic", font.lfItalic);
    record.Number("font.underline", font.lfUnderline);
    record.Number("font.strikeOut", font.lfStrikeOut);
    record.Number("font.charSet", font.lfCharSet);
    record.Number("font.outPrecision", font.lfOutPrecision);
    record.Number("font.clipPrecision", font.lfClipPrecision);
    record.Number("font.quality", font.lfQuality);
    record.Number("font.pitchAndFamily", font.lfPitchAndFamily);
    // lfFaceName need not end in a terminator within LF_FACESIZE, so wcsnlen bounds the length.
    record.Text("font.faceName", std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)));
}

// Two uppercase hex digits per byte with no separator. Bytes 41 00 42 00 give "41004200". pair
// holds two digits plus the terminator.
std::string FirstBytes(const void* text, size_t count)
{
    std::string hex;
    const unsigned char* bytes = static_cast<const unsigned char*>(text);
    for (size_t i = 0; i < count; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof(pair), "%02X", bytes[i]);
        hex += pair;
    }
    return hex;
}

void RecordJobParameters(const RecordWriter& record, const JobDescriptor& descriptor, bool wideTexts)
{
    // jobParameters has no type of its own; its layout is picked by jobKind. Kinds other than the
    // three below write nothing.
    if (!descriptor.jobParameters)
        return;
    if (descriptor.jobKind == kJobKindAudioCd) {
        const auto& list = *static_cast<const AudioFileList*>(descriptor.jobParameters);
        const FieldWriter audio(record, "audio.", wideTexts);
        audio.Reserved(0, list.reserved0);
        audio.Number("count", list.count);
        // Without a paths array only the count is written, whatever it says.
        for (size_t i = 0; list.paths && i < list.count; ++i)
            audio.Text(("path." + std::to_string(i)).c_str(), list.paths[i]);
    } else if (descriptor.jobKind == kJobKindDataCd) {
        const auto& list = *static_cast<const DataItemList*>(descriptor.jobParameters);
        const FieldWriter data(record, "data.", wideTexts);
        data.Reserved(0, list.reserved0);
        data.Reserved(4, list.reserved4);
        data.Number("count", list.count);
        for (size_t i = 0; list.items && i < list.count; ++i) {
            const DataItem& item = list.items[i];
            const FieldWriter entry(record, "data.item." + std::to_string(i) + ".", wideTexts);
            entry.Number("type", item.itemType);
            entry.Text("path", item.path);
            entry.Text("targetFolder", item.targetFolder);
            // Next to the decoded text, the first four stored bytes show the form the text was
            // really stored in. With wide texts they cover two UTF-16 units, and with narrow texts
            // four characters.
            if (item.targetFolder.wide)
                record.Word("data.item." + std::to_string(i) + ".targetFolderBytes",
                            FirstBytes(item.targetFolder.wide, 4));
        }
    } else if (descriptor.jobKind == kJobKindOpenFile) {
        const auto& open = *static_cast<const OpenFileParameters*>(descriptor.jobParameters);
        const FieldWriter fields(record, "open.", wideTexts);
        fields.Reserved(0, open.reserved0);
        fields.Text("filePath", open.filePath);
    }
}

} // namespace

bool UsesWideTexts()
{
    // GetVersionExW needs the structure size set first. If the call fails, the result is false and
    // texts are read as narrow.
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::wstring DecodeText(MorlixText text, bool wideTexts)
{
    // A null text decodes to an empty string, the same as an empty text.
    if (!text.wide)
        return std::wstring();
    if (wideTexts)
        return text.wide;
    // With length -1 the count includes the terminator. "abc" gives 4: the buffer is filled with 4
    // units and then cut to 3. A result of 0 (failure) or 1 (empty text) returns an empty string.
    const int units = MultiByteToWideChar(CP_ACP, 0, text.narrow, -1, nullptr, 0);
    if (units <= 1)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.narrow, -1, &wide[0], units);
    wide.resize(static_cast<size_t>(units - 1));
    return wide;
}

void RecordDescriptor(const RecordWriter& record, const JobDescriptor& d, bool wideTexts)
{
    const FieldWriter f(record, "descriptor.", wideTexts);
    f.Number("descriptorVersion", d.descriptorVersion);
    f.Text("settingsKey", d.settingsKey);
    // The two usual roots are written by name, and any other handle value in hex.
    if (d.settingsRoot == HKEY_CURRENT_USER)
        record.Word("descriptor.settingsRoot", "HKEY_CURRENT_USER");
    else if (d.settingsRoot == HKEY_LOCAL_MACHINE)
        record.Word("descriptor.settingsRoot", "HKEY_LOCAL_MACHINE");
    else
        record.Hex("descriptor.settingsRoot", reinterpret_cast<UINT_PTR>(d.settingsRoot));
    f.Text("languageId", d.languageId);
    f.Icon("largeIcon", d.largeIcon);
    f.Icon("smallIcon", d.smallIcon);
    f.Location("instance", d.instance);
    f.Text("productName", d.productName);
    f.Text("aboutText", d.aboutText);
    f.Reserved(36, d.reserved36);
    f.Location("onMenuCommand", reinterpret_cast<const void*>(d.onMenuCommand));
    f.Location("onAddMenuItems", reinterpret_cast<const void*>(d.onAddMenuItems));
    f.Hex("maskA", d.maskA);
    f.Number("jobKind", static_cast<UINT_PTR>(d.jobKind));
    f.Number("startMode", static_cast<UINT_PTR>(d.startMode));
    f.Pointer("jobParameters", d.jobParameters);
    f.Pointer("helpTopics", d.helpTopics);
    f.Reserved(68, d.reserved68);
    f.Text("languagePackFile", d.languagePackFile);
    // The array's slots are written as reserved76, reserved80 and so on up to reserved104, 4
    // apart.
    for (size_t i = 0; i < 8; ++i)
        f.Reserved(76 + 4 * i, d.reserved76[i]);
    f.Text("reportTitle", d.reportTitle);
    f.Text("reportUrl", d.reportUrl);
    f.Text("reportContentType", d.reportContentType);
    // Written as reserved120, reserved124 and reserved128.
    for (size_t i = 0; i < 3; ++i)
        f.Reserved(120 + 4 * i, d.reserved120[i]);
    f.Hex("colourA", d.colourA);
    f.Number("valueA", d.valueA);
    f.Number("valueB", d.valueB);
    f.Text("productVersion", d.productVersion);
    f.Number("valueC", d.valueC);
    f.Reserved(152, d.reserved152);
    f.Hex("colourB", d.colourB);
    f.Reserved(160, d.reserved160);
    f.Reserved(164, d.reserved164);
    f.Text("productCode", d.productCode);
    f.Text("edition", d.edition);
    f.Text("sloganText", d.sloganText);
    f.Hex("colourC", d.colourC);
    f.Hex("colourD", d.colourD);
    f.Number("valueD", d.valueD);
    f.Number("valueE", d.valueE);
    f.Number("valueF", d.valueF);
    f.Number("valueG", d.valueG);
    f.Number("valueH", d.valueH);
    f.Number("valueI", d.valueI);
    f.Pointer("font", d.font);
    f.Hex("maskB", d.maskB);
    f.Text("reportRecipient", d.reportRecipient);
    f.Hex("colourE", d.colourE);
    f.Location("onStartInfoChecks", reinterpret_cast<const void*>(d.onStartInfoChecks));
    f.Text("selectedDrive", d.selectedDrive);
    f.Number("valueJ", d.valueJ);
    f.Text("reportTaskText", d.reportTaskText);
    f.Text("reportExplanation", d.reportExplanation);
    f.Text("userDataFolder", d.userDataFolder);
    f.Text("reportTransformUrl", d.reportTransformUrl);
    f.Number("valueK", d.valueK);
    // Written as reserved260, reserved264 and reserved268.
    for (size_t i = 0; i < 3; ++i)
        f.Reserved(260 + 4 * i, d.reserved260[i]);
    f.Text("upgradeName", d.upgradeName);
    f.Reserved(276, d.reserved276);
    f.Text("appId", d.appId);
    f.Text("fullVersion", d.fullVersion);

    // The nested records follow all descriptor lines, and each appears only when its pointer is
    // set.
    if (d.helpTopics)
        RecordHelpTopics(record, *d.helpTopics, wideTexts);
    if (d.font)
        RecordFont(record, *d.font);
    RecordJobParameters(record, d, wideTexts);
}

void RecordJobListState(const RecordWriter& record, const JobDescriptor& descriptor)
{
    // Stays "none" when there are no parameters or the kind is neither audio nor data, so
    // open-file jobs always record "none".
    const char* state = "none";
    if (descriptor.jobParameters && descriptor.jobKind == kJobKindAudioCd)
        state = static_cast<const AudioFileList*>(descriptor.jobParameters)->paths ? "kept" : "freed";
    else if (descriptor.jobParameters && descriptor.jobKind == kJobKindDataCd)
        state = static_cast<const DataItemList*>(descriptor.jobParameters)->items ? "kept" : "freed";
    record.Word("free.jobLists", state);
}

} // namespace qendrat
