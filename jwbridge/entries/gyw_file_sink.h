// A Gyw file written slot by slot: the header block first, then each slot's
// seven words at their places in the seven arrays, through one buffer per
// array, so that a conversion never holds the arrays whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jwbridge/convert/jwc_to_gyw.h"
#include "platform/storage/stream_files.h"

class GywFileSink : public JwcGywSlotSink {
public:
    // slots counts the end slot, which finish() writes.
    GywFileSink(platform::ReplacingFile& file, const double* header, std::size_t slots);
    void put(const int32_t words[7]) override;
    // Writes the end slot and what the buffers hold; false when a write
    // failed (the file's error() says why) or the slots did not come out
    // as planned.
    bool finish();

private:
    void append(const int32_t words[7]);
    void flush(int k);

    platform::ReplacingFile& file_;
    std::size_t slots_;
    std::size_t next_ = 0;
    std::size_t flushed_[7] = {};
    std::vector<uint8_t> buffer_[7];
    bool ok_ = true;
};
