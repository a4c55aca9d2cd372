// CZipe: a growable output buffer around zlib's one-shot compress and
// uncompress; the PDF writer makes its Flate streams with it.  The buffer
// starts at 1,000,000 bytes, grows as the data needs and never shrinks; the
// output of the last operation is its first length() bytes.
#pragma once

#include <cstdint>
#include <vector>

class CZipe {
public:
    CZipe();
    virtual ~CZipe();
    CZipe(const CZipe&) = delete;
    CZipe& operator=(const CZipe&) = delete;

    // zlib's result code (0 success; -5 only when the retry did not fit
    // either).  A negative length, or a buffer that would pass 2 GB, gives
    // -4 (out of memory) without running zlib.
    // level: zlib's 0..9, -1 its default.
    int compress(const void* source, int source_length, int level = -1);
    int uncompress(const void* source, int source_length);

    int capacity() const { return capacity_; }
    int length() const { return length_; }
    const uint8_t* data() const { return buffer_.data(); }

private:
    bool grow(int64_t capacity);

    int capacity_;
    int length_;
    std::vector<uint8_t> buffer_;
};
