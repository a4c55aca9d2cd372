// A drawing opened and locked for the lifetime of a scope: for tools,
// tests and benchmarks that work on a drawing of their own.
#pragma once

#include "main/drawlib/store/drawing_store.h"

class ScopedDrawing {
public:
    ScopedDrawing() : handle_(ymor_open()), record_(ymor_lock(handle_)) {}
    ~ScopedDrawing()
    {
        if (!handle_) return;
        ymor_unlock(handle_);
        ymor_close(handle_);
    }
    ScopedDrawing(const ScopedDrawing&) = delete;
    ScopedDrawing& operator=(const ScopedDrawing&) = delete;

    ZumenRecord* get() const { return record_; }
    ZumenRecord* operator->() const { return record_; }
    ZumenHandle handle() const { return handle_; }

private:
    ZumenHandle handle_;
    ZumenRecord* record_;
};
