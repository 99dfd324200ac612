// A value store over one key of the Windows registry; a sub-store is a subkey.
// No lock: callers on several threads make their calls one at a time.
#pragma once

#include "foundation/core/Object.h"
#include "foundation/services/ValueStore.h"
#include "foundation/win32/WinApi.h"

namespace vemo {
namespace win32 {

class CRegistryValueStore : public CObject, public virtual IValueStore
{
public:
    // The subkey path of root (an open key or a predefined root), opened as
    // the flags say. A missing key opened for reading gives a store without
    // key, which reads every value as absent and refuses writes (access
    // denied). Other failures raise.
    static P<IValueStore> Create(HKEY root, const String& path, int flags);

    CRegistryValueStore(HKEY root, const String& path, int flags);
    ~CRegistryValueStore() override;
    CRegistryValueStore(const CRegistryValueStore&) = delete;
    CRegistryValueStore& operator=(const CRegistryValueStore&) = delete;

    // Writes raise the system's error; text is written as REG_SZ with its terminator.
    void SetString(const String& name, const String& value) override;
    void SetInt(const String& name, int value) override;
    void SetInt64(const String& name, std::int64_t value) override;
    void SetBool(const String& name, bool value) override;
    void SetDouble(const String& name, double value) override;
    void SetMemoryBlock(const String& name, const IMemoryBlock* block) override;
    void SetBinary(const String& name, const void* data, int size) override;
    // REG_SZ only, cut at its first NUL; a value of 0 or 1 byte is the default.
    String GetString(const String& name, const String& defaultValue, bool* found) override;
    // REG_DWORD of 4 bytes.
    int GetInt(const String& name, int defaultValue, bool* found) override;
    // REG_QWORD of 8 bytes.
    std::int64_t GetInt64(const String& name, std::int64_t defaultValue, bool* found) override;
    // REG_DWORD of 4 bytes; any value but 0 is true.
    bool GetBool(const String& name, bool defaultValue, bool* found) override;
    // REG_BINARY of 8 bytes.
    double GetDouble(const String& name, double defaultValue, bool* found) override;
    // REG_BINARY of any length.
    P<IMemoryBlock> GetMemoryBlock(const String& name, P<IMemoryBlock> defaultValue, bool* found) override;
    P<IValueStore> OpenSubStore(const String& name, int flags) override;
    bool HasValue(const String& name) override;
    bool HasSubStore(const String& name) override;
    P<IConstEnum> GetValueNames() override;
    P<IConstEnum> GetSubStoreNames() override;
    // An absent value raises the file-not-found error.
    void DeleteValue(const String& name) override;
    // An absent subkey raises the file-not-found error; an empty or null name
    // raises CInvalidArgError (it would name every subkey at once).
    void DeleteSubStore(const String& name) override;
    void Reserved1() override;
    void Reserved2() override;

    bool HasKey() const { return m_key != nullptr; }

private:
    void Write(const String& name, DWORD type, const void* bytes, DWORD size);
    // True when a value of the type and exactly the size was read into buffer.
    bool ReadFixedSize(const String& name, DWORD type, void* buffer, DWORD size);
    // The value's bytes when it has the type; null otherwise.
    P<IMemoryBlock> ReadBlock(const String& name, DWORD type);
    P<IConstEnum> ReadNames(bool subkeys);

    HKEY m_key;
};

} // namespace win32
} // namespace vemo
