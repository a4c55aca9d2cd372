/*
 * Checks the Gyw format through byte images built by the writer, some of them damaged on purpose
 * before they are read back. Slot contents are compared through text dumps, and fixed offsets are
 * examined where the layout itself matters. The header tests skip the file and pass the header
 * block between two drawings with drawing_context_to_header and drawing_header_to_context, in that
 * order. The tests that use a folder go through the xtov functions, which pick the format by the
 * file name.
 */
#include "main/files/format/gyw_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main/files/format/drawing_file_dispatch.h"
#include "main/files/format/files_test_support.h"
#include "main/files/format/header_conversion.h"
#include "main/files/format/codec/le_bytes.h"

namespace {

using namespace files_test;

std::string image_of(ZumenRecord* z)
{
    std::string out;
    EXPECT_TRUE(gyw_write_bytes(z, 0, false, out));
    return out;
}

int read_image(ZumenRecord* z, const std::string& bytes, int start = 0, std::string* error = nullptr)
{
    return gyw_read_bytes(z, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), start,
                          error);
}

// Word i of array k lies k x n + i words after the header, with n taken from the file size. In a
// file of 4 slots, word (5, 1) is 21 words, or 84 bytes, after byte 4096.
uint32_t word_at(const std::string& file, int k, int i)
{
    const size_t n = (file.size() - GYW_HEADER_BYTES) / GYW_SLOT_BYTES;
    return le_get_u32(reinterpret_cast<const uint8_t*>(file.data()) + GYW_HEADER_BYTES +
                      (k * n + i) * 4);
}

TEST(GywFile, EmptyDrawingIsHeaderAndEndMarker)
{
    Folder f;
    Drawing d;
    d->control_text_write = 0;
    ASSERT_EQ(xtov_write(d.get(), f.stored("empty.gyw").c_str(), 0, 0), 1);
    const std::string file = f.read("empty.gyw");
    EXPECT_EQ(file.size(), 4124u);
    EXPECT_EQ(word_at(file, 0, 0), 0xFFFFu);

    Drawing back;
    // The target holds a line beforehand, so the empty dump below proves that reading from index 0
    // replaces the old list instead of leaving it.
    add_line(back.get(), 1, 2, 3, 4);
    ASSERT_EQ(xtov_read(back.get(), f.stored("empty.gyw").c_str(), 0), 1);
    EXPECT_EQ(dump(back.get()), "");
    EXPECT_EQ(xtov_find_end(back.get(), 0), 0);
}

TEST(GywFile, SizesDecideTheSlotCount)
{
    Drawing src;
    add_line(src.get(), 0, 0, 10, 10);
    add_arc(src.get(), 5, 5, 3, 0, 90);
    const std::string good = image_of(src.get());  // line, arc (2 slots), end: 4 slots
    ASSERT_EQ(good.size(), 4096u + 28 * 4);

    struct Case {
        const char* what;
        std::string bytes;
        int result;
    };
    // Only the size differs between the cases, as each is a cut or lengthened copy of the good
    // image. 4100 bytes leave 4 after the header, not a whole slot, and 4096 leave no room even
    // for an end marker.
    const Case cases[] = {
        {"whole slots", good, 1},
        {"trailing bytes", good + "12345", 0},
        {"header and a partial slot", good.substr(0, 4100), 0},
        {"header only", good.substr(0, 4096), 0},
        {"short header", good.substr(0, 100), 0},
        {"nothing", std::string(), 0},
    };
    for (const Case& c : cases) {
        Drawing d;
        std::string error;
        EXPECT_EQ(read_image(d.get(), c.bytes, 0, &error), c.result) << c.what;
        if (c.result) {
            EXPECT_EQ(dump(d.get()), dump(src.get())) << c.what;
            // The line is slot 0 and the arc slots 1 and 2, so the end marker stands at 3.
            EXPECT_EQ(xtov_find_end(d.get(), 0), 3) << c.what;
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST(GywFile, BrokenSlotListsAreRefusedAndTheDrawingStays)
{
    Drawing src;
    add_text(src.get(), "ABCDEFGH", 0, 0, 100, 100);  // 4 slots
    const std::string good = image_of(src.get());       // 5 slots with the end
    const size_t n = 5;
    // Works on a copy of the good image, so every case has exactly one changed word. The size
    // stays valid, and the refusal has to come from the slot check.
    auto patched = [&](int k, int i, uint32_t v) {
        std::string b = good;
        le_put_u32(reinterpret_cast<uint8_t*>(b.data()) + 4096 + (k * n + i) * 4, v);
        return b;
    };
    // Array 5 of a text's first slot holds its length. Eight characters fill the text's four
    // slots, so 40 would run past the end of the list.
    const std::pair<const char*, std::string> cases[] = {
        {"text longer than its slots", patched(5, 0, 40)},
        {"text of no characters", patched(5, 0, 0)},
        {"continuation slot missing", patched(0, 2, 0x0201)},
        {"last slot holds a line", patched(0, 4, 0x0201)},
    };
    for (const auto& [what, bytes] : cases) {
        Drawing d;
        add_line(d.get(), 1, 2, 3, 4);
        const std::string before = dump(d.get());
        const double unit = d->plot_scale;
        // A recognisable fill in the header block shows whether a refused file was partly copied.
        // The dump alone covers the slots but not the header.
        std::memset(d->header, 0x11, 64);
        std::string error;
        EXPECT_EQ(read_image(d.get(), bytes, 0, &error), 0) << what;
        EXPECT_NE(error, "") << what;
        EXPECT_EQ(dump(d.get()), before) << what;
        EXPECT_EQ(d->plot_scale, unit) << what;
        EXPECT_EQ(reinterpret_cast<uint8_t*>(d->header)[0], 0x11) << what;
    }
}

TEST(GywFile, ReadingAtAnIndexPlacesTheSlotsThere)
{
    Drawing src;
    add_line(src.get(), 7, 7, 8, 8);
    const std::string file = image_of(src.get());
    Drawing d;
    add_line(d.get(), 1, 1, 2, 2);
    // The line already there takes slot 0, so index 1 is where its end marker stood. The slots
    // read replace that marker and bring their own.
    ASSERT_EQ(read_image(d.get(), file, 1), 1);
    EXPECT_EQ(dump(d.get()),
              "line layer=1 group=1 color=5 style=1 link=0 (1,1)-(2,2)\n"
              "line layer=1 group=1 color=5 style=1 link=0 (7,7)-(8,8)\n");
    EXPECT_EQ(d->max, 1 + 2 + 5000);
}

// A small file made by our writer, checked byte by byte.
TEST(GywFile, GoldenHeaderBytes)
{
    Drawing d;
    add_line(d.get(), 100, -200, 300, 400);
    d->plot_scale = 0.01;
    d->gentenx = 5;
    d->disp_layer[0] = 0;   // layer 0 hidden: bit 7 of byte 400
    d->disp_layer[9] = 0;   // layer 9: bit 6 of byte 401
    d->lock_layer[255] = 1; // layer 255: bit 0 of byte 31 of the map
    std::strcpy(d->drawing_comment, "plan A");
    drawing_context_to_header(d.get());
    const std::string file = image_of(d.get());
    ASSERT_EQ(file.size(), 4096u + 2 * 28);
    const auto* b = reinterpret_cast<const uint8_t*>(file.data());
    EXPECT_EQ(le_get_f64(b + 0), 5.0);
    EXPECT_EQ(le_get_f64(b + 8), 0.01);
    EXPECT_EQ(le_get_f64(b + 16), 5.0);
    // 5.0 little-endian: 00 00 00 00 00 00 14 40.
    EXPECT_EQ(b[6], 0x14);
    EXPECT_EQ(b[7], 0x40);
    // Layers run from the top bit of each byte downwards: layer 0 clears 0x80 and leaves 0x7F,
    // layer 9 is the second bit of the second byte and leaves 0xBF.
    EXPECT_EQ(b[400], 0x7F);
    EXPECT_EQ(b[401], 0xBF);
    for (int k = 402; k < 432; ++k) EXPECT_EQ(b[k], 0xFF) << k;
    // 255 / 8 is 31 with remainder 7, the lowest bit of byte 31. The bit is expected in two maps,
    // one from byte 432 and one from byte 496.
    EXPECT_EQ(b[432 + 31], 0x01);
    EXPECT_EQ(b[496 + 31], 0x01);
    EXPECT_EQ(b[496], 0x00);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 776)), "plan A");
    // Slot words: type word of a line on layer 1 (kind 2), then the end.
    EXPECT_EQ(word_at(file, 0, 0), 0x0201u);
    EXPECT_EQ(word_at(file, 0, 1), 0xFFFFu);
    // Words are fetched unsigned, so the cast is needed to get the negative coordinate back.
    EXPECT_EQ(static_cast<int32_t>(word_at(file, 4, 0)), -200);
    EXPECT_EQ(word_at(file, 6, 0), 400u);

    Drawing back;
    ASSERT_EQ(read_image(back.get(), file), 1);
    drawing_header_to_context(back.get());
    EXPECT_EQ(back->disp_layer[0], 0);
    EXPECT_EQ(back->disp_layer[9], 0);
    EXPECT_EQ(back->disp_layer[10], 1);
    EXPECT_EQ(back->lock_layer[255], 1);
    EXPECT_EQ(back->lock_layer[254], 0);
    EXPECT_STREQ(back->drawing_comment, "plan A");
    EXPECT_EQ(back->plot_scale, 0.01);
}

TEST(GywHeader, FormatNumberGatesTheFields)
{
    for (double format : {3.0, 4.0, 5.0}) {
        Drawing src;
        src->dwxmin = 11;
        src->dwymin = 12;
        src->dwxmax = 75;
        src->disp_layer[3] = 0;
        src->lock_layer[4] = 1;
        src->print_scale = 50;
        src->view_xmin[0] = 1;
        src->view_ymin[0] = 2;
        src->view_xmax[0] = 65;
        std::strcpy(src->drawing_comment, "note");
        src->header_values[4] = 0;  // mesh pitch: 0 or less reads as 1000
        drawing_context_to_header(src.get());
        // The conversion writes format 5 itself, so the older number has to be put in afterwards.
        // The fields of the newer formats stay filled, and the reader must pass over them because
        // of the number alone.
        src->header[0] = format;

        Drawing d;
        d->dvxmin = 0;
        d->dvxmax = 200;
        d->dvymin = 0;
        d->dvymax = 100;
        std::memcpy(d->header, src->header, sizeof d->header);
        drawing_header_to_context(d.get());
        EXPECT_EQ(d->version, format);
        EXPECT_EQ(d->header_values[4], 1000);
        // Comparing two truth values tests both directions: the field is taken from format 4 on,
        // and below that the drawing must not show the header's value.
        EXPECT_EQ(d->dwxmin == 11, format >= 4) << format;
        EXPECT_EQ(d->disp_layer[3] == 0, format >= 4) << format;
        EXPECT_EQ(d->print_scale == 50, format >= 4) << format;
        EXPECT_EQ(d->lock_layer[4] == 1, format >= 5) << format;
        EXPECT_EQ(std::string(d->drawing_comment) == "note", format >= 5) << format;
        if (format >= 4) {
            // The window's upper y is derived from its width, not read: 75 - 11 = 64 wide, at a
            // ratio of 40 to 64, gives 12 + 40 = 52.
            EXPECT_EQ(d->dwymax, 12 + 64 * 40.0 / 64);
        }
        if (format >= 5) {
            // The aspect comes from the view area set above, 100 high by 200 wide. The saved view
            // is 65 - 1 = 64 wide, so its upper y is 2 + 32 = 34.
            EXPECT_EQ(d->view_aspect, 0.5);
            EXPECT_EQ(d->view_ymax[0], 2 + 64 * 0.5);
        }
    }
}

TEST(GywHeader, CommentOfEightyBytesAndLonger)
{
    Drawing d;
    std::memset(d->drawing_comment, 'c', 100);
    d->drawing_comment[100] = 0;
    drawing_context_to_header(d.get());
    // Only 80 bytes are written; the bytes after the field stay as they were.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(d->header)[856], 0);
    Drawing back;
    std::memcpy(back->header, d->header, sizeof d->header);
    drawing_header_to_context(back.get());
    // A comment that fills the field leaves no room for a terminating zero, so the reader has to
    // end the string after 80 bytes by itself.
    EXPECT_EQ(std::strlen(back->drawing_comment), 80u);

    // A double-byte character is never cut in half.
    std::string text(79, 'a');
    // The field ends after byte 79, so only the first half of this character would fit. The whole
    // character is dropped and 79 bytes remain.
    text += "\x88\x9f";  // one double-byte character at bytes 79, 80
    std::strcpy(d->drawing_comment, text.c_str());
    drawing_context_to_header(d.get());
    drawing_header_to_context(back.get());
    std::memcpy(back->header, d->header, sizeof d->header);
    drawing_header_to_context(back.get());
    EXPECT_EQ(std::string(back->drawing_comment), std::string(79, 'a'));
}

TEST(GywFile, WritingLeavesZeroSweepArcsInTheDrawing)
{
    Folder f;
    Drawing d;
    d->control_text_write = 0;
    add_arc(d.get(), 100, 100, 50, 0, 360);
    // Equal angles are set directly in the arc's second slot to get a sweep of zero.
    d->slot_array[5][1] = d->slot_array[6][1] = 30000000;  // start 30, end 30
    const std::string before = dump(d.get());
    ASSERT_EQ(xtov_write(d.get(), f.stored("arc.gyw").c_str(), 0, 0), 1);
    EXPECT_EQ(dump(d.get()), before);
    const std::string file = f.read("arc.gyw");
    // The file gets 0 and 360 degrees while the dump above stays the same, so the change is made
    // in the image and not in the drawing.
    EXPECT_EQ(word_at(file, 5, 1), 0u);
    EXPECT_EQ(word_at(file, 6, 1), 360000000u);

    Drawing back;
    ASSERT_EQ(xtov_read(back.get(), f.stored("arc.gyw").c_str(), 0), 1);
    EXPECT_NE(dump(back.get()).find("angles=0..360"), std::string::npos);
}

}  // namespace
