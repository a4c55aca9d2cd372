/*
 * Lays a Gyw file out by position: word k of slot n belongs at byte GYW_HEADER_BYTES + (k * slots
 * + n) * 4, so the seven buffers may empty at different times. The constructor writes the header,
 * put() takes slots - 1 slots, and finish() adds the end slot and empties the buffers. A failed
 * write or a wrong slot count clears ok_ for good, and no file write follows.
 */
#include "jwbridge/entries/gyw_file_sink.h"

#include "main/files/format/codec/drawing_image.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/files/format/codec/slot_words.h"

namespace {

constexpr std::size_t kGywSinkBufferWords = 16384;

}  // namespace

GywFileSink::GywFileSink(platform::ReplacingFile& file, const double* header, std::size_t slots)
    : file_(file), slots_(slots)
{
    uint8_t block[GYW_HEADER_BYTES];
    le_doubles_to_bytes(header, 512, block);
    ok_ = file_.write_at(0, block, sizeof block);
    for (auto& b : buffer_) b.reserve(kGywSinkBufferWords * 4);
}

void GywFileSink::flush(int k)
{
    std::vector<uint8_t>& b = buffer_[k];
    if (b.empty()) return;
    // Widened before multiplying, so the offset is worked out in 64 bits. With 3 slots, array 2
    // begins (2 * 3 + 0) * 4 = 24 bytes after the header.
    const std::uint64_t at = GYW_HEADER_BYTES + (static_cast<std::uint64_t>(k) * slots_ + flushed_[k]) * 4;
    if (ok_ && !file_.write_at(at, b.data(), b.size())) ok_ = false;
    flushed_[k] += b.size() / 4;
    b.clear();
}

void GywFileSink::append(const int32_t words[7])
{
    ++next_;
    for (int k = 0; k < 7; ++k) {
        std::vector<uint8_t>& b = buffer_[k];
        const std::size_t n = b.size();
        b.resize(n + 4);
        le_put_u32(b.data() + n, static_cast<uint32_t>(words[k]));
        if (b.size() >= kGywSinkBufferWords * 4) flush(k);
    }
}

void GywFileSink::put(const int32_t words[7])
{
    // A slot beyond the plan would land in the next array.
    if (next_ + 1 >= slots_) {
        ok_ = false;
        return;
    }
    append(words);
}

bool GywFileSink::finish()
{
    if (next_ + 1 != slots_) ok_ = false;
    const int32_t end[7] = {SLOT_END, 0, 0, 0, 0, 0, 0};
    if (ok_) append(end);
    for (int k = 0; k < 7; ++k) flush(k);
    return ok_;
}
