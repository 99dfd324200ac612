// Enumerations that chain several enumerations into one. A concatenation is
// filled first and read afterwards: once any of its enumeration operations
// has been called, adding another part raises CInvalidObjectStateError.
#pragma once

#include "foundation/collections/ArrayInterfaces.h"
#include "foundation/collections/Enum.h"
#include "foundation/core/Object.h"

namespace vemo {

// The parts and the reading position of a concatenation of Part
// enumerations (IEnum or IConstEnum). Parts are read in the order they were
// added, each to its end; empty parts are skipped.
template <class Part>
class TEnumConcatenation
{
public:
    TEnumConcatenation();

    bool IsLocked() const { return m_locked; }
    // Appends the part and adds its count to the total (-1 for good once a
    // part cannot tell its count); returns the part's count.
    int Add(Part* part);
    // Locks; true when a part has an element left.
    bool HasNext();
    // Locks; the sum of the parts' counts as they were added, or -1.
    int GetCount();
    // Locks; the part that delivers the next element, or null when every part is used up.
    Part* Advance();
    // Locks; back to the first part, and every part back to its first element.
    void Reset();

private:
    P<IArray> m_parts;
    P<Part> m_current;
    int m_partIndex;
    int m_count;
    bool m_locked;
};

class CMultiEnum : public CObject, public virtual IEnum
{
public:
    static P<CMultiEnum> Create();

    // Appends a part and returns its count; raises CInvalidObjectStateError
    // once the enumeration has been read (the part is then not added).
    int Add(IEnum* part);

    bool HasNext() override;
    int GetCount() override;
    PC<IBase> Next() override;
    // Back to the first element of the first part: the parts are reset too.
    void Reset() override;
    P<IBase> NextModifiable() override;

protected:
    CMultiEnum() {}

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);

private:
    TEnumConcatenation<IEnum> m_parts;
};

class CConstMultiEnum : public CObject, public virtual IConstEnum
{
public:
    static P<CConstMultiEnum> Create();

    // Appends a part and returns its count; raises CInvalidObjectStateError
    // once the enumeration has been read (the part is then not added).
    int Add(IConstEnum* part);

    bool HasNext() override;
    int GetCount() override;
    PC<IBase> Next() override;
    // Back to the first element of the first part: the parts are reset too.
    void Reset() override;

protected:
    CConstMultiEnum() {}

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);

private:
    TEnumConcatenation<IConstEnum> m_parts;
};

} // namespace vemo
