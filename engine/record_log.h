// The list a recording service (audio, vibration, ads) keeps of the calls made to it: the latest
// kKept of them, the oldest dropped and counted beyond that, so a long run stays bounded.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

// Whoever owns the log guards it: the engine's thread alone, or a lock.
template <class T> class RecordLog {
public:
    static constexpr std::size_t kKept = 4096;
    using const_iterator = typename std::deque<T>::const_iterator;
    using const_reverse_iterator = typename std::deque<T>::const_reverse_iterator;

    // Answers the entry as kept.
    T& push(T entry) {
        if (entries_.size() == kKept) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
        return entries_.back();
    }
    void clear() {
        entries_.clear();
        dropped_ = 0;
    }

    // In the order made, oldest kept first.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_reverse_iterator rbegin() const { return entries_.rbegin(); }
    const_reverse_iterator rend() const { return entries_.rend(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const T& operator[](std::size_t i) const { return entries_[i]; }
    const T& at(std::size_t i) const { return entries_.at(i); }
    const T& front() const { return entries_.front(); }
    const T& back() const { return entries_.back(); }
    // How many of the oldest entries were dropped since the last clear.
    std::size_t dropped() const { return dropped_; }

private:
    std::deque<T> entries_;
    std::size_t dropped_ = 0;
};

} // namespace engine
