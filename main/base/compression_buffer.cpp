#include "main/base/compression_buffer.h"

#include <cmath>
#include <limits>

#include "platform/storage/zlib_codec.h"

namespace {

constexpr int kStartCapacity = 1'000'000;
constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();

}  // namespace

CZipe::CZipe() : capacity_(kStartCapacity), length_(0), buffer_(kStartCapacity) {}

CZipe::~CZipe() = default;

bool CZipe::grow(int64_t capacity)
{
    if (capacity > kMaxCapacity) return false;
    capacity_ = static_cast<int>(capacity);
    if (buffer_.size() < static_cast<size_t>(capacity_)) buffer_.resize(capacity_);
    return true;
}

int CZipe::compress(const void* source, int source_length, int level)
{
    if (source_length < 0) return platform::ZLIB_MEM_ERROR;
    const double wanted = 1.1 * source_length;
    if (wanted > capacity_ && !grow(static_cast<int64_t>(std::trunc(wanted))))
        return platform::ZLIB_MEM_ERROR;
    const auto* in = static_cast<const unsigned char*>(source);
    unsigned long size = static_cast<unsigned long>(capacity_);
    int result = platform::zlib_compress(buffer_.data(), &size, in, source_length, level);
    if (result == platform::ZLIB_BUF_ERROR) {
        // One more try with a tenth more room.
        if (!grow(static_cast<int64_t>(std::trunc(capacity_ * 1.1)))) return platform::ZLIB_MEM_ERROR;
        size = static_cast<unsigned long>(capacity_);
        result = platform::zlib_compress(buffer_.data(), &size, in, source_length, level);
    }
    length_ = static_cast<int>(size);
    return result;
}

int CZipe::uncompress(const void* source, int source_length)
{
    if (source_length < 0) return platform::ZLIB_MEM_ERROR;
    const int64_t wanted = 10 * static_cast<int64_t>(source_length);
    if (capacity_ < wanted && !grow(wanted)) return platform::ZLIB_MEM_ERROR;
    const auto* in = static_cast<const unsigned char*>(source);
    for (;;) {
        unsigned long size = static_cast<unsigned long>(capacity_);
        const int result = platform::zlib_uncompress(buffer_.data(), &size, in, source_length);
        if (result != platform::ZLIB_BUF_ERROR) {
            length_ = static_cast<int>(size);
            return result;
        }
        // Doubling stops at 2 GB: data that expands further is refused
        // instead of overflowing the capacity.
        if (!grow(2 * static_cast<int64_t>(capacity_))) {
            length_ = 0;
            return platform::ZLIB_MEM_ERROR;
        }
    }
}
