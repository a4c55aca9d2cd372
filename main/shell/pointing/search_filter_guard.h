// Every snap and pick sets the current drawing's search filter just before
// its search and must leave it at "every kind, shown layers, locked layers
// too" afterwards, whether it found something or not and whichever way it
// returns.  The guard does the resetting when it goes out of scope.
#pragma once

#include "main/drawlib/store/zumen_record.h"

class SearchFilterGuard {
public:
    explicit SearchFilterGuard(ZumenRecord* z) : z_(z) {}
    ~SearchFilterGuard() { reset(z_); }
    SearchFilterGuard(const SearchFilterGuard&) = delete;
    SearchFilterGuard& operator=(const SearchFilterGuard&) = delete;

    // Kind mask (bit k - 1 admits kind k; -1 every kind), primitives on
    // hidden layers, and skipping primitives on locked layers.
    void set(int kind_mask, int include_hidden, int skip_locked)
    {
        if (z_ == nullptr) return;
        z_->by_command = kind_mask;
        z_->by_ura_layer = include_hidden;
        z_->by_lock_layer = skip_locked;
    }
    void set_kind_mask(int kind_mask)
    {
        if (z_ != nullptr) z_->by_command = kind_mask;
    }

    static void reset(ZumenRecord* z)
    {
        if (z == nullptr) return;
        z->by_command = -1;
        z->by_ura_layer = 0;
        z->by_lock_layer = 0;
    }

private:
    ZumenRecord* z_;
};

// Kind masks of the snaps and picks.
enum : int {
    KIND_MASK_ALL = -1,
    KIND_MASK_LINES = 2,
    KIND_MASK_ARCS = 4,
    KIND_MASK_LINES_ARCS = 6,
    KIND_MASK_TEXTS = 0x30,
};
