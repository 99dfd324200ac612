// Enumerations that chain several enumerations into one.
#include "foundation/collections/MultiEnum.h"

#include "foundation/collections/Array.h"
#include "foundation/core/Cast.h"
#include "foundation/text/Localize.h"
#include "foundation/text/ObjectError.h"

namespace vemo {

template <class Part>
TMultiEnum<Part>::TMultiEnum(const char* lockedKey, const char* lockedText)
    : m_lockedKey(lockedKey), m_lockedText(lockedText), m_parts(CArray::Create()), m_partIndex(0), m_count(0),
      m_locked(false)
{
}

template <class Part>
int TMultiEnum<Part>::Add(Part* part)
{
    // Once any enumeration method has run (each of them sets m_locked), adding a part would leave
    // the count and position out of step, so it is refused.
    if (m_locked)
        throw CInvalidObjectStateError(Localize(m_lockedKey, m_lockedText), this, nullptr);
    m_parts->Add(part);
    // The total stays the sum of the parts' counts until one part answers -1; after that it is -1
    // for good: parts of 3, -1 and 4 give -1, parts of 3 and 4 give 7.
    const int count = part->GetCount();
    if (count == -1)
        m_count = -1;
    else if (m_count != -1)
        m_count += count;
    // The part's own count, not the new total.
    return count;
}

template <class Part>
bool TMultiEnum<Part>::HasNext()
{
    return Advance() != nullptr;
}

template <class Part>
int TMultiEnum<Part>::GetCount()
{
    m_locked = true;
    return m_count;
}

template <class Part>
PC<IBase> TMultiEnum<Part>::Next()
{
    return NextElement();
}

template <class Part>
void TMultiEnum<Part>::Reset()
{
    m_locked = true;
    // Clearing m_current makes Advance choose the first part again after every part has been
    // rewound.
    m_partIndex = 0;
    m_current = nullptr;
    const int count = m_parts->GetCount();
    for (int i = 0; i < count; ++i)
        Cast<Part>(m_parts->Get(i))->Reset();
}

template <class Part>
typename TMultiEnum<Part>::Element TMultiEnum<Part>::NextElement()
{
    Part* current = Advance();
    if (current == nullptr)
        throw CEndOfEnumError(this, nullptr);
    // Parts of IEnum deliver elements that may be changed; read-only parts deliver through Next.
    if constexpr (std::is_same<Part, IEnum>::value)
        return current->NextModifiable();
    else
        return current->Next();
}

template <class Part>
Part* TMultiEnum<Part>::Advance()
{
    m_locked = true;
    // A finished current part is dropped, and the loop then skips every empty part: with parts of
    // 0 and 2 elements, the first is passed over at once.
    if (m_current != nullptr && !m_current->HasNext()) {
        m_current = nullptr;
        ++m_partIndex;
    }
    while (m_current == nullptr && m_partIndex < m_parts->GetCount()) {
        m_current = Cast<Part>(m_parts->Get(m_partIndex));
        if (!m_current->HasNext()) {
            m_current = nullptr;
            ++m_partIndex;
        }
    }
    return m_current;
}

// The member definitions live only in this file, so both kinds of part are instantiated here.
template class TMultiEnum<IEnum>;
template class TMultiEnum<IConstEnum>;

P<CMultiEnum> CMultiEnum::Create()
{
    return NewObject<CMultiEnum>();
}

// The key and the fallback text of the error that Add raises once the enumeration is locked.
CMultiEnum::CMultiEnum()
    : TMultiEnum("vemo.CMultiEnum.addLocked",
                 "No more sub enums can be added to a multi enum after one of its IEnum methods has been called.")
{
}

P<IBase> CMultiEnum::NextModifiable()
{
    return NextElement();
}

P<CConstMultiEnum> CConstMultiEnum::Create()
{
    return NewObject<CConstMultiEnum>();
}

CConstMultiEnum::CConstMultiEnum()
    : TMultiEnum("vemo.CConstMultiEnum.addLocked",
                 "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been called.")
{
}

} // namespace vemo
