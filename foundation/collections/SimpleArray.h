// The growable array of smart pointers under the library's collections, and
// the same array that also lets go of the references in its spare slots.
#pragma once

#include "foundation/core/Object.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace vemo {

class CSimpleArrayTemplateBase : public CObject
{
};

class CCleaningSimpleArrayTemplateBase : public CObject
{
};

// E is a smart pointer (P, PC or PFrail). A new slot holds null. Indexes are
// not checked: callers keep them below the count (or the capacity).
template <class E>
class TSimpleArray : public CSimpleArrayTemplateBase
{
public:
    static constexpr int kDefaultStep = 10;

    // The array grows by step slots (10 when step is not above 0).
    explicit TSimpleArray(int step = kDefaultStep) : m_capacity(0), m_count(0), m_step(step > 0 ? step : kDefaultStep)
    {
    }
    ~TSimpleArray() override
    {
        m_count = 0;
        if (m_capacity > 0)
            SetCapacity(0);
    }
    TSimpleArray(const TSimpleArray&) = delete;
    TSimpleArray& operator=(const TSimpleArray&) = delete;

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    int GetStep() const { return m_step; }
    E& operator[](int index) { return m_items[static_cast<size_t>(index)]; }
    const E& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    // The slots from 0 to count - 1 are in use; count must not exceed the capacity.
    void SetCount(int count) { m_count = count; }

    // Exactly capacity slots: the elements beyond it are released and the
    // count drops to it; every slot of the old block is released.
    void SetCapacity(int capacity)
    {
        if (capacity == m_capacity)
            return;
        const int kept = std::max(0, std::min(m_count, capacity));
        std::unique_ptr<E[]> items;
        if (capacity > 0) {
            items = std::make_unique<E[]>(static_cast<size_t>(capacity));
            for (int i = 0; i < kept; ++i)
                items[static_cast<size_t>(i)] = m_items[static_cast<size_t>(i)];
        }
        std::swap(items, m_items);
        m_capacity = std::max(0, capacity);
        m_count = kept;
    }

    // Appends the element, growing by the step when full.
    void Add(const E& element)
    {
        if (m_capacity < m_count + 1)
            SetCapacity(std::max(m_capacity + m_step, m_count + 1));
        m_items[static_cast<size_t>(m_count)] = element;
        ++m_count;
    }

    // Copies the count elements from index from to the slots from index to,
    // overlapping ranges included; grows to hold them; keeps the count.
    void Move(int to, int from, int count)
    {
        if (m_capacity < to + count)
            SetCapacity(std::max(m_capacity + m_step, to + count));
        if (to >= from) {
            for (int i = count - 1; i >= 0; --i)
                m_items[static_cast<size_t>(to + i)] = m_items[static_cast<size_t>(from + i)];
        } else {
            for (int i = 0; i < count; ++i)
                m_items[static_cast<size_t>(to + i)] = m_items[static_cast<size_t>(from + i)];
        }
    }

    // Removes the first element that is the object (by identity); false when
    // there is none. The slot at the new count still holds the element now
    // last until the cleaning array lets it go.
    template <class T>
    bool Remove(T* object)
    {
        for (int index = 0; index < m_count; ++index) {
            if (m_items[static_cast<size_t>(index)].Get() == object) {
                Move(index, index + 1, m_count - index - 1);
                --m_count;
                return true;
            }
        }
        return false;
    }

private:
    std::unique_ptr<E[]> m_items;
    int m_capacity;
    int m_count;
    int m_step;
};

template <class E>
class TCleaningSimpleArray : public CCleaningSimpleArrayTemplateBase
{
public:
    explicit TCleaningSimpleArray(int step = TSimpleArray<E>::kDefaultStep) : m_array(step) {}

    TSimpleArray<E>& GetArray() { return m_array; }
    const TSimpleArray<E>& GetArray() const { return m_array; }

    // Sets up to count slots after the last element back to null, releasing
    // what they held. Called after every removal.
    void ReleaseSpare(int count)
    {
        const int spare = std::min(count, m_array.GetCapacity() - m_array.GetCount());
        for (int i = 0; i < spare; ++i)
            m_array[m_array.GetCount() + i] = E();
    }

private:
    TSimpleArray<E> m_array;
};

} // namespace vemo
