// Enumerations that chain several enumerations into one.
#include "foundation/collections/MultiEnum.h"

#include "foundation/collections/Array.h"
#include "foundation/core/Cast.h"
#include "foundation/core/ObjectError.h"
#include "foundation/core/StringLocalizer.h"

namespace vemo {

template <class Part>
TEnumConcatenation<Part>::TEnumConcatenation() : m_parts(CArray::Create()), m_partIndex(0), m_count(0), m_locked(false)
{
}

template <class Part>
int TEnumConcatenation<Part>::Add(Part* part)
{
    m_parts->Add(part);
    const int count = part->GetCount();
    if (count == -1)
        m_count = -1;
    else if (m_count != -1)
        m_count += count;
    return count;
}

template <class Part>
bool TEnumConcatenation<Part>::HasNext()
{
    return Advance() != nullptr;
}

template <class Part>
int TEnumConcatenation<Part>::GetCount()
{
    m_locked = true;
    return m_count;
}

template <class Part>
Part* TEnumConcatenation<Part>::Advance()
{
    m_locked = true;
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

template <class Part>
void TEnumConcatenation<Part>::Reset()
{
    m_locked = true;
    m_partIndex = 0;
    m_current = nullptr;
    const int count = m_parts->GetCount();
    for (int i = 0; i < count; ++i)
        Cast<Part>(m_parts->Get(i))->Reset();
}

template class TEnumConcatenation<IEnum>;
template class TEnumConcatenation<IConstEnum>;

P<CMultiEnum> CMultiEnum::Create()
{
    return NewObject<CMultiEnum>();
}

int CMultiEnum::Add(IEnum* part)
{
    if (m_parts.IsLocked()) {
        throw CInvalidObjectStateError(
            Localize("vemo.CMultiEnum.addLocked",
                     "No more sub enums can be added to a multi enum after one of its IEnum methods has been called."),
            this, nullptr);
    }
    return m_parts.Add(part);
}

bool CMultiEnum::HasNext()
{
    return m_parts.HasNext();
}

int CMultiEnum::GetCount()
{
    return m_parts.GetCount();
}

PC<IBase> CMultiEnum::Next()
{
    return NextModifiable();
}

void CMultiEnum::Reset()
{
    m_parts.Reset();
}

P<IBase> CMultiEnum::NextModifiable()
{
    IEnum* current = m_parts.Advance();
    if (current == nullptr)
        throw CEndOfEnumError(this, nullptr);
    return current->NextModifiable();
}

P<CConstMultiEnum> CConstMultiEnum::Create()
{
    return NewObject<CConstMultiEnum>();
}

int CConstMultiEnum::Add(IConstEnum* part)
{
    if (m_parts.IsLocked()) {
        throw CInvalidObjectStateError(
            Localize("vemo.CConstMultiEnum.addLocked",
                     "No more sub enums can be added to a multi enum after one of its IConstEnum methods has been "
                     "called."),
            this, nullptr);
    }
    return m_parts.Add(part);
}

bool CConstMultiEnum::HasNext()
{
    return m_parts.HasNext();
}

int CConstMultiEnum::GetCount()
{
    return m_parts.GetCount();
}

PC<IBase> CConstMultiEnum::Next()
{
    IConstEnum* current = m_parts.Advance();
    if (current == nullptr)
        throw CEndOfEnumError(this, nullptr);
    return current->Next();
}

void CConstMultiEnum::Reset()
{
    m_parts.Reset();
}

} // namespace vemo
