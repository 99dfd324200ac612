// The job that the command line asks for, as the descriptor hands it on.
#include "tests/shell/TestTolvexApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace testing_support;

namespace {

// Builds a list file's bytes: a byte-order mark unless byteOrderMark is false, then each path
// followed by CR LF, every character written low byte first, so {L"C:\\a.wav"} starts FF FE 43 00.
std::string ListFileBytes(const std::vector<std::wstring>& paths, bool byteOrderMark = true)
{
    std::wstring text = byteOrderMark ? L"\xFEFF" : L"";
    for (const std::wstring& path : paths)
        text += path + L"\r\n";
    std::string bytes;
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>((ch >> 8) & 0xFF);
    }
    return bytes;
}

// Names which of the app's parameter blocks the descriptor's jobParameters should point at; None
// expects a null pointer.
enum class Parameters
{
    None,
    DataItems,
    AudioFiles,
    OpenFile,
};

// One table row: the command line and list file to start from, the expected values at offsets 52
// and 56, the parameter block, whether the list file survives, and the drive text at offset 232.
struct JobCase
{
    const char* name;
    std::wstring commandLine;      // "{list}" stands for the list file's path
    std::string listBytes;         // the list file's content; none when empty
    MorlixI32 jobKind;
    MorlixI32 startMode;
    Parameters parameters;
    // Checked only when listBytes is non-empty, since otherwise no list file was written.
    bool listFileKept;
    const wchar_t* selectedDrive;  // null: no drive
};

class CommandLineJobTest : public ::testing::Test
{
protected:
    // Puts one existing file and one existing folder in the temp folder, so lists can mix paths
    // that exist with paths that do not.
    CommandLineJobTest()
    {
        WriteFileBytes(m_folder / L"file.txt", "data");
        CreateDirectoryW((m_folder / L"folder").c_str(), nullptr);
    }

    // The name contains blanks, so WithListPath has to quote it, or the splitter would cut it into
    // several arguments.
    std::wstring ListPath() const { return m_folder / L"list with blanks.txt"; }

    // The command line with "{list}" replaced by the quoted list file path.
    std::wstring WithListPath(const std::wstring& commandLine) const
    {
        std::wstring line = commandLine;
        const size_t at = line.find(L"{list}");
        // 6 is the length of "{list}"; only its first occurrence is replaced.
        if (at != std::wstring::npos)
            line.replace(at, 6, L"\"" + ListPath() + L"\"");
        return line;
    }

    void Prepare(const std::wstring& commandLine)
    {
        m_app.SetCommandLine(WithListPath(commandLine));
        m_app.PrepareMorlixJob();
    }

    const JobDescriptor& Descriptor() const { return m_app.m_jobDescriptor; }

    TempFolder m_folder;
    TestTolvexApp m_app;
};

TEST_F(CommandLineJobTest, CommandLineChoosesKindModeAndParameters)
{
    const std::string someList = ListFileBytes({ L"C:\\a.wav" });
    // Switches match in any case. No switch, a switch without a file, or an unreadable list gives
    // 1 and 0 with no parameters. -open and unknown switches keep their file, and a list without a
    // byte-order mark is read but kept. Under -autoplay, unknown arguments are passed over and the
    // last -copy or -rip and the last -selectdrive value win; -selectdrive with nothing after it
    // sets no drive.
    const JobCase cases[] = {
        { "no arguments", L"", "", 1, 0, Parameters::None, true, nullptr },
        { "switch without its file", L"-datacd", "", 1, 0, Parameters::None, true, nullptr },
        { "data disc", L"-datacd {list}", someList, 1, 2, Parameters::DataItems, false, nullptr },
        { "data disc, mixed case", L"-DataCD {list}", someList, 1, 2, Parameters::DataItems, false, nullptr },
        { "audio disc, upper case", L"-AUDIOCD {list}", someList, 0, 1, Parameters::AudioFiles, false, nullptr },
        { "open", L"-open {list}", someList, 11, 1, Parameters::OpenFile, true, nullptr },
        { "autoplay rip on a drive", L"-autoplay -selectdrive E: -rip", "", 17, 1, Parameters::None, true, L"E:" },
        { "autoplay copy after an unknown argument", L"-autoplay -fast -copy", "", 3, 1, Parameters::None, true,
          nullptr },
        { "autoplay, a later choice wins", L"-Autoplay -copy -selectdrive D: -RIP -selectdrive F:", "", 17, 1,
          Parameters::None, true, L"F:" },
        { "autoplay with the drive switch last", L"-autoplay -selectdrive", "", 1, 0, Parameters::None, true,
          nullptr },
        { "autoplay without a choice", L"-autoplay -selectdrive G:", "", 1, 0, Parameters::None, true, L"G:" },
        { "unreadable list file", L"-datacd {list}", "", 1, 0, Parameters::None, true, nullptr },
        { "unknown switch reads its list but keeps it", L"-burn {list}", someList, 1, 0, Parameters::None, true,
          nullptr },
        { "list file without a byte-order mark is kept", L"-audiocd {list}",
          ListFileBytes({ L"C:\\a.wav" }, false), 0, 1, Parameters::AudioFiles, true, nullptr },
    };
    // Each row gets a fresh app, so no list from an earlier row carries over. The list file is
    // deleted after every row, so a row with empty listBytes finds no file.
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.listBytes.empty()) {
            ASSERT_TRUE(WriteFileBytes(ListPath(), c.listBytes));
        }
        TestTolvexApp app;
        app.SetCommandLine(WithListPath(c.commandLine));
        app.PrepareMorlixJob();

        const JobDescriptor& d = app.m_jobDescriptor;
        EXPECT_EQ(FieldAt(d, 52), static_cast<UINT_PTR>(c.jobKind));
        EXPECT_EQ(FieldAt(d, 56), static_cast<UINT_PTR>(c.startMode));
        const void* expected = nullptr;
        switch (c.parameters) {
        case Parameters::None: expected = nullptr; break;
        case Parameters::DataItems: expected = &app.m_dataItemList; break;
        case Parameters::AudioFiles: expected = &app.m_audioFileList; break;
        case Parameters::OpenFile: expected = &app.m_openFileParameters; break;
        }
        EXPECT_EQ(d.jobParameters, expected);
        if (!c.listBytes.empty()) {
            EXPECT_EQ(FileExists(ListPath()), c.listFileKept);
        }
        // With no drive expected, the slot at offset 232 must be zero, not a pointer to empty
        // text.
        if (c.selectedDrive) {
            EXPECT_EQ(WideAt(FieldAt(d, 232)), c.selectedDrive);
        } else {
            EXPECT_EQ(FieldAt(d, 232), 0u);
        }
        DeleteFileW(ListPath().c_str());
    }
}

TEST_F(CommandLineJobTest, DataDiscTakesExistingFilesAndFoldersInListOrder)
{
    const std::wstring file = m_folder / L"file.txt";
    const std::wstring folder = m_folder / L"folder";
    // The middle path does not exist and is dropped, leaving two items in list order.
    ASSERT_TRUE(WriteFileBytes(ListPath(), ListFileBytes({ file, m_folder / L"missing.txt", folder })));

    Prepare(L"-datacd {list}");

    const DataItemList& list = m_app.m_dataItemList;
    // Offset 8 holds the item count and offset 12 the item array.
    ASSERT_EQ(FieldAt(list, 8), 2u);
    EXPECT_EQ(FieldAt(list, 0), 0u);
    EXPECT_EQ(FieldAt(list, 4), 0u);
    const DataItem* items = reinterpret_cast<const DataItem*>(FieldAt(list, 12));
    ASSERT_NE(items, nullptr);
    // A file is type 0 with its path unchanged; a folder is type 3 with "\\*.*" appended, so
    // ...\folder becomes ...\folder\*.*.
    EXPECT_EQ(FieldAt(items[0], 0), 0u);
    EXPECT_EQ(WideAt(FieldAt(items[0], 4)), file);
    EXPECT_EQ(FieldAt(items[1], 0), 3u);
    EXPECT_EQ(WideAt(FieldAt(items[1], 4)), folder + L"\\*.*");
    for (int i = 0; i < 2; ++i) {
        const unsigned char* target = reinterpret_cast<const unsigned char*>(FieldAt(items[i], 8));
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(std::memcmp(target, "\x5C\x00\x00\x00", 4), 0);
    }
    EXPECT_FALSE(FileExists(ListPath())) << "the suite's list file is removed once read";
}

TEST_F(CommandLineJobTest, DataDiscWhosePathsAreAllMissingHasNoItems)
{
    ASSERT_TRUE(WriteFileBytes(ListPath(), ListFileBytes({ m_folder / L"gone1", m_folder / L"gone2" })));
    Prepare(L"-datacd {list}");
    EXPECT_EQ(FieldAt(Descriptor(), 52), 1u);
    EXPECT_EQ(FieldAt(Descriptor(), 56), 2u);
    EXPECT_EQ(FieldAt(m_app.m_dataItemList, 8), 0u);
}

TEST_F(CommandLineJobTest, AudioDiscKeepsEveryPathInOrder)
{
    // Audio paths are not checked on disk: a file, a missing file, a folder and a UNC path are all
    // kept verbatim and in order.
    const std::vector<std::wstring> paths = { m_folder / L"file.txt", L"X:\\missing\\track 2.wav",
                                              m_folder / L"folder", L"\\\\server\\share\\track 4.mp3" };
    ASSERT_TRUE(WriteFileBytes(ListPath(), ListFileBytes(paths)));

    Prepare(L"-audiocd {list}");

    const AudioFileList& list = m_app.m_audioFileList;
    // For audio lists, offset 4 holds the count and offset 8 the text array.
    EXPECT_EQ(FieldAt(list, 0), 0u);
    ASSERT_EQ(FieldAt(list, 4), paths.size());
    const MorlixText* texts = reinterpret_cast<const MorlixText*>(FieldAt(list, 8));
    ASSERT_NE(texts, nullptr);
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(texts[i].wide, paths[i]);
    EXPECT_FALSE(FileExists(ListPath()));
}

TEST_F(CommandLineJobTest, OpenPassesThePathAndDeletesNothing)
{
    const std::wstring image = m_folder / L"disc image.iso";
    ASSERT_TRUE(WriteFileBytes(image, "iso"));
    // -open takes the image path itself, quoted for its blank, instead of a list file, and the
    // named file is not deleted.
    m_app.SetCommandLine(L"-open \"" + image + L"\"");
    m_app.PrepareMorlixJob();

    const OpenFileParameters& open = m_app.m_openFileParameters;
    EXPECT_EQ(FieldAt(open, 0), 0u);
    EXPECT_EQ(WideAt(FieldAt(open, 4)), image);
    EXPECT_TRUE(FileExists(image));
}

TEST_F(CommandLineJobTest, NarrowFormCopiesTheListsNarrow)
{
    // With narrow texts the paths are stored as UTF-8, and the folder's target at offset 8 reads
    // as a narrow "\\".
    m_app.m_bWideTexts = FALSE;
    const std::wstring file = m_folder / L"file.txt";
    ASSERT_TRUE(WriteFileBytes(ListPath(), ListFileBytes({ file, m_folder / L"folder" })));
    Prepare(L"-datacd {list}");

    const DataItem* items = m_app.m_dataItemList.items;
    ASSERT_EQ(m_app.m_dataItemList.count, 2u);
    EXPECT_EQ(NarrowAt(FieldAt(items[0], 4)), WideToUtf8(file));
    EXPECT_EQ(NarrowAt(FieldAt(items[1], 8)), "\\");
}

// FreeJobParameters nulls the arrays built for data and audio jobs but leaves jobParameters, the
// help topics and the open-file path in place; here it is also called a second time right after
// the first.
TEST_F(CommandLineJobTest, FreeJobParametersReleasesOnlyThePerJobLists)
{
    ASSERT_TRUE(WriteFileBytes(ListPath(), ListFileBytes({ m_folder / L"file.txt" })));
    Prepare(L"-datacd {list}");
    ASSERT_NE(m_app.m_dataItemList.items, nullptr);
    m_app.FreeJobParameters();
    EXPECT_EQ(m_app.m_dataItemList.items, nullptr);
    EXPECT_EQ(Descriptor().jobParameters, &m_app.m_dataItemList);
    EXPECT_EQ(WideAt(FieldAt(m_app.m_helpTopics[1], 8)), L"::/Whatwouldyouliketodo.htm") << "help texts stay";
    m_app.FreeJobParameters();

    TestTolvexApp audio;
    ASSERT_TRUE(WriteFileBytes(ListPath(), ListFileBytes({ L"C:\\a.wav", L"C:\\b.wav" })));
    audio.SetCommandLine(L"-audiocd \"" + ListPath() + L"\"");
    audio.PrepareMorlixJob();
    ASSERT_NE(audio.m_audioFileList.paths, nullptr);
    audio.FreeJobParameters();
    EXPECT_EQ(audio.m_audioFileList.paths, nullptr);

    TestTolvexApp open;
    open.SetCommandLine(L"-open C:\\x.iso");
    open.PrepareMorlixJob();
    open.FreeJobParameters();
    EXPECT_EQ(WideAt(FieldAt(open.m_openFileParameters, 4)), L"C:\\x.iso") << "the open-file copy stays";
}

} // namespace
