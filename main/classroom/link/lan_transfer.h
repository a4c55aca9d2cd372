// The TCP exchange of a block between the editing copy (the sender) and
// the fetching copy (the receiver), as steps over a byte stream:
//
//   sender: path          receiver: "Iget"
//   sender: block         receiver: "Iget"
//   sender: size ("%d")   receiver: "Iget"
//   sender: the packed bytes in chunks of 1024, each answered "Iget,%d"
//   sender: "c_end"
//
// Texts go without a terminating zero.  The receiver takes the announced
// size only when it is a decimal number from 1 to the largest block, reads at most the bytes still
// due, counts the data by the size and reads "c_end" only after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class LanStream {
public:
    virtual ~LanStream() = default;
    // Up to `size` bytes: their number, 0 when the peer closed, negative
    // on an error or when the time ran out.
    virtual long receive(char* data, size_t size, int timeout_ms) = 0;
    virtual bool send(const char* data, size_t size) = 0;
};

constexpr int kLanStepMs = 5000;       // each step of the exchange waits this long
constexpr size_t kLanChunk = 1024;

struct LanReceived {
    std::string file;
    std::string block;
    long long size = 0;    // announced (0 when refused)
    std::string data;      // the bytes received
    std::string error;     // CP932, empty when none
};

// The receiver's steps; 0 when the whole block arrived, 1 when not (the
// error text says why).
int lan_receive_block(LanStream& stream, uint64_t largest, LanReceived& out, int step_ms = kLanStepMs);

// The sender's steps; the texts of failed waits go to `messages` (CP932,
// one per line as the sender shows them).
void lan_send_block_stream(LanStream& stream, const std::string& file, const std::string& block,
                           const std::string& data, std::string& messages, int step_ms = kLanStepMs);
