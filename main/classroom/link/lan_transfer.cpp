/*
 * Runs both ends of the block exchange in lockstep: each text or chunk waits for an answer before
 * the next one goes out. The receiver first collects three texts, then counts data bytes up to the
 * announced size; the sender mirrors these steps. Failures become CP932 text, in out.error on one
 * side and appended to messages on the other.
 */
#include "main/classroom/link/lan_transfer.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/text/cp932.h"

namespace {

bool lan_transfer_size(const std::string& text, uint64_t largest, long long& size)
{
    // Twelve digits fit a long long, so stoll cannot throw; a sign or a blank is refused here too.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long long v = std::stoll(text);
    // The form of the block is checked when it is taken (lan_pack.h); here
    // only what the buffer may hold.
    if (v <= 0 || static_cast<uint64_t>(v) > largest) return false;
    size = v;
    return true;
}

}  // namespace

int lan_receive_block(LanStream& stream, uint64_t largest, LanReceived& out, int step_ms)
{
    out = LanReceived{};
    char chunk[kLanChunk + 128];
    const char* header_errors[3] = {"TCP recv filenエラーです", "TCP recv block_name エラーです",
                                    "TCP recv size エラーです"};
    std::string texts[3];
    for (int step = 0; step < 3; ++step) {
        // One read is taken as one whole text, as the texts carry no length. The sender's wait for
        // "Iget" keeps two of them from running together.
        const long n = stream.receive(chunk, kLanChunk, step_ms);
        if (n <= 0) {
            out.error = platform::utf8_to_cp932(header_errors[step]);
            return 1;
        }
        texts[step].assign(chunk, static_cast<size_t>(n));
        if (!stream.send("Iget", 4)) {
            out.error = platform::utf8_to_cp932(header_errors[step]);
            return 1;
        }
    }
    out.file = texts[0];
    out.block = texts[1];
    long long size = 0;
    if (!lan_transfer_size(texts[2], largest, size)) {
        out.error = platform::utf8_to_cp932("受け取るブロックの大きさが正しくありません。");
        return 1;
    }
    out.size = size;
    try {
        // Reserved before any data is read, so that a lack of memory ends the exchange with its
        // own error text.
        out.data.reserve(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        out.error = platform::utf8_to_cp932("メモリが足りないため、ブロックを受け取れません。");
        return 1;
    }
    while (static_cast<long long>(out.data.size()) < size) {
        // Asking only for what is due keeps the end mark out of the data: for 2500 bytes the last
        // full-sized read is followed by one of at most 452.
        const size_t due = static_cast<size_t>(size - static_cast<long long>(out.data.size()));
        const long n = stream.receive(chunk, due < kLanChunk ? due : kLanChunk, step_ms);
        if (n < 0) out.error = platform::utf8_to_cp932("TCP recv エラーです");
        if (n <= 0) break;
        out.data.append(chunk, static_cast<size_t>(n));
        char answer[32];
        // The answer gives the bytes of this read, not the total so far.
        const int length = std::snprintf(answer, sizeof answer, "Iget,%ld", n);
        if (!stream.send(answer, static_cast<size_t>(length))) break;
    }
    const long long got = static_cast<long long>(out.data.size());
    // Only the amount decides: a failed answer after the last bytes still counts as a whole block.
    if (got != size) {
        char text[128];
        std::snprintf(text, sizeof text, "取得量エラー end_sw= %d  rec= %lld / %lld ", 0, got, size);
        out.error = platform::utf8_to_cp932(text);
        return 1;
    }
    out.error.clear();
    // The end mark follows the data; a sender that closes without it has
    // still sent the whole block.
    stream.receive(chunk, 5, step_ms < 1000 ? step_ms : 1000);
    return 0;
}

void lan_send_block_stream(LanStream& stream, const std::string& file, const std::string& block,
                           const std::string& data, std::string& messages, int step_ms)
{
    char answer[1024];
    // Any answer of at least one byte passes a header step; its text is not compared.
    auto step = [&](const std::string& text, const char* error) {
        if (stream.send(text.data(), text.size()) && stream.receive(answer, sizeof answer - 1, step_ms) > 0)
            return true;
        messages += platform::utf8_to_cp932(error);
        return false;
    };
    // The first failed step stops the rest, so at most one header message is added.
    const bool header = step(file, "recv file_name  Error\n") && step(block, "recv block_name Error\n") &&
                        step(std::to_string(data.size()), "recv send_size Error\n");
    if (header) {
        bool refused_shown = false;
        for (size_t at = 0; at < data.size();) {
            const size_t n = data.size() - at < kLanChunk ? data.size() - at : kLanChunk;
            if (!stream.send(data.data() + at, n)) {
                messages += platform::utf8_to_cp932("recv Iget Error\n");
                break;
            }
            at += n;
            // One byte of the buffer is held back for the zero written below.
            const long got = stream.receive(answer, sizeof answer - 1, step_ms);
            if (got <= 0) {
                messages += platform::utf8_to_cp932("recv Iget Error\n");
                break;
            }
            answer[got] = '\0';
            const char* comma = std::strchr(answer, ',');
            // Compares the part before the comma: "Iget,1024" and "Iget" both pass, "NO" does not.
            const size_t word = comma != nullptr ? static_cast<size_t>(comma - answer) : std::strlen(answer);
            if ((word != 4 || std::strncmp(answer, "Iget", 4) != 0) && !refused_shown) {
                messages += platform::utf8_to_cp932("サーバーが受け取らなかった\n");
                // A refusal is reported once, and the remaining chunks are still sent.
                refused_shown = true;
            }
        }
    }
    // Sent on every path, also after a failed header or a broken data loop.
    stream.send("c_end", 5);
}
