// The places of the records a DWG reader holds, by handle: one open-
// addressing table of two flat arrays (no node per record), filled once
// after the records are read and asked many times while the kit objects
// are made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DwgKitHandleSlots {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Room for n handles (the table keeps at most half its slots full).
    void reset(size_t n)
    {
        size_t room = 16;
        while (room < 2 * n) room *= 2;
        keys_.assign(room, 0);
        places_.assign(room, 0);
        mask_ = room - 1;
    }
    // The handle's place; the first place given for a handle stands.
    void insert(uint64_t handle, uint32_t place)
    {
        for (size_t s = slot_of(handle);; s = (s + 1) & mask_) {
            if (places_[s] == 0) {
                keys_[s] = handle;
                places_[s] = place + 1;
                return;
            }
            if (keys_[s] == handle) return;
        }
    }
    // The handle's place, or kNone.
    uint32_t find(uint64_t handle) const
    {
        if (places_.empty()) return kNone;
        for (size_t s = slot_of(handle);; s = (s + 1) & mask_) {
            if (places_[s] == 0) return kNone;
            if (keys_[s] == handle) return places_[s] - 1;
        }
    }

private:
    size_t slot_of(uint64_t handle) const
    {
        return static_cast<size_t>((handle * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }

    std::vector<uint64_t> keys_;
    std::vector<uint32_t> places_;  // place + 1; 0 for a free slot
    size_t mask_ = 0;
};
