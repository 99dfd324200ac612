// Enumerations that chain several enumerations into one. A concatenation is
// filled first and read afterwards: once any of its enumeration operations
// has been called, adding another part raises CInvalidObjectStateError.
#pragma once

#include "foundation/collections/ArrayInterfaces.h"
#include "foundation/collections/Enum.h"
#include "foundation/core/Object.h"

#include <type_traits>

namespace vemo {

// A concatenation of Part enumerations (IEnum or IConstEnum), itself a Part.
// Parts are read in the order they were added, each to its end; empty parts
// are skipped. It holds every part until it is destroyed.
template <class Part>
class TMultiEnum : public CObject, public virtual Part
{
public:
    // Appends the part and returns its count; the total becomes -1 for good
    // once a part cannot tell its count. Raises CInvalidObjectStateError once
    // the enumeration has been read (the part is then not added).
    int Add(Part* part);

    bool HasNext() override;
    // The sum of the parts' counts as they were when added, or -1.
    int GetCount() override;
    PC<IBase> Next() override;
    // Back to the first element of the first part: the parts are reset too.
    void Reset() override;

protected:
    // lockedKey and lockedText name the text of the error that Add raises
    // after reading; both must outlive the enumeration.
    TMultiEnum(const char* lockedKey, const char* lockedText);

    using Element = std::conditional_t<std::is_same<Part, IEnum>::value, P<IBase>, PC<IBase>>;

    // The next element of the current part, modifiable when Part allows it.
    Element NextElement();

private:
    // Locks; the part that delivers the next element, or null when every
    // part is used up.
    Part* Advance();

    const char* m_lockedKey;
    const char* m_lockedText;
    P<IArray> m_parts;
    P<Part> m_current;
    int m_partIndex;
    int m_count;
    bool m_locked;
};

class CMultiEnum : public TMultiEnum<IEnum>
{
public:
    static P<CMultiEnum> Create();

    P<IBase> NextModifiable() override;

protected:
    CMultiEnum();

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);
};

class CConstMultiEnum : public TMultiEnum<IConstEnum>
{
public:
    static P<CConstMultiEnum> Create();

protected:
    CConstMultiEnum();

    template <class T, class... Args>
    friend P<T> NewObject(Args&&... args);
};

} // namespace vemo
