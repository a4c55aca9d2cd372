// Values by handle in one open-addressing table of two flat arrays (no node
// per entry): the objects of a kit database by handle, the records a DWG
// reader holds.  A value equal to V{} stands for none and is never kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <class V>
class KitHandleMap {
public:
    // Room for n handles without growing.
    void reserve(size_t n)
    {
        if (room_for(n) > keys_.size()) rehash(room_for(n));
    }
    // The handle takes the value unless it has one already (false then).
    bool insert(uint64_t handle, V value)
    {
        if ((count_ + 1) * 10 > keys_.size() * 7) rehash(room_for(count_ + 1));
        for (size_t s = slot_of(handle);; s = (s + 1) & mask_) {
            if (values_[s] == V{}) {
                keys_[s] = handle;
                values_[s] = value;
                ++count_;
                return true;
            }
            if (keys_[s] == handle) return false;
        }
    }
    // The handle's value, or V{}.
    V find(uint64_t handle) const
    {
        if (count_ == 0) return V{};
        for (size_t s = slot_of(handle);; s = (s + 1) & mask_) {
            if (values_[s] == V{}) return V{};
            if (keys_[s] == handle) return values_[s];
        }
    }
    bool contains(uint64_t handle) const { return find(handle) != V{}; }
    size_t size() const { return count_; }

private:
    // At most seven tenths of the slots full.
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
    void rehash(size_t room)
    {
        std::vector<uint64_t> keys(room, 0);
        std::vector<V> values(room, V{});
        const size_t mask = room - 1;
        for (size_t k = 0; k < keys_.size(); ++k) {
            if (values_[k] == V{}) continue;
            size_t s = static_cast<size_t>((keys_[k] * 0x9E3779B97F4A7C15ull) >> 32) & mask;
            while (values[s] != V{}) s = (s + 1) & mask;
            keys[s] = keys_[k];
            values[s] = values_[k];
        }
        keys_.swap(keys);
        values_.swap(values);
        mask_ = mask;
    }

    std::vector<uint64_t> keys_;
    std::vector<V> values_;
    size_t mask_ = 0;
    size_t count_ = 0;
};
