// Values by handle (the objects of a kit database, the records a DWG
// reader holds) without a node per entry.  Files number their objects from
// 1 up with few gaps, so a handle up to a few times the count of handles
// kept is its own place in a flat array, read in the order the file gives
// them; any other (far apart, as a damaged or odd file gives) goes into an
// open-addressing table of (handle, value) slots.  A value equal to V{}
// stands for none and is never kept.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class V>
class KitHandleMap {
public:
    // Room for n handles without growing.
    void reserve(size_t n)
    {
        if (n > expected_) expected_ = n;
    }
    // The handle takes the value unless it has one already (false then).
    bool insert(uint64_t handle, V value)
    {
        if (handle < direct_.size() || handle < direct_limit()) {
            if (handle >= direct_.size()) grow_direct(handle);
            V& slot = direct_[static_cast<size_t>(handle)];
            if (slot != V{} || (far_count_ && far_find(handle) != V{})) return false;
            slot = value;
            ++count_;
            return true;
        }
        if (!far_insert(handle, value)) return false;
        ++count_;
        return true;
    }
    // The handle's value, or V{}.
    V find(uint64_t handle) const
    {
        if (handle < direct_.size()) {
            const V v = direct_[static_cast<size_t>(handle)];
            if (v != V{} || far_count_ == 0) return v;
        }
        return far_count_ ? far_find(handle) : V{};
    }
    bool contains(uint64_t handle) const { return find(handle) != V{}; }
    size_t size() const { return count_; }

private:
    // The flat array holds handles below four times the handles kept or
    // expected (and a few thousand more): never more than a few words a
    // handle kept.
    uint64_t direct_limit() const { return 4 * static_cast<uint64_t>(std::max(count_ + 1, expected_)) + 4096; }
    void grow_direct(uint64_t handle)
    {
        const uint64_t want = std::max<uint64_t>(handle + 1, 2 * static_cast<uint64_t>(direct_.size()));
        direct_.resize(static_cast<size_t>(std::min(want, std::max(handle + 1, direct_limit()))), V{});
    }

    // At most seven tenths of the far slots full.
    static size_t room_for(size_t n)
    {
        size_t room = 16;
        while (room * 7 < n * 10) room *= 2;
        return room;
    }
    size_t slot_of(uint64_t handle) const
    {
        return static_cast<size_t>((handle * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    V far_find(uint64_t handle) const
    {
        for (size_t s = slot_of(handle);; s = (s + 1) & mask_) {
            if (far_[s].second == V{}) return V{};
            if (far_[s].first == handle) return far_[s].second;
        }
    }
    bool far_insert(uint64_t handle, V value)
    {
        if ((far_count_ + 1) * 10 > far_.size() * 7) rehash(room_for(far_count_ + 1));
        for (size_t s = slot_of(handle);; s = (s + 1) & mask_) {
            if (far_[s].second == V{}) {
                far_[s] = {handle, value};
                ++far_count_;
                return true;
            }
            if (far_[s].first == handle) return false;
        }
    }
    void rehash(size_t room)
    {
        std::vector<std::pair<uint64_t, V>> slots(room, std::pair<uint64_t, V>(0, V{}));
        const size_t mask = room - 1;
        for (const auto& [h, v] : far_) {
            if (v == V{}) continue;
            size_t s = static_cast<size_t>((h * 0x9E3779B97F4A7C15ull) >> 32) & mask;
            while (slots[s].second != V{}) s = (s + 1) & mask;
            slots[s] = {h, v};
        }
        far_.swap(slots);
        mask_ = mask;
    }

    std::vector<V> direct_;
    std::vector<std::pair<uint64_t, V>> far_;
    size_t mask_ = 0;
    size_t far_count_ = 0;
    size_t count_ = 0;
    size_t expected_ = 0;
};
