// The registry value store on scratch keys: every value type written, read
// back and checked from outside with reg.exe, reads of the wrong type or
// size, stores without key, sub-stores, name lists and deletion.
#include "foundation/win32/RegistryValueStore.h"

#include "foundation/core/Cast.h"
#include "foundation/text/Exception.h"
#include "foundation/text/ObjectError.h"
#include "foundation/uri/URIError.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vemo_test {

using namespace vemo;
using namespace vemo::win32;
using testing_support::ScratchSettingsKey;

namespace {

// Keeps each UTF-16 unit below 0x80 as its ASCII byte and turns every other unit into '?', so
// assertions can compare against plain literals.
std::string Narrow(const String& text)
{
    std::string narrow;
    const String wide = ToWCharString(text);
    const wchar_t* units = reinterpret_cast<const wchar_t*>(wide->GetData());
    // Half the byte length is the unit count, assuming the 2-byte wchar_t of Windows.
    for (int i = 0; i < wide->GetByteLength() / 2; ++i)
        narrow += units[i] < 0x80 ? static_cast<char>(units[i]) : '?';
    return narrow;
}

String Wide(const std::wstring& text)
{
    // The explicit length builds the string from exactly size() units.
    return MakeWString(text.c_str(), static_cast<int>(text.size()));
}

// What one run of reg.exe prints for the key, as narrow text.
std::string QueryOnce(const std::wstring& path)
{
    // The last member, TRUE, makes both pipe ends inheritable when they are created.
    SECURITY_ATTRIBUTES inherit{ sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE };
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return "<no pipe>";
    // Inheritance is removed from the read end, so only the write end is passed to reg.exe.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    // CreateProcessW may modify its command-line buffer, so a writable std::wstring is passed
    // instead of a literal.
    std::wstring command = L"reg.exe query \"HKEY_CURRENT_USER\\" + path + L"\"";
    // Handle inheritance must be on for the pipe's write end to become the child's stdout and
    // stderr.
    const BOOL started = CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                        nullptr, &startup, &process);
    // Closing this process's copy of the write end leaves reg.exe as the only writer. ReadFile
    // then stops once reg.exe exits; without this close, the loop would never end.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
            output.append(buffer, read);
        // The output is already read; this wait of at most 30 seconds only precedes closing the
        // handles.
        WaitForSingleObject(process.hProcess, 30000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    // This marker is the text QueryFromOutside looks for before retrying.
    return started ? output : "<reg.exe did not start>";
}

// What reg.exe prints for the key. With many programs starting at once, Wine
// now and then starts one that ends at once without a word: such a run, or
// one the system refused, is tried twice more.
std::string QueryFromOutside(const std::wstring& path)
{
    std::string output = QueryOnce(path);
    // There are at most three runs in all. A retry happens only while the output is empty or the
    // not-started marker, and "<no pipe>" is returned as it is.
    for (int attempt = 1; attempt < 3 && (output.empty() || output == "<reg.exe did not start>"); ++attempt) {
        Sleep(1000);
        output = QueryOnce(path);
    }
    return output;
}

// The registry's own type and size of a value.
struct RawValue
{
    // These defaults stay when the key cannot be opened.
    DWORD type = 0;
    DWORD size = 0;
    bool present = false;
};

RawValue ReadRaw(const std::wstring& path, const wchar_t* name)
{
    RawValue raw;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return raw;
    // A null data buffer asks only for the type and the size. A null name asks about the key's
    // default value.
    raw.present = RegQueryValueExW(key, name, nullptr, &raw.type, nullptr, &raw.size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return raw;
}

void WriteRaw(const std::wstring& path, const wchar_t* name, DWORD type, const void* bytes, DWORD size)
{
    HKEY key = nullptr;
    // A failing ASSERT here returns only from this helper, not from the test, and the value is
    // then left unwritten.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is passed exactly as given, so callers can store sizes that do not match the type.
    EXPECT_EQ(RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(bytes), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

std::vector<std::string> Names(const P<IConstEnum>& names)
{
    std::vector<std::string> result;
    while (names->HasNext())
        result.push_back(Narrow(String(Cast<IString>(const_cast<IBase*>(names->Next().Get())))));
    // Sorting makes comparisons independent of the order in which the registry lists names.
    std::sort(result.begin(), result.end());
    return result;
}

class RegistryValueStoreTest : public testing::Test
{
protected:
    // Tests that fill the key through raw writes pass kValueStoreRead alone.
    P<IValueStore> OpenStore(int flags = kValueStoreRead | kValueStoreCreate)
    {
        return CRegistryValueStore::Create(HKEY_CURRENT_USER, Wide(m_key.Path()), flags);
    }

    // A scratch key for each test. Its Path() is relative to HKEY_CURRENT_USER, which is how every
    // raw access here uses it.
    ScratchSettingsKey m_key;
};

} // namespace

TEST_F(RegistryValueStoreTest, EveryValueTypeRoundTripsAndIsSeenFromOutside)
{
    P<IValueStore> store = OpenStore();
    // The bytes include 0x00 and 0xFF, so binary data must not be cut at a NUL or narrowed as
    // text.
    const unsigned char bytes[] = { 0x01, 0x02, 0xAB, 0x00, 0xFF };
    store->SetString("text", "abc");
    store->SetInt("int", -2);
    // 0x123456789A needs more than 32 bits, so it survives only as a 64-bit value.
    store->SetInt64("int64", 0x123456789ALL);
    store->SetBool("yes", true);
    store->SetBool("no", false);
    store->SetDouble("double", 2.5);
    store->SetBinary("binary", bytes, sizeof bytes);
    P<CMemoryBlock> block = CMemoryBlock::Create(3);
    std::memcpy(block->GetData(), "xyz", 3);
    store->SetMemoryBlock("block", block);

    bool found = false;
    EXPECT_EQ(Narrow(store->GetString("text", "default", &found)), "abc");
    EXPECT_TRUE(found);
    EXPECT_EQ(store->GetInt("int", 7, &found), -2);
    EXPECT_TRUE(found);
    EXPECT_EQ(store->GetInt64("int64", 7, &found), 0x123456789ALL);
    EXPECT_TRUE(found);
    EXPECT_TRUE(store->GetBool("yes", false, &found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(store->GetBool("no", true, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(store->GetDouble("double", 0, &found), 2.5);
    EXPECT_TRUE(found);
    P<IMemoryBlock> readBack = store->GetMemoryBlock("binary", nullptr, &found);
    ASSERT_TRUE(readBack);
    EXPECT_TRUE(found);
    EXPECT_EQ(std::vector<unsigned char>(readBack->GetData(), readBack->GetData() + readBack->GetSize()),
              std::vector<unsigned char>(bytes, bytes + sizeof bytes));
    readBack = store->GetMemoryBlock("block", nullptr, &found);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(readBack->GetData()), readBack->GetSize()), "xyz");

    // Three characters and the terminator.
    const RawValue text = ReadRaw(m_key.Path(), L"text");
    EXPECT_EQ(text.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text.size, 8u);

    std::int64_t rawQword = 0;
    DWORD rawSize = sizeof rawQword;
    // RRF_RT_REG_QWORD makes the call fail unless the value is a REG_QWORD, so success also checks
    // the stored type.
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, m_key.Path().c_str(), L"int64", RRF_RT_REG_QWORD, nullptr, &rawQword,
                           &rawSize),
              ERROR_SUCCESS);
    EXPECT_EQ(rawQword, 0x123456789ALL);

    const std::string outside = QueryFromOutside(m_key.Path());
    // Any failure below carries the whole reg.exe output.
    SCOPED_TRACE(outside);
    // Each entry is matched as a substring using reg.exe's four-space columns. The int -2 appears
    // as its 32-bit two's complement 0xfffffffe. The double 2.5 (0x4004000000000000) appears as
    // its eight little-endian bytes.
    const char* expectedLines[] = {
        "text    REG_SZ    abc",
        "int    REG_DWORD    0xfffffffe",
        // This reg.exe prints no data for REG_QWORD; the raw read below checks it.
        "int64    REG_QWORD",
        "yes    REG_DWORD    0x1",
        "no    REG_DWORD    0x0",
        "double    REG_BINARY    0000000000000440",
        "binary    REG_BINARY    0102AB00FF",
        "block    REG_BINARY    78797A",
    };
    for (const char* line : expectedLines)
        EXPECT_NE(outside.find(line), std::string::npos) << line;
}

TEST_F(RegistryValueStoreTest, ValuesOfAnotherTypeOrSizeGiveTheDefault)
{
    const std::wstring path = m_key.Path();
    const DWORD two = 2;
    const std::int64_t big = 0x100000005LL;
    const unsigned char four[] = { 1, 2, 3, 4 };
    const unsigned short shortDword = 9;
    WriteRaw(path, L"dword2", REG_DWORD, &two, sizeof two);
    WriteRaw(path, L"qword", REG_QWORD, &big, sizeof big);
    WriteRaw(path, L"binary4", REG_BINARY, four, sizeof four);
    // A REG_DWORD only two bytes long, so the store must check the size as well as the type.
    WriteRaw(path, L"shortDword", REG_DWORD, &shortDword, sizeof shortDword);
    // 14 bytes are the six characters of %TEMP% plus the terminator, at two bytes each.
    WriteRaw(path, L"expand", REG_EXPAND_SZ, L"%TEMP%", 14);
    P<IValueStore> store = OpenStore(kValueStoreRead);

    // found starts true, so each miss proves the store cleared it.
    bool found = true;
    // A DWORD holding 2 still reads as true.
    EXPECT_TRUE(store->GetBool("dword2", false, &found));
    EXPECT_TRUE(found);
    // A DWORD is not widened into an int64.
    EXPECT_EQ(store->GetInt64("dword2", 77, &found), 77);
    EXPECT_FALSE(found);
    found = true;
    // Had the QWORD been narrowed, 0x100000005 would give 5; getting the default 7 shows it was
    // refused.
    EXPECT_EQ(store->GetInt("qword", 7, &found), 7);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_FALSE(store->GetBool("qword", false, &found));
    EXPECT_FALSE(found);
    found = true;
    // Four bytes are too few for a double.
    EXPECT_EQ(store->GetDouble("binary4", 1.5, &found), 1.5);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(store->GetInt("shortDword", 7, &found), 7);
    EXPECT_FALSE(found);
    found = true;
    // Binary data is not read as an int even when its size is four bytes.
    EXPECT_EQ(store->GetInt("binary4", 7, &found), 7);
    EXPECT_FALSE(found);
    found = true;
    // Expandable strings are not read as plain strings.
    EXPECT_EQ(Narrow(store->GetString("expand", "default", &found)), "default");
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(Narrow(store->GetString("dword2", "default", &found)), "default");
    EXPECT_FALSE(found);
    found = true;
    // A REG_EXPAND_SZ is not handed out as raw bytes either.
    EXPECT_EQ(store->GetMemoryBlock("expand", nullptr, &found).Get(), nullptr);
    EXPECT_FALSE(found);
    found = true;
    EXPECT_EQ(store->GetInt("absent", 5, &found), 5);
    EXPECT_FALSE(found);
    // A null found pointer is accepted.
    EXPECT_EQ(store->GetInt("absent", 6, nullptr), 6);
}

TEST_F(RegistryValueStoreTest, StoredTextIsCutAtItsFirstNul)
{
    struct Case
    {
        const wchar_t* name;
        std::vector<unsigned char> bytes;
        const char* expected;
        bool found;
    };
    // UTF-16 byte images of "abc" with and without a terminator, with an odd trailing byte and
    // with an inner NUL, plus sizes below one unit. For example, oddSize keeps its three whole
    // units and drops the lone 'd' byte.
    const Case cases[] = {
        { L"terminated", { 'a', 0, 'b', 0, 'c', 0, 0, 0 }, "abc", true },
        { L"unterminated", { 'a', 0, 'b', 0, 'c', 0 }, "abc", true },
        { L"oddSize", { 'a', 0, 'b', 0, 'c', 0, 'd' }, "abc", true },
        { L"inner", { 'a', 0, 'b', 0, 0, 0, 'c', 0, 0, 0 }, "ab", true },
        { L"terminatorOnly", { 0, 0 }, "", true },
        { L"oneByte", { 'a' }, "default", false },
        { L"noBytes", {}, "default", false },
    };
    for (const Case& c : cases)
        WriteRaw(m_key.Path(), c.name, REG_SZ, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    P<IValueStore> store = OpenStore(kValueStoreRead);
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(String(c.name)));
        // found starts opposite to the expected result, so the check proves the store wrote it.
        bool found = !c.found;
        EXPECT_EQ(Narrow(store->GetString(c.name, "default", &found)), c.expected);
        EXPECT_EQ(found, c.found);
    }
}

TEST_F(RegistryValueStoreTest, StoreOfAMissingKeyReadsNothingAndRefusesWrites)
{
    // The sub-key "missing" is never created, and this store is opened without the create flag.
    P<IValueStore> store = CRegistryValueStore::Create(HKEY_CURRENT_USER, Wide(m_key.Path(L"missing")), kValueStoreRead);
    bool found = true;
    EXPECT_EQ(store->GetInt("any", 7, &found), 7);
    EXPECT_FALSE(found);
    EXPECT_FALSE(store->HasValue("any"));
    EXPECT_FALSE(store->HasSubStore("any"));
    EXPECT_TRUE(Names(store->GetValueNames()).empty());
    EXPECT_TRUE(Names(store->GetSubStoreNames()).empty());
    // Writes through a store without a key throw, and deleting reports not-found.
    EXPECT_THROW(store->SetInt("any", 1), CError);
    EXPECT_THROW(store->DeleteValue("any"), CFileNotFoundError);
    // Confirms that the refused calls created no key.
    EXPECT_FALSE(ReadRaw(m_key.Path(L"missing"), nullptr).present);
}

TEST_F(RegistryValueStoreTest, SubStoresAreOpenedCreatedListedAndDeleted)
{
    P<IValueStore> store = OpenStore();
    // Without the create flag, a missing nested path gives null.
    EXPECT_EQ(store->OpenSubStore("a\\b\\c", kValueStoreRead).Get(), nullptr);
    // Creates all three levels in one call.
    P<IValueStore> deep = store->OpenSubStore("a\\b\\c", kValueStoreRead | kValueStoreCreate);
    ASSERT_TRUE(deep);
    deep->SetInt("depth", 3);
    EXPECT_TRUE(store->HasSubStore("a"));
    // HasSubStore accepts a nested backslash path as well as a direct child.
    EXPECT_TRUE(store->HasSubStore("a\\b\\c"));
    EXPECT_FALSE(store->HasSubStore("b"));
    // The create flag alone is enough; the result is dropped, but the key stays in the registry.
    store->OpenSubStore("second", kValueStoreCreate);

    P<IValueStore> reopened = store->OpenSubStore("a\\b\\c", kValueStoreRead);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("depth", 0, nullptr), 3);
    // Only direct children are listed, so "b" and "c" do not appear.
    EXPECT_EQ(Names(store->GetSubStoreNames()), std::vector<std::string>({ "a", "second" }));

    // Deleting "a" succeeds even though it has "b\c" below it.
    store->DeleteSubStore("a");
    EXPECT_FALSE(store->HasSubStore("a"));
    // A second delete of the same sub-store reports not-found.
    EXPECT_THROW(store->DeleteSubStore("a"), CFileNotFoundError);
    EXPECT_EQ(Names(store->GetSubStoreNames()), std::vector<std::string>({ "second" }));
}

TEST_F(RegistryValueStoreTest, DeletingASubStoreWithoutANameIsRefused)
{
    P<IValueStore> store = OpenStore();
    store->OpenSubStore("kept", kValueStoreCreate);
    // Empty and null names are both rejected. The check that follows shows that neither removed
    // the store's existing sub-stores.
    EXPECT_THROW(store->DeleteSubStore(""), CInvalidArgError);
    EXPECT_THROW(store->DeleteSubStore(String(null)), CInvalidArgError);
    EXPECT_TRUE(store->HasSubStore("kept"));
}

TEST_F(RegistryValueStoreTest, ValueNamesAreListedAndValuesDeleted)
{
    P<IValueStore> store = OpenStore();
    store->SetInt("one", 1);
    store->SetString("two", "2");
    // Stores one raw byte, "3".
    store->SetBinary("three", "3", 1);
    EXPECT_EQ(Names(store->GetValueNames()), std::vector<std::string>({ "one", "three", "two" }));
    EXPECT_TRUE(store->HasValue("two"));

    store->DeleteValue("two");
    EXPECT_FALSE(store->HasValue("two"));
    // Deleting a value that is already gone reports not-found.
    EXPECT_THROW(store->DeleteValue("two"), CFileNotFoundError);
    EXPECT_EQ(Names(store->GetValueNames()), std::vector<std::string>({ "one", "three" }));
}

TEST_F(RegistryValueStoreTest, LongNamesAreListedWhole)
{
    P<IValueStore> store = OpenStore();
    // 3000 characters; listing must return the name at its full length, not cut short.
    const std::wstring longName(3000, L'n');
    store->SetInt(Wide(longName), 1);
    const std::vector<std::string> names = Names(store->GetValueNames());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].size(), longName.size());
}

} // namespace vemo_test
