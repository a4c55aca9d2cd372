// Memory of the engine's record arrays, tables and buffers.  Allocation
// failure never throws: every allocator answers null (or false) and the
// caller reports "memory is short" with its data unchanged.
//
// Tests can make the n-th allocation from now fail, so that every such path
// is exercised (see engine_memory_test_support.h).
#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// A zero-filled block; null when memory is short.
void* AllocZeroed(std::size_t bytes);
// Resizes a block made here; the bytes beyond old_bytes are zero.  Null when
// memory is short, and then the old block is untouched.  A null p allocates.
void* ReallocZeroed(void* p, std::size_t old_bytes, std::size_t new_bytes);
void FreeBlock(void* p);
// Counts one allocation against the test hook: false when it is to fail.
// Allocators that do not go through AllocZeroed (arrays of objects) ask it
// before they allocate.
bool AllocationAllowed();

// Test hook: the n-th allocation from now fails (1 = the next one); with
// every_later set that one and all after it fail.  0 switches the hook off.
void FailAllocation(long nth, bool every_later = false);
// Allocations counted since the hook was last set (or since start).
long AllocationsCounted();

// An owned zero-filled byte block: the header buffer, table copies, stacks.
class ByteBlock {
public:
    ByteBlock() = default;
    ByteBlock(const ByteBlock&) = delete;
    ByteBlock& operator=(const ByteBlock&) = delete;
    ByteBlock(ByteBlock&& o) noexcept : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)) {}
    ByteBlock& operator=(ByteBlock&& o) noexcept
    {
        if (this != &o) {
            Free();
            data_ = std::exchange(o.data_, nullptr);
            size_ = std::exchange(o.size_, 0);
        }
        return *this;
    }
    ~ByteBlock() { Free(); }

    // A fresh zero-filled block (the old one is freed first); false when
    // memory is short, the block then empty.
    bool Allocate(std::size_t bytes);
    // Keeps the contents up to the smaller size, new bytes zero; false when
    // memory is short, the block then unchanged.
    bool Resize(std::size_t bytes);
    void Free();

    unsigned char* data() { return static_cast<unsigned char*>(data_); }
    const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }
    std::size_t size() const { return size_; }
    bool empty() const { return data_ == nullptr; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
