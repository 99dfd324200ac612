// A hierarchical store of named, typed values: values under names, and named
// sub-stores.
#pragma once

#include "foundation/collections/Enum.h"
#include "foundation/core/MemoryBlock.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace vemo {

// The open mode of a store: bits that combine.
enum ValueStoreFlags : int
{
    kValueStoreRead = 1,
    // Creates the store when it is missing and opens it for writing.
    kValueStoreCreate = 2,
};

// Every Get answers the default, and sets *found (when given) to false, when
// the value is absent or of another type or size; otherwise it sets *found to true.
class IValueStore : public virtual IBase
{
public:
    virtual void SetString(const String& name, const String& value) = 0;
    virtual void SetInt(const String& name, int value) = 0;
    virtual void SetInt64(const String& name, std::int64_t value) = 0;
    virtual void SetBool(const String& name, bool value) = 0;
    virtual void SetDouble(const String& name, double value) = 0;
    // The block's bytes (its size, not its capacity).
    virtual void SetMemoryBlock(const String& name, const IMemoryBlock* block) = 0;
    virtual void SetBinary(const String& name, const void* data, int size) = 0;
    virtual String GetString(const String& name, const String& defaultValue, bool* found) = 0;
    virtual int GetInt(const String& name, int defaultValue, bool* found) = 0;
    virtual std::int64_t GetInt64(const String& name, std::int64_t defaultValue, bool* found) = 0;
    virtual bool GetBool(const String& name, bool defaultValue, bool* found) = 0;
    virtual double GetDouble(const String& name, double defaultValue, bool* found) = 0;
    // A new block with the value's bytes, or the default.
    virtual P<IMemoryBlock> GetMemoryBlock(const String& name, P<IMemoryBlock> defaultValue, bool* found) = 0;
    // The sub-store, or null when it is missing and the flags do not create it.
    virtual P<IValueStore> OpenSubStore(const String& name, int flags) = 0;
    virtual bool HasValue(const String& name) = 0;
    virtual bool HasSubStore(const String& name) = 0;
    // The names as strings.
    virtual P<IConstEnum> GetValueNames() = 0;
    virtual P<IConstEnum> GetSubStoreNames() = 0;
    virtual void DeleteValue(const String& name) = 0;
    // Deletes the sub-store with everything below it.
    virtual void DeleteSubStore(const String& name) = 0;
    // Kept for later use; they do nothing.
    virtual void Reserved1() = 0;
    virtual void Reserved2() = 0;
};

} // namespace vemo
