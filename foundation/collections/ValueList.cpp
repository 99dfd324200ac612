/*
 * Stores named values in a chained hash table whose keys are the names, lowercased unless the list
 * is case sensitive, and whose entries keep each name as first spelled together with its value.
 * The typed getters read through Get and convert with the library's helpers, falling back to a
 * default; the typed setters box the value and go through Set. Names are enumerated by a cursor
 * over the table's buckets, and Merge replaces the whole content with another list's.
 */
#include "foundation/collections/ValueList.h"

#include "foundation/collections/BoxedValues.h"
#include "foundation/core/Cast.h"
#include "foundation/text/ObjectError.h"

namespace vemo {

namespace {

// No buckets at first: the first insertion finds 0 × 0.8 ≤ 1 and rehashes to 10 buckets; with 10
// buckets the table doubles to 20 before the eighth node, as 10 × 0.8 ≤ 7 + 1.
constexpr int kInitialBucketCount = 0;
constexpr double kLoadFactor = 0.8;
constexpr double kGrowthFactor = 2.0;

} // namespace

P<CValueList> CValueList::Create(bool caseSensitive)
{
    return NewObject<CValueList>(caseSensitive);
}

P<CValueList> CValueList::Create(IValueList* source)
{
    return NewObject<CValueList>(source);
}

CValueList::CValueList(bool caseSensitive)
    : m_table(kInitialBucketCount, kLoadFactor, kGrowthFactor), m_caseSensitive(caseSensitive)
{
}

CValueList::CValueList(IValueList* source) : CValueList(false)
{
    Merge(source);
}

String CValueList::KeyOf(const String& name) const
{
    // The table compares keys with case counting, so lowering the name here is what makes Name and
    // NAME one entry in a case-insensitive list.
    return m_caseSensitive ? name : name.ToLower();
}

bool CValueList::IsCaseSensitive()
{
    return m_caseSensitive;
}

bool CValueList::Contains(const String& name)
{
    return m_table.Find(KeyOf(name)) != nullptr;
}

P<IBase> CValueList::Get(const String& name)
{
    const Table::Node* node = m_table.Find(KeyOf(name));
    return node != nullptr ? node->value.value : nullptr;
}

bool CValueList::GetBool(const String& name, bool defaultValue)
{
    return vemo::GetBool(Get(name), defaultValue);
}

std::int32_t CValueList::GetInt(const String& name, std::int32_t defaultValue)
{
    return vemo::GetInt(Get(name), defaultValue);
}

std::int64_t CValueList::GetInt64(const String& name, std::int64_t defaultValue)
{
    return vemo::GetInt64(Get(name), defaultValue);
}

float CValueList::GetFloat(const String& name, float defaultValue)
{
    return vemo::GetFloat(Get(name), defaultValue);
}

double CValueList::GetDouble(const String& name, double defaultValue)
{
    return vemo::GetDouble(Get(name), defaultValue);
}

String CValueList::GetString(const String& name, const String& defaultValue)
{
    P<IBase> value = Get(name);
    IString* text = Cast<IString>(value);
    // A value that is not a string, or a null string, gives the default.
    if (text == nullptr || text->IsNull())
        return defaultValue;
    return String(text);
}

P<IURI> CValueList::GetURI(const String& name, const P<IURI>& defaultValue)
{
    P<IBase> value = Get(name);
    IURI* uri = Cast<IURI>(value);
    return uri != nullptr ? P<IURI>(uri) : defaultValue;
}

bool CValueList::Set(const String& name, IBase* value)
{
    const String key = KeyOf(name);
    // An existing name keeps its entry and only the value changes, so the spelling stored first
    // stays and the result is false; Insert would replace the whole entry, name included.
    if (Table::Node* node = m_table.Find(key)) {
        node->value.value = value;
        return false;
    }
    // New names are stored with the caller's spelling, which GetNames later delivers.
    m_table.Insert(key, Entry{ name, P<IBase>(value) });
    return true;
}

bool CValueList::SetInt(const String& name, std::int32_t value)
{
    // Each setter boxes the number in a new object and answers as Set does: true only for a new
    // name.
    return Set(name, MustCast<IBase>(CInt::Create(value)));
}

bool CValueList::SetInt64(const String& name, std::int64_t value)
{
    return Set(name, MustCast<IBase>(CInt64::Create(value)));
}

bool CValueList::SetBool(const String& name, bool value)
{
    return Set(name, MustCast<IBase>(CBool::Create(value)));
}

bool CValueList::SetDouble(const String& name, double value)
{
    return Set(name, MustCast<IBase>(CDouble::Create(value)));
}

bool CValueList::SetFloat(const String& name, float value)
{
    return Set(name, MustCast<IBase>(CFloat::Create(value)));
}

bool CValueList::SetString(const String& name, const String& text)
{
    return Set(name, text.Get());
}

bool CValueList::Remove(const String& name)
{
    return m_table.Remove(KeyOf(name));
}

void CValueList::Clear()
{
    m_table.Clear();
}

P<IConstEnum> CValueList::GetNames()
{
    // The enumeration holds the list by strong pointer and takes the table's buckets as they are
    // now; it delivers names bucket by bucket, newest first within a bucket.
    return NewObject<CNameEnum>(P<CValueList>(this));
}

P<IValueList> CValueList::Clone()
{
    // The clone is built by Merge, so it takes this list's case rule and every name and value.
    return Create(static_cast<IValueList*>(this));
}

void CValueList::Merge(IValueList* source)
{
    // Merging a list into itself would clear the names it is about to copy.
    if (static_cast<IBase*>(source) == static_cast<IBase*>(static_cast<IValueList*>(this)))
        return;
    // Merge replaces rather than adds, and the source's case rule is taken before any Set so that
    // the keys are formed by it.
    Clear();
    m_caseSensitive = source->IsCaseSensitive();
    for (P<IConstEnum> names = source->GetNames(); names->HasNext();) {
        PC<IBase> name = names->Next();
        const IString* text = dynamic_cast<const IString*>(name.Get());
        // Names that are not strings are skipped.
        if (text == nullptr)
            continue;
        const String nameText(const_cast<IString*>(text));
        Set(nameText, source->Get(nameText));
    }
}

CValueList::CNameEnum::CNameEnum(const P<CValueList>& list) : m_list(list), m_hasNext(false)
{
    // Reset moves the cursor onto the first node at once, so HasNext answers before any Next.
    Reset();
}

bool CValueList::CNameEnum::HasNext()
{
    return m_hasNext;
}

int CValueList::CNameEnum::GetCount()
{
    // The count is not announced.
    return -1;
}

PC<IBase> CValueList::CNameEnum::Next()
{
    if (!m_hasNext)
        throw CEndOfEnumError();
    // Reads the current node, then advances, so m_hasNext always tells whether the cursor stands
    // on a node not yet delivered.
    PC<IBase> name(m_cursor.GetNode()->value.name.Get());
    m_hasNext = m_cursor.Advance();
    return name;
}

void CValueList::CNameEnum::Reset()
{
    m_cursor.Reset(m_list->m_table);
    m_hasNext = m_cursor.Advance();
}

} // namespace vemo
