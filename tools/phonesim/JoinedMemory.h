#pragma once
// A selectable memory of positions from 1: one memory, or (for "MT" on a Sagem) the SIM
// followed by the phone memory as one run of positions, as GSM 07.07 describes the
// combined memory. Items is the memory's map of position -> item.

#include <QMap>

#include <utility>

namespace phonesim {

template <typename Memory, typename Item, QMap<int, Item> Memory::*Items> class JoinedMemory
{
public:
    JoinedMemory(Memory *only) : m_first(only) {}
    JoinedMemory(Memory *sim, Memory *phone) : m_first(sim), m_second(phone) {}

    int size() const { return m_first->size + (m_second ? m_second->size : 0); }
    int used() const { return int((m_first->*Items).size() + (m_second ? (m_second->*Items).size() : 0)); }

    Item *find(int position) const
    {
        const auto [memory, local] = part(position);
        const auto it = (memory->*Items).find(local);
        return it == (memory->*Items).end() ? nullptr : &*it;
    }
    void put(int position, const Item &item) const
    {
        const auto [memory, local] = part(position);
        (memory->*Items).insert(local, item);
    }
    void remove(int position) const
    {
        const auto [memory, local] = part(position);
        (memory->*Items).remove(local);
    }
    // The lowest free position; 0 when every position is taken.
    int firstFree() const
    {
        for (int i = 1; i <= size(); ++i)
            if (!find(i))
                return i;
        return 0;
    }

protected:
    // The memory that holds the position, and the position within it.
    std::pair<Memory *, int> part(int position) const
    {
        if (m_second && position > m_first->size)
            return {m_second, position - m_first->size};
        return {m_first, position};
    }

    Memory *m_first;
    Memory *m_second = nullptr;
};

} // namespace phonesim
