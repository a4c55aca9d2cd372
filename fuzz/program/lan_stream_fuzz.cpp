// The receiver of a block over any byte stream: the input is cut into
// chunks (a length byte before each), the receiver reads at most what is
// due and never keeps more than the announced size.
#include <cstdint>
#include <deque>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/classroom/link/lan_transfer.h"

namespace {

class FuzzLanStream : public LanStream {
public:
    long receive(char* data, size_t size, int) override
    {
        if (chunks.empty()) return closed ? 0 : -1;
        std::string& c = chunks.front();
        const size_t n = c.size() < size ? c.size() : size;
        c.copy(data, n);
        c.erase(0, n);
        if (c.empty()) chunks.pop_front();
        return static_cast<long>(n);
    }
    bool send(const char*, size_t) override { return true; }
    std::deque<std::string> chunks;
    bool closed = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzLanStream s;
    size_t at = 0;
    if (size > 0) s.closed = (data[at++] & 1) != 0;
    while (at < size) {
        const size_t n = data[at++] * 8 + 1;
        s.chunks.emplace_back(reinterpret_cast<const char*>(data + at), n < size - at ? n : size - at);
        at += n;
    }
    LanReceived r;
    const int result = lan_receive_block(s, 1 << 20, r, 0);
    FUZZ_CHECK(r.size >= 0 && r.size <= (1 << 20));
    FUZZ_CHECK(static_cast<long long>(r.data.size()) <= r.size);
    if (result == 0) FUZZ_CHECK(static_cast<long long>(r.data.size()) == r.size && r.error.empty());
    else FUZZ_CHECK(!r.error.empty());
    return 0;
}
