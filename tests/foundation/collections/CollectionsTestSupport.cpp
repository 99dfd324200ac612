/*
 * Supplies the shared test helpers. CItem orders itself by its key, and NameOf and Names turn
 * objects, arrays and enumerations into one letter per element. CItemSet keeps one object per
 * letter, so the same letter in several calls always yields the same object. It also builds arrays
 * from strings of letters, with '-' standing for a null slot.
 */
#include "CollectionsTestSupport.h"

#include "foundation/collections/Array.h"
#include "foundation/collections/ConstArray.h"
#include "foundation/core/Cast.h"

namespace vemo_test {

using namespace vemo;

int CItem::CompareTo(IBase* other)
{
    // Like any comparison of unrelated kinds, comparing with a foreign object fails.
    const int otherKey = MustCast<CItem>(other)->m_key;
    // Keys 2 and 5 give -1, 5 and 2 give 1, and equal keys give 0.
    return m_key < otherKey ? -1 : (m_key > otherKey ? 1 : 0);
}

char NameOf(const IBase* object)
{
    if (object == nullptr)
        return '-';
    // CItem is checked before CPlainItem; any other type answers '?'.
    if (auto item = dynamic_cast<const CItem*>(object))
        return item->GetName();
    if (auto plain = dynamic_cast<const CPlainItem*>(object))
        return plain->GetName();
    return '?';
}

std::string Names(IArray* array)
{
    std::string names;
    for (int i = 0; i < array->GetCount(); ++i)
        names += NameOf(array->Get(i));
    return names;
}

std::string Names(IConstArray* array)
{
    std::string names;
    for (int i = 0; i < array->GetCount(); ++i)
        names += NameOf(array->Get(i));
    return names;
}

// Reads from the enumeration's current position and leaves it used up, so a second call on the
// same enumeration returns "".
std::string Names(IConstEnum* elements)
{
    std::string names;
    while (elements->HasNext())
        names += NameOf(elements->Next());
    return names;
}

// This is a linear search by name. The key counts only when the item is first created, so a later
// call with another key returns the existing item with its first key.
CItem* CItemSet::Get(char name, int key)
{
    for (const P<CItem>& item : m_items) {
        if (item->GetName() == name)
            return item;
    }
    m_items.push_back(NewObject<CItem>(name, key));
    return m_items.back();
}

P<IArray> CItemSet::MakeArray(const std::string& names)
{
    P<IArray> array = CArray::Create();
    for (char name : names)
        array->Add(name == '-' ? nullptr : static_cast<IBase*>(Get(name)));
    return array;
}

P<IConstArray> CItemSet::MakeConstArray(const std::string& names)
{
    P<IConstArray> array = CConstArray::Create();
    for (char name : names)
        array->Add(name == '-' ? nullptr : static_cast<const IBase*>(Get(name)));
    return array;
}

} // namespace vemo_test
