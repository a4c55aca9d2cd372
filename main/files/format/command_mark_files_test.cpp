// A command mark (type word -2, also the marker in front of a selection
// block) is a place in a running command: every writer puts it out as a
// deleted slot, and the primitives behind it are written as part of the
// drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "main/files/exchange/clipboard_exchange.h"
#include "main/files/format/files_test_support.h"
#include "main/files/format/gyp_file.h"
#include "main/files/format/gyw_file.h"

namespace {

using files_test::Drawing;

struct Writer {
    const char* name;
    std::function<bool(ZumenRecord*, std::string&)> write;
    std::function<int(ZumenRecord*, const std::string&)> read;
};

const uint8_t* bytes_of(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(CommandMarkInFiles, EveryWriterPutsItOutAsADeletedSlot)
{
    const Writer writers[] = {
        {"gyw", [](ZumenRecord* z, std::string& out) { return gyw_write_bytes(z, 0, false, out); },
         [](ZumenRecord* z, const std::string& in) { return gyw_read_bytes(z, bytes_of(in), in.size(), 0); }},
        {"gyp", [](ZumenRecord* z, std::string& out) { return gyp_write_bytes(z, 0, false, out); },
         [](ZumenRecord* z, const std::string& in) { return gyp_read_bytes(z, bytes_of(in), in.size(), 0); }},
        {"clipboard", [](ZumenRecord* z, std::string& out) { return clipboard_block_make(z, 0, out); },
         [](ZumenRecord* z, const std::string& in) {
             return clipboard_block_paste(z, 0, bytes_of(in), in.size());
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        Drawing source;
        xtov_set_line(source.get(), nullptr, 0, 0, 0, 0, 100, 0, 1, 1, 1, 1);
        xtov_set_line(source.get(), nullptr, 0, 0, 0, 10, 100, 10, 1, 2, 1, 1);
        xtov_set_line(source.get(), nullptr, 0, 0, 0, 20, 100, 20, 2, 3, 1, 1);
        const int at = xtov_find_end(source.get(), 0);
        xtov_insert_space(source.get(), 1, at, 1);
        source->slot_array[0][1] = SLOT_COMMAND_MARK;

        std::string out;
        ASSERT_TRUE(w.write(source.get(), out));
        Drawing back;
        ASSERT_EQ(w.read(back.get(), out), 1);
        const int end = xtov_find_end(back.get(), 0);
        ASSERT_GT(end, 0);
        for (int i = 0; i < end; ++i) EXPECT_NE(zumen_type16(back.get(), i), -2) << i;
        EXPECT_EQ(drawing_dump(back.get()), drawing_dump(source.get()));
        // The drawing itself keeps its mark.
        EXPECT_EQ(source->slot_array[0][1], SLOT_COMMAND_MARK);
    }
}

}  // namespace
