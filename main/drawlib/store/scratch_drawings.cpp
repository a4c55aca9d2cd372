/*
 * Recycles drawings per thread: a lease takes one, holds it locked for its scope and returns it
 * unlocked, and the reset waits until the drawing is next taken.
 */
#include "main/drawlib/store/scratch_drawings.h"

#include <vector>

namespace {

// Drawings given back on this thread, and the untouched drawing they are
// reset from.  All are closed when the thread ends.
class Spares {
public:
    Spares() = default;
    Spares(const Spares&) = delete;
    Spares& operator=(const Spares&) = delete;
    ~Spares()
    {
        for (ZumenHandle h : spare_) ymor_close(h);
        if (pristine_handle_) {
            ymor_unlock(pristine_handle_);
            ymor_close(pristine_handle_);
        }
    }

    // Spares are stored only once the pristine drawing exists, so pristine_ is not null whenever
    // the loop runs. A spare that cannot be locked or reset is closed and the next one tried.
    ZumenHandle take()
    {
        while (!spare_.empty()) {
            ZumenHandle h = spare_.back();
            spare_.pop_back();
            ZumenRecord* w = ymor_lock(h);
            const bool reset = w != nullptr && xtov_reopen(w, pristine_);
            if (w) ymor_unlock(h);
            if (reset) return h;
            ymor_close(h);
        }
        return ymor_open();
    }

    // The drawing must already be unlocked, since take() locks it anew. It is closed if four are
    // kept already or no pristine drawing can be had.
    void give(ZumenHandle h)
    {
        if (!h) return;
        if (spare_.size() >= kKept || !ensure_pristine()) {
            ymor_close(h);
            return;
        }
        spare_.push_back(h);
    }

private:
    static constexpr size_t kKept = 4;

    // The pristine drawing stays locked until the thread ends. Handle and record are either both
    // set or both null, so the destructor need only test the handle.
    bool ensure_pristine()
    {
        if (pristine_) return true;
        pristine_handle_ = ymor_open();
        pristine_ = ymor_lock(pristine_handle_);
        if (!pristine_ && pristine_handle_) {
            ymor_close(pristine_handle_);
            pristine_handle_ = nullptr;
        }
        return pristine_ != nullptr;
    }

    ZumenHandle pristine_handle_ = nullptr;
    ZumenRecord* pristine_ = nullptr;
    std::vector<ZumenHandle> spare_;
};

Spares& spares()
{
    thread_local Spares s;
    return s;
}

}  // namespace

ZumenHandle scratch_drawing_take() { return spares().take(); }

void scratch_drawing_give(ZumenHandle h) { spares().give(h); }

ScratchDrawingLease::ScratchDrawingLease()
    : handle_(scratch_drawing_take()), record_(ymor_lock(handle_))
{
}

ScratchDrawingLease::~ScratchDrawingLease()
{
    if (!handle_) return;
    if (record_) ymor_unlock(handle_);
    scratch_drawing_give(handle_);
}
