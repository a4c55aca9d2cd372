// The receiver's and sender's steps over scripted byte streams, and the
// packed form of a block with the checks it passes before a drawing takes
// it.
#include "main/classroom/link/lan_transfer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/files/format/codec/slot_words.h"
#include "main/classroom/link/lan_pack.h"
#include "platform/text/cp932.h"

namespace {

// Hands out its chunks (a read takes at most what is asked, the rest of a
// chunk stays), records what is sent, and then reads as closed or as a
// time-out.
class LanScriptStream : public LanStream {
public:
    long receive(char* data, size_t size, int) override
    {
        // The script has run out: 0 plays a closed peer, -1 a time-out.
        if (chunks.empty()) return closed_at_end ? 0 : -1;
        std::string& c = chunks.front();
        // A read never joins two chunks, so the script decides where the receiver's reads are
        // split.
        const size_t n = std::min(size, c.size());
        c.copy(data, n);
        c.erase(0, n);
        if (c.empty()) chunks.pop_front();
        return static_cast<long>(n);
    }
    bool send(const char* data, size_t size) override
    {
        // Each send becomes one entry, which lets the tests address the steps by index.
        sent.emplace_back(data, size);
        return true;
    }
    std::deque<std::string> chunks;
    std::vector<std::string> sent;
    bool closed_at_end = true;
};

// Adds the lines to w and returns its packed form. The caller first puts an end marker into slot
// 0, so that the block holds these lines alone. The check is an EXPECT because gtest's ASSERT
// macros need a function returning void.
std::string lan_test_block(ZumenRecord* w, int lines)
{
    for (int i = 0; i < lines; ++i) xtov_set_line(w, nullptr, 0, 0, i, 0, i + 5, 7, 1 + i % 3, 0, 1, 1);
    std::string packed;
    EXPECT_TRUE(lan_pack_drawing(w, packed));
    return packed;
}

class LanTransfer : public commands_test::CommandTest {};

TEST_F(LanTransfer, PackedSizeAndCount)
{
    ScratchDrawingLease lease;
    ZumenRecord* w = lease.get();
    // An end marker in the first slot empties the drawing before the lines are added.
    w->slot_array[0][0] = SLOT_END;
    while (xtov_find_end(w, 0) < 10) xtov_set_line(w, nullptr, 0, 0, 0, 0, 5, 5, 1, 0, 1, 1);
    std::string packed;
    ASSERT_TRUE(lan_pack_drawing(w, packed));
    // The expected size is worked out from the end index actually reached. With n = 10 each array
    // has 11 words, and 11 * 28 = 308 bytes follow the header.
    const int n = xtov_find_end(w, 0);
    EXPECT_EQ(packed.size(), 4096u + 28u * static_cast<size_t>(n + 1));
    if (n == 10) {
        EXPECT_EQ(packed.size(), 4096u + 308u);
    }
    EXPECT_EQ(le_get_f64(reinterpret_cast<const uint8_t*>(packed.data()) + 1144), n + 1);
    // Unpacked into another drawing it is the same drawing.
    ScratchDrawingLease other;
    ASSERT_EQ(lan_unpack_drawing(other.get(), reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), 1 << 20),
              LanUnpackError::kNone);
    EXPECT_EQ(drawing_dump(other.get()), drawing_dump(w));
}

TEST_F(LanTransfer, ABlockIsCheckedBeforeTheDrawingTakesIt)
{
    ScratchDrawingLease lease;
    lease.get()->slot_array[0][0] = SLOT_END;
    const std::string good = lan_test_block(lease.get(), 6);
    std::string wrong_count = good;
    // A finite number, so it is the comparison with the word count that refuses it, not the
    // isfinite check.
    le_put_f64(reinterpret_cast<uint8_t*>(wrong_count.data()) + 1144, 1e9);
    std::string broken_slot = good;
    // The last line claims to be an arc, whose second slot would be the end marker.
    const size_t words = (good.size() - 4096) / 28;
    // The type words come first after the header, four bytes each, little-endian. Word words - 2
    // is the one before the end marker, and + 1 picks its second byte.
    broken_slot[4096 + 4 * (words - 2) + 1] = static_cast<char>(KIND_ARC);
    // An end marker in the first slot, with the lines behind it; and the
    // last slot's end marker made a free slot.
    std::string early_end = good;
    // Size and header count stay right in this block and the next, so both get as far as the
    // search for the end marker.
    early_end[4096] = early_end[4097] = static_cast<char>(0xFF);
    std::string no_end = good;
    no_end[4096 + 4 * (words - 1)] = no_end[4096 + 4 * (words - 1) + 1] = 0;
    struct Case {
        const char* what;
        std::string bytes;
        uint64_t largest;
        LanUnpackError error;
    };
    // Each block has to pass the checks that come before the one it names. The too large case
    // allows 4096 + 28 = 4124 bytes, the smallest size that is not too short, and the good block
    // is longer.
    const std::vector<Case> cases = {
        {"end marker before the last word", early_end, 1 << 20, LanUnpackError::kEndMisplaced},
        {"no end marker", no_end, 1 << 20, LanUnpackError::kEndMisplaced},
        {"short", good.substr(0, 4000), 1 << 20, LanUnpackError::kTooShort},
        {"header only", good.substr(0, 4096), 1 << 20, LanUnpackError::kTooShort},
        {"not whole slots", good.substr(0, good.size() - 3), 1 << 20, LanUnpackError::kBadSize},
        {"too large", good, 4096 + 28, LanUnpackError::kTooLarge},
        {"count differs", wrong_count, 1 << 20, LanUnpackError::kCountDiffers},
        {"slot refused", broken_slot, 1 << 20, LanUnpackError::kRefused},
    };
    ZumenRecord* z = lease.get();
    // One more line after packing makes the drawing differ from the good block, so a block taken
    // by mistake would show in the dump.
    xtov_set_line(z, nullptr, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1);
    const std::string before = drawing_dump(z);
    for (const Case& c : cases) {
        // All cases run on the same drawing, so a change made by one would also fail those after
        // it.
        EXPECT_EQ(lan_unpack_drawing(z, reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.largest),
                  c.error)
            << c.what;
        EXPECT_EQ(drawing_dump(z), before) << c.what;
    }
}

TEST_F(LanTransfer, ReceiverSteps)
{
    ScratchDrawingLease lease;
    lease.get()->slot_array[0][0] = SLOT_END;
    // The receiver does not look inside the block; a packed drawing merely serves as data longer
    // than several chunks.
    std::string block = lan_test_block(lease.get(), 40);
    // The last five data bytes read "c_end": still data.
    block.replace(block.size() - 5, 5, "c_end");
    const std::string size = std::to_string(block.size());
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        bool closed_at_end;
        int result;
        const char* error;  // start of the error text
        size_t data;        // bytes kept
    };
    std::vector<std::string> odd = {"C:\\a.gyw", "DOOR", size};
    for (size_t at = 0; at < block.size();) {
        // The first piece is 1 byte. After it the position is 1, 778, 1555 and so on, which always
        // leaves 1 when divided by 3, so the other pieces are 777 bytes, with a shorter one at the
        // end.
        const size_t n = std::min<size_t>(at % 3 == 0 ? 1 : 777, block.size() - at);
        odd.push_back(block.substr(at, n));
        at += n;
    }
    odd.push_back("c_end");
    // In the last case 4124 bytes are announced and a longer block follows: four reads of 1024 and
    // one of 28 fill the count, and what is left over does not turn the result into a failure. The
    // peer that stops gives one full read and then a time-out, so its 1024 bytes are kept although
    // the result is 1.
    const std::vector<Case> cases = {
        {"split at odd sizes", odd, true, 0, "", block.size()},
        {"no c_end after the data", {"C:\\a.gyw", "DOOR", size, block}, true, 0, "", block.size()},
        {"nothing at all", {}, true, 1, "TCP recv filenエラーです", 0},
        {"no size", {"C:\\a.gyw", "DOOR"}, false, 1, "TCP recv size エラーです", 0},
        {"size -5", {"a", "b", "-5", block}, true, 1, "受け取るブロックの大きさ", 0},
        {"size abc", {"a", "b", "abc", block}, true, 1, "受け取るブロックの大きさ", 0},
        {"size beyond the largest", {"a", "b", "2147483647", block}, true, 1, "受け取るブロックの大きさ", 0},
        {"a peer that stops sending", {"a", "b", size, block.substr(0, 1024)}, false, 1,
         "取得量エラー end_sw= 0  rec= 1024 / ", 1024},
        {"more than announced", {"a", "b", "4124", block}, true, 0, "", 4124},
    };
    for (const Case& c : cases) {
        LanScriptStream s;
        s.chunks.assign(c.chunks.begin(), c.chunks.end());
        s.closed_at_end = c.closed_at_end;
        LanReceived r;
        // The limit of 1 << 20 is 1048576 bytes, which the size 2147483647 exceeds. The scripted
        // stream ignores the 10 ms, so no case really waits.
        EXPECT_EQ(lan_receive_block(s, 1 << 20, r, 10), c.result) << c.what;
        // Only the start is compared, since the amount error goes on with the size of the block.
        EXPECT_EQ(platform::cp932_to_utf8(r.error).rfind(c.error, 0), 0u) << c.what << ": "
                                                                          << platform::cp932_to_utf8(r.error);
        EXPECT_EQ(r.data.size(), c.data) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(r.file, c.chunks[0]);
            EXPECT_EQ(r.block, c.chunks[1]);
            EXPECT_EQ(r.data, block.substr(0, c.data)) << c.what;
            // Three header answers and at least one data answer; the assertion guards the indexing
            // below.
            ASSERT_GE(s.sent.size(), 4u);
            EXPECT_EQ(s.sent[0], "Iget");
            EXPECT_EQ(s.sent[2], "Iget");
            EXPECT_EQ(s.sent[3].rfind("Iget,", 0), 0u);
        }
    }
}

TEST_F(LanTransfer, SenderSteps)
{
    // 2500 bytes make chunks of 1024, 1024 and 452. With three header texts before them and the
    // end mark after, that is seven sends.
    const std::string data(2500, 'x');
    LanScriptStream s;
    // The first three answers belong to the header texts, the others to the chunks; "NO" refuses
    // the second chunk. No answer is scripted for the end mark, as the sender does not wait for
    // one.
    s.chunks = {"Iget", "Iget", "Iget", "Iget,1024", "NO", "Iget,452"};
    std::string messages;
    lan_send_block_stream(s, "C:\\a.gyw", "DOOR", data, messages, 10);
    ASSERT_EQ(s.sent.size(), 7u);
    EXPECT_EQ(s.sent[0], "C:\\a.gyw");
    EXPECT_EQ(s.sent[1], "DOOR");
    EXPECT_EQ(s.sent[2], "2500");
    EXPECT_EQ(s.sent[3].size(), 1024u);
    // The third chunk still goes out after the refusal, and the refused one is not sent again.
    EXPECT_EQ(s.sent[5].size(), 452u);
    EXPECT_EQ(s.sent[6], "c_end");
    EXPECT_EQ(platform::cp932_to_utf8(messages), "サーバーが受け取らなかった\n");
    // A receiver that does not answer: the data is skipped, the end still sent.
    LanScriptStream quiet;
    // Only the path is answered. The wait after the block name finds the stream closed, so the
    // size is never sent.
    quiet.chunks = {"Iget"};
    messages.clear();
    lan_send_block_stream(quiet, "C:\\a.gyw", "DOOR", data, messages, 10);
    EXPECT_EQ(platform::cp932_to_utf8(messages), "recv block_name Error\n");
    EXPECT_EQ(quiet.sent.back(), "c_end");
    // The path, the block name and the end mark.
    EXPECT_EQ(quiet.sent.size(), 3u);
}

}  // namespace
