// Named values: a list from names to objects, with typed getters that fall
// back to a default and typed setters that box the value.
#pragma once

#include "foundation/collections/Enum.h"
#include "foundation/collections/SimpleHashTable.h"
#include "foundation/collections/StringKey.h"
#include "foundation/uri/URI.h"
#include "foundation/text/String.h"

#include <cstdint>

namespace vemo {

class IValueList : public virtual IBase
{
public:
    // Whether names that differ only in case are different names.
    virtual bool IsCaseSensitive() = 0;
    virtual bool Contains(const String& name) = 0;
    // The name's value, or null.
    virtual P<IBase> Get(const String& name) = 0;
    // The getters give the default for a missing name, a null value or a
    // value of an unusable type; they never raise.
    virtual bool GetBool(const String& name, bool defaultValue) = 0;
    virtual std::int32_t GetInt(const String& name, std::int32_t defaultValue) = 0;
    virtual std::int64_t GetInt64(const String& name, std::int64_t defaultValue) = 0;
    virtual float GetFloat(const String& name, float defaultValue) = 0;
    virtual double GetDouble(const String& name, double defaultValue) = 0;
    // The default also for the null string.
    virtual String GetString(const String& name, const String& defaultValue) = 0;
    virtual P<IURI> GetURI(const String& name, const P<IURI>& defaultValue) = 0;
    // Stores the value (null allowed) with a reference; true when the name is
    // new. A name already there keeps its first spelling.
    virtual bool Set(const String& name, IBase* value) = 0;
    virtual bool SetInt(const String& name, std::int32_t value) = 0;
    virtual bool SetInt64(const String& name, std::int64_t value) = 0;
    virtual bool SetBool(const String& name, bool value) = 0;
    virtual bool SetDouble(const String& name, double value) = 0;
    virtual bool SetFloat(const String& name, float value) = 0;
    // Shares the string; strings never change.
    virtual bool SetString(const String& name, const String& text) = 0;
    // False when the name was not there.
    virtual bool Remove(const String& name) = 0;
    virtual void Clear() = 0;
    // The names (as first spelled), in no particular order. The enumeration
    // keeps the list alive; a change of the list ends it until Reset.
    virtual P<IConstEnum> GetNames() = 0;
    // A new list with the same names and the same (shared) values.
    virtual P<IValueList> Clone() = 0;
    // Makes this list a copy of the source (not null), case sensitivity included.
    virtual void Merge(IValueList* source) = 0;
};

class CValueList : public CObject, public virtual IValueList
{
public:
    // The value record of one name.
    struct Entry
    {
        String name;
        P<IBase> value;
    };

    static P<CValueList> Create(bool caseSensitive);
    static P<CValueList> Create(IValueList* source);

    explicit CValueList(bool caseSensitive);
    explicit CValueList(IValueList* source);
    CValueList(const CValueList&) = delete;
    CValueList& operator=(const CValueList&) = delete;

    bool IsCaseSensitive() override;
    bool Contains(const String& name) override;
    P<IBase> Get(const String& name) override;
    bool GetBool(const String& name, bool defaultValue) override;
    std::int32_t GetInt(const String& name, std::int32_t defaultValue) override;
    std::int64_t GetInt64(const String& name, std::int64_t defaultValue) override;
    float GetFloat(const String& name, float defaultValue) override;
    double GetDouble(const String& name, double defaultValue) override;
    String GetString(const String& name, const String& defaultValue) override;
    P<IURI> GetURI(const String& name, const P<IURI>& defaultValue) override;
    bool Set(const String& name, IBase* value) override;
    bool SetInt(const String& name, std::int32_t value) override;
    bool SetInt64(const String& name, std::int64_t value) override;
    bool SetBool(const String& name, bool value) override;
    bool SetDouble(const String& name, double value) override;
    bool SetFloat(const String& name, float value) override;
    bool SetString(const String& name, const String& text) override;
    bool Remove(const String& name) override;
    void Clear() override;
    P<IConstEnum> GetNames() override;
    P<IValueList> Clone() override;
    void Merge(IValueList* source) override;

    using Table = TSimpleHashTable<String, Entry, StringKeyTraits>;

    // The names of a list, bucket by bucket.
    class CNameEnum : public CObject, public virtual IConstEnum
    {
    public:
        explicit CNameEnum(const P<CValueList>& list);

        bool HasNext() override;
        // -1: the count is not told in advance.
        int GetCount() override;
        PC<IBase> Next() override;
        // Starts over on the list's current table.
        void Reset() override;

    private:
        P<CValueList> m_list;
        Table::Cursor m_cursor;
        bool m_hasNext;
    };

private:
    String KeyOf(const String& name) const;

    Table m_table;
    bool m_caseSensitive;
};

} // namespace vemo
