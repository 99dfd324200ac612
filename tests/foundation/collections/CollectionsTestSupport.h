// Small counted objects with names and sort keys, and readers that show a
// collection's contents as one text.
#pragma once

#include "foundation/collections/ArrayInterfaces.h"
#include "foundation/core/Comparable.h"
#include "foundation/core/Object.h"

#include <string>
#include <vector>

namespace vemo_test {

// An object named by one letter that compares itself by a key.
class CItem : public vemo::CObject, public virtual vemo::IComparable
{
public:
    CItem(char name, int key) : m_name(name), m_key(key) {}

    char GetName() const { return m_name; }
    int GetKey() const { return m_key; }
    int GetReferences() const { return m_referenceCount.load(); }
    int CompareTo(vemo::IBase* other) override;

private:
    char m_name;
    int m_key;
};

// An object named by one letter that cannot compare itself.
class CPlainItem : public vemo::CObject
{
public:
    explicit CPlainItem(char name) : m_name(name) {}

    char GetName() const { return m_name; }
    int GetReferences() const { return m_referenceCount.load(); }

private:
    char m_name;
};

// The name of a test object, '-' for null and '?' for anything else.
char NameOf(const vemo::IBase* object);

// The names of the elements in order, e.g. "ABC" or "A-B" with a null.
std::string Names(vemo::IArray* array);
std::string Names(vemo::IConstArray* array);
// The names of what the enumeration delivers from its position on.
std::string Names(vemo::IConstEnum* elements);

// Named objects A, B, C, ... that live as long as the set.
class CItemSet
{
public:
    // The object of that name, made on first use with the key given then.
    CItem* Get(char name, int key = 0);
    // A new modifiable array of the named objects; '-' stands for null.
    vemo::P<vemo::IArray> MakeArray(const std::string& names);
    vemo::P<vemo::IConstArray> MakeConstArray(const std::string& names);

private:
    std::vector<vemo::P<CItem>> m_items;
};

} // namespace vemo_test
