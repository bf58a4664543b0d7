// A node's actions or timers in the order started, with removal in constant time.
//
// Engine thread only. A removed entry leaves an empty slot that is closed up once half the
// slots are empty, so removing many entries of one node, one by one or all at once, costs
// linear time, and so do look-ups of the first entries while the oldest are removed first.
// Each entry knows its slot (a member `slot_` that this list alone writes).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T> class SlotList {
public:
    void add(T* entry) {
        entry->slot_ = entries_.size();
        entries_.push_back(entry);
    }

    // The entry must be in the list.
    void remove(T* entry) {
        entries_[entry->slot_] = nullptr;
        ++emptySlots_;
        while (first_ < entries_.size() && !entries_[first_]) ++first_;
        if (emptySlots_ * 2 > entries_.size()) closeEmptySlots();
    }

    // Removes every entry for which `pred` answers true, in one pass, in order. `pred` must not
    // change the list.
    template <class Pred> void removeIf(Pred pred) {
        for (T*& entry : entries_)
            if (entry && pred(entry)) {
                entry = nullptr;
                ++emptySlots_;
            }
        while (first_ < entries_.size() && !entries_[first_]) ++first_;
        if (emptySlots_ * 2 > entries_.size()) closeEmptySlots();
    }

    // Calls fn on each entry present when the call began, in order; fn may add entries (they
    // are not visited) but must not remove any.
    template <class Fn> void forEach(Fn fn) const {
        const std::size_t count = entries_.size();
        for (std::size_t i = first_; i < count && i < entries_.size(); ++i)
            if (T* entry = entries_[i]) fn(entry);
    }

    // The first entry for which `pred` answers true, or null.
    template <class Pred> T* find(Pred pred) const {
        for (std::size_t i = first_; i < entries_.size(); ++i)
            if (T* entry = entries_[i]; entry && pred(entry)) return entry;
        return nullptr;
    }

    bool contains(const T* entry) const {
        return find([entry](const T* e) { return e == entry; }) != nullptr;
    }

    std::size_t size() const { return entries_.size() - emptySlots_; }
    bool empty() const { return size() == 0; }

private:
    void closeEmptySlots() {
        std::size_t kept = 0;
        for (T* entry : entries_) {
            if (!entry) continue;
            entry->slot_ = kept;
            entries_[kept++] = entry;
        }
        entries_.resize(kept);
        emptySlots_ = 0;
        first_ = 0;
    }

    std::vector<T*> entries_;
    std::size_t emptySlots_ = 0;
    std::size_t first_ = 0; // no entry lies before this slot
};

} // namespace engine
