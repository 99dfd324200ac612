/*
 * Reads and writes typed values under one registry key, and opens its subkeys as sub-stores. The
 * constructor opens the key or, with the create flag, creates it. A key that is missing without
 * that flag leaves the store without a key: reads then give their defaults, name lists are empty,
 * and writes and deletes raise a system error. Every setter goes through Write, and every getter
 * through ReadFixedSize or ReadBlock. Both of these treat a value of another registry type or size
 * as absent. Names pass through CWideName, where the null name stands for the key's default value.
 */
#include "foundation/win32/RegistryValueStore.h"

#include "foundation/collections/ConstArray.h"
#include "foundation/collections/EmptyEnum.h"
#include "foundation/text/ObjectError.h"
#include "foundation/win32/SystemError.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vemo {
namespace win32 {

namespace {

// The UTF-16 text of a name for the registry calls; the handle keeps it alive.
class CWideName
{
public:
    explicit CWideName(const String& name) : m_text(ToWCharString(name)) {}

    // Null for the null string: the key's default value.
    const wchar_t* Get() const
    {
        return m_text->IsNull() ? nullptr : reinterpret_cast<const wchar_t*>(m_text->GetData());
    }

private:
    String m_text;
};

// A registry key closed when its owner goes.
class CKeyHandle
{
public:
    CKeyHandle() = default;
    ~CKeyHandle()
    {
        if (m_key != nullptr)
            RegCloseKey(m_key);
    }
    CKeyHandle(const CKeyHandle&) = delete;
    CKeyHandle& operator=(const CKeyHandle&) = delete;

    // Lets a registry call write the opened key straight into the handle, which then owns the key
    // and closes it.
    HKEY* Address() { return &m_key; }
    // Gives up ownership, so the caller must close the key; the destructor then finds null and
    // does nothing.
    HKEY Release()
    {
        HKEY key = m_key;
        m_key = nullptr;
        return key;
    }

private:
    HKEY m_key = nullptr;
};

void SetFound(bool* found, bool value)
{
    if (found != nullptr)
        *found = value;
}

// Creates the key and, one level at a time from the top down, any missing parents.
HKEY CreateKeyPath(HKEY root, const std::wstring& path, REGSAM access)
{
    CKeyHandle key;
    // Only ERROR_FILE_NOT_FOUND is taken as a missing parent and retried; any other failure is
    // raised below.
    LONG result = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, access, nullptr, key.Address(), nullptr);
    if (result == ERROR_FILE_NOT_FOUND) {
        // For example, with "A\B\C" and A missing, the recursion creates "A", then "A\B", and only
        // then retries "A\B\C". A path with no backslash is not retried, and its error is raised.
        const std::size_t lastSeparator = path.rfind(L'\\');
        if (lastSeparator != std::wstring::npos) {
            // The parent only needs to exist; its handle closes at the end of this block, and a
            // failure to make it raises before the retry.
            CKeyHandle parent;
            *parent.Address() = CreateKeyPath(root, path.substr(0, lastSeparator), access);
            result = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, access, nullptr, key.Address(), nullptr);
        }
    }
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
    // Ownership of the open key passes to the caller.
    return key.Release();
}

std::wstring WidePath(const String& path)
{
    const CWideName wide(path);
    // A null path becomes the empty path.
    return wide.Get() != nullptr ? std::wstring(wide.Get()) : std::wstring();
}

} // namespace

P<IValueStore> CRegistryValueStore::Create(HKEY root, const String& path, int flags)
{
    return NewObject<CRegistryValueStore>(root, path, flags);
}

CRegistryValueStore::CRegistryValueStore(HKEY root, const String& path, int flags) : m_key(nullptr)
{
    // Without the read flag, no read rights are asked for; the create branch adds KEY_WRITE, so a
    // created key can always be written.
    const REGSAM access = (flags & kValueStoreRead) != 0 ? KEY_READ : 0;
    if ((flags & kValueStoreCreate) != 0) {
        m_key = CreateKeyPath(root, WidePath(path), access | KEY_WRITE);
        return;
    }
    const std::wstring widePath = WidePath(path);
    CKeyHandle key;
    const LONG result = RegOpenKeyExW(root, widePath.c_str(), 0, access, key.Address());
    // A missing key is not an error here: m_key stays null and the store acts as an empty one.
    if (result == ERROR_FILE_NOT_FOUND)
        return;
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
    m_key = key.Release();
}

CRegistryValueStore::~CRegistryValueStore()
{
    if (m_key != nullptr)
        RegCloseKey(m_key);
}

void CRegistryValueStore::SetString(const String& name, const String& value)
{
    const String wide = ToWCharString(value);
    // A null value is stored as an empty string of one zero unit, 2 bytes long.
    if (wide->IsNull()) {
        const wchar_t empty = L'\0';
        Write(name, REG_SZ, &empty, sizeof empty);
        return;
    }
    // The size counts one wchar_t past the text's bytes, room for the terminating zero of a REG_SZ
    // value: "abc" gives 6 + 2 = 8 bytes.
    Write(name, REG_SZ, wide->GetData(), static_cast<DWORD>(wide->GetByteLength()) + sizeof(wchar_t));
}

void CRegistryValueStore::SetInt(const String& name, int value)
{
    // Stored as a 4-byte REG_DWORD; GetInt reads back only a value of exactly that type and size.
    const std::int32_t stored = value;
    Write(name, REG_DWORD, &stored, sizeof stored);
}

void CRegistryValueStore::SetInt64(const String& name, std::int64_t value)
{
    Write(name, REG_QWORD, &value, sizeof value);
}

void CRegistryValueStore::SetBool(const String& name, bool value)
{
    // True is stored as 1 and false as 0; GetBool reads any non-zero DWORD as true.
    const std::uint32_t stored = value ? 1 : 0;
    Write(name, REG_DWORD, &stored, sizeof stored);
}

void CRegistryValueStore::SetDouble(const String& name, double value)
{
    // The double's raw 8 bytes as REG_BINARY, so any 8-byte binary value, such as a memory block
    // of that size, also reads back as a double.
    Write(name, REG_BINARY, &value, sizeof value);
}

void CRegistryValueStore::SetMemoryBlock(const String& name, const IMemoryBlock* block)
{
    // The block must not be null; its bytes are written as they stand.
    Write(name, REG_BINARY, block->GetData(), static_cast<DWORD>(block->GetSize()));
}

void CRegistryValueStore::SetBinary(const String& name, const void* data, int size)
{
    Write(name, REG_BINARY, data, static_cast<DWORD>(size));
}

String CRegistryValueStore::GetString(const String& name, const String& defaultValue, bool* found)
{
    P<IMemoryBlock> block = ReadBlock(name, REG_SZ);
    // A missing value, one of another type, or one shorter than a single unit gives the default
    // with found false.
    if (!block || block->GetSize() < static_cast<int>(sizeof(wchar_t))) {
        SetFound(found, false);
        return defaultValue;
    }
    // A value stored without its terminator keeps its last character.
    const wchar_t* text = reinterpret_cast<const wchar_t*>(block->GetData());
    // For example, a 10-byte value holds 5 units: with a zero at unit 3 the result has 3
    // characters, and with no zero it has all 5.
    const int units = block->GetSize() / static_cast<int>(sizeof(wchar_t));
    const int length = static_cast<int>(std::find(text, text + units, L'\0') - text);
    SetFound(found, true);
    return MakeWString(text, length);
}

int CRegistryValueStore::GetInt(const String& name, int defaultValue, bool* found)
{
    std::int32_t value = 0;
    const bool read = ReadFixedSize(name, REG_DWORD, &value, sizeof value);
    SetFound(found, read);
    return read ? value : defaultValue;
}

std::int64_t CRegistryValueStore::GetInt64(const String& name, std::int64_t defaultValue, bool* found)
{
    std::int64_t value = 0;
    const bool read = ReadFixedSize(name, REG_QWORD, &value, sizeof value);
    SetFound(found, read);
    return read ? value : defaultValue;
}

bool CRegistryValueStore::GetBool(const String& name, bool defaultValue, bool* found)
{
    std::uint32_t value = 0;
    const bool read = ReadFixedSize(name, REG_DWORD, &value, sizeof value);
    SetFound(found, read);
    return read ? value != 0 : defaultValue;
}

double CRegistryValueStore::GetDouble(const String& name, double defaultValue, bool* found)
{
    double value = 0;
    const bool read = ReadFixedSize(name, REG_BINARY, &value, sizeof value);
    SetFound(found, read);
    return read ? value : defaultValue;
}

P<IMemoryBlock> CRegistryValueStore::GetMemoryBlock(const String& name, P<IMemoryBlock> defaultValue, bool* found)
{
    P<IMemoryBlock> block = ReadBlock(name, REG_BINARY);
    // Only a REG_BINARY value counts; a missing value, or one of any other type, gives the
    // default.
    SetFound(found, block.Get() != nullptr);
    return block ? block : defaultValue;
}

P<IValueStore> CRegistryValueStore::OpenSubStore(const String& name, int flags)
{
    // The sub-store's key is opened or created relative to this store's key, with the same flags.
    P<CRegistryValueStore> store = NewObject<CRegistryValueStore>(m_key, name, flags);
    // A sub-store without a key is returned as null rather than as an empty store.
    if (!store->HasKey())
        return nullptr;
    return store;
}

bool CRegistryValueStore::HasValue(const String& name)
{
    const CWideName wideName(name);
    // Only the success of the query counts; the value's type and data are not read.
    return RegQueryValueExW(m_key, wideName.Get(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool CRegistryValueStore::HasSubStore(const String& name)
{
    const CWideName wideName(name);
    // The subkey is opened only to learn that it exists, and the handle closes it on return.
    CKeyHandle subkey;
    return RegOpenKeyExW(m_key, wideName.Get(), 0, KEY_QUERY_VALUE, subkey.Address()) == ERROR_SUCCESS;
}

P<IConstEnum> CRegistryValueStore::GetValueNames()
{
    return ReadNames(false);
}

P<IConstEnum> CRegistryValueStore::GetSubStoreNames()
{
    return ReadNames(true);
}

void CRegistryValueStore::DeleteValue(const String& name)
{
    // Without a key there is nothing to delete, and the call raises the same error as for a
    // missing value.
    if (m_key == nullptr)
        RaiseSystemError(ERROR_FILE_NOT_FOUND);
    const CWideName wideName(name);
    const LONG result = RegDeleteValueW(m_key, wideName.Get());
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
}

void CRegistryValueStore::DeleteSubStore(const String& name)
{
    const CWideName wideName(name);
    // A null or empty name is refused before any registry call is made.
    if (wideName.Get() == nullptr || wideName.Get()[0] == L'\0')
        throw CInvalidArgError(String("the name of the sub-store to delete is empty"), String("DeleteSubStore"), this);
    if (m_key == nullptr)
        RaiseSystemError(ERROR_FILE_NOT_FOUND);
    // SHDeleteKeyW removes the subkey together with all of its subkeys and values.
    const LONG result = static_cast<LONG>(SHDeleteKeyW(m_key, wideName.Get()));
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
}

void CRegistryValueStore::Reserved1()
{
}

void CRegistryValueStore::Reserved2()
{
}

void CRegistryValueStore::Write(const String& name, DWORD type, const void* bytes, DWORD size)
{
    // A store without a key cannot be written; this is the case for one opened on a missing key
    // without the create flag.
    if (m_key == nullptr)
        RaiseSystemError(ERROR_ACCESS_DENIED);
    const CWideName wideName(name);
    // Replaces any existing value of that name, whatever its earlier type.
    const LONG result = RegSetValueExW(m_key, wideName.Get(), 0, type, static_cast<const BYTE*>(bytes), size);
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
}

bool CRegistryValueStore::ReadFixedSize(const String& name, DWORD type, void* buffer, DWORD size)
{
    if (m_key == nullptr)
        return false;
    const CWideName wideName(name);
    DWORD storedType = 0;
    // Starts at the buffer's size and comes back holding the stored value's size.
    DWORD storedSize = size;
    const LONG result = RegQueryValueExW(m_key, wideName.Get(), nullptr, &storedType, static_cast<BYTE*>(buffer),
                                         &storedSize);
    // A larger value is one of another size, not a failure of the store.
    if (result == ERROR_FILE_NOT_FOUND || result == ERROR_MORE_DATA)
        return false;
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
    // Success still needs the exact type and size. A 4-byte REG_DWORD asked for as a REG_QWORD, or
    // a 2-byte REG_BINARY asked for as a double, returns false, and the caller then uses its
    // default.
    return storedType == type && storedSize == size;
}

P<IMemoryBlock> CRegistryValueStore::ReadBlock(const String& name, DWORD type)
{
    if (m_key == nullptr)
        return nullptr;
    const CWideName wideName(name);
    DWORD storedType = 0;
    DWORD storedSize = 0;
    // The first query asks only for the type and size; the second reads the data into a block of
    // that size.
    LONG result = RegQueryValueExW(m_key, wideName.Get(), nullptr, &storedType, nullptr, &storedSize);
    if (result == ERROR_FILE_NOT_FOUND)
        return nullptr;
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
    // A value of another type counts as absent, and no memory is allocated for it.
    if (storedType != type)
        return nullptr;
    P<IMemoryBlock> block = CMemoryBlock::Create(static_cast<int>(storedSize));
    result = RegQueryValueExW(m_key, wideName.Get(), nullptr, &storedType, block->GetData(), &storedSize);
    // A value deleted between the two queries counts as absent; one that grew in between raises
    // the error of the second query.
    if (result == ERROR_FILE_NOT_FOUND)
        return nullptr;
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
    // Trims the block to the size the second query reported, which can be smaller than the first.
    block->SetSize(static_cast<int>(storedSize));
    return block;
}

P<IConstEnum> CRegistryValueStore::ReadNames(bool subkeys)
{
    if (m_key == nullptr)
        return CEmptyEnum::Create();
    DWORD longestSubkey = 0;
    DWORD longestValue = 0;
    const LONG result = RegQueryInfoKeyW(m_key, nullptr, nullptr, nullptr, nullptr, &longestSubkey, nullptr, nullptr,
                                         &longestValue, nullptr, nullptr, nullptr);
    if (result != ERROR_SUCCESS)
        RaiseSystemError(static_cast<unsigned long>(result));
    // The longest reported name length is doubled, with a floor of 2048 units: a longest name of
    // 10 still gives 2048. The buffer holds two more units than the calls are told about.
    const DWORD capacity = std::max<DWORD>(2 * (subkeys ? longestSubkey : longestValue), 2048);
    std::vector<wchar_t> buffer(capacity + 2);
    // The names are copied out now, so the enumeration does not change when the key does.
    P<CConstArray> names = CConstArray::Create();
    for (DWORD index = 0;; ++index) {
        // Each call overwrites length with the name's length, so it is reset to the capacity
        // before every index.
        DWORD length = capacity;
        const LONG read = subkeys
            ? RegEnumKeyExW(m_key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr)
            : RegEnumValueW(m_key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        // The loop ends at the first index that does not read, normally when no items are left.
        if (read != ERROR_SUCCESS)
            break;
        // The returned length leaves out the terminating zero, so the name is copied without it.
        names->Add(MakeWString(buffer.data(), static_cast<int>(length)).Get());
    }
    return names->GetConstEnum();
}

} // namespace win32
} // namespace vemo
