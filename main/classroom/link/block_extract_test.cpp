// Blocks of a drawing file: each rule on a frame that a line crosses,
// names compared without regard to case, the first of two definitions,
// empty frames, the whole drawing, unknown rules, missing files and names,
// and the fetch of slot 621 from a file.
#include "main/classroom/link/block_extract.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/open_save/open_save.h"
#include "main/classroom/link/block_fetch.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

using commands_test::CommandTest;

void block_test_text(ZumenRecord* z, const char* text, double x, double y, int group)
{
    xtov_set_text(z, nullptr, 0, 0, text, 5, x, y, 10, 10, 0, 0, 0, 0, 1, group, 1, 1);
}

class BlockExtract : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        ScratchDrawingLease lease;
        ZumenRecord* d = lease.get();
        d->gentenx = 7;
        d->genteny = 9;
        // The frame of "Door" (group 5) from (0, 0) to (100, 100), its
        // marker at (10, 20).
        xtov_set_line(d, nullptr, 0, 0, 0, 0, 100, 0, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 100, 0, 100, 100, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 100, 100, 0, 100, 1, 5, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 0, 100, 0, 0, 1, 5, 1, 1);
        block_test_text(d, "def;;Door", 10, 20, 5);
        xtov_set_line(d, nullptr, 0, 0, 20, 30, 40, 30, 2, 8, 1, 1);   // inside
        xtov_set_line(d, nullptr, 0, 0, 50, 50, 150, 50, 3, 8, 1, 1);  // across the right side
        block_test_text(d, "REF;;win,0", 30, 60, 9);                  // a reference inside: its text goes
        xtov_set_line(d, nullptr, 0, 0, 30, 70, 35, 70, 4, 9, 1, 1);   // its expansion stays
        block_test_text(d, "DED;;sill,0", 60, 60, 10);                // not handed on: all of group 10 goes
        xtov_set_line(d, nullptr, 0, 0, 60, 70, 65, 70, 4, 10, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, 500, 500, 600, 500, 2, 8, 1, 1);  // far outside
        // A second "DOOR" further on, and a definition without lines.
        xtov_set_line(d, nullptr, 0, 0, 1000, 1000, 1100, 1100, 1, 6, 1, 1);
        block_test_text(d, "DEF;;DOOR", 1000, 1000, 6);
        block_test_text(d, "DEF;;empty", 300, 300, 7);
        path = platform::to_stored_path(folder.path() + "parts.gyw");
        ASSERT_EQ(xtov_write(d, path.c_str(), 0, 0), 1);
    }
    std::string extract(const char* spec, int expected = 1)
    {
        int count = -1;
        EXPECT_EQ(block_extract(path.c_str(), spec, z, &count), expected) << spec;
        EXPECT_EQ(count, xtov_find_end(z, 0)) << spec;
        return drawing_dump(z);
    }
    static std::string line(int x1, int y1, int x2, int y2, int layer, int group)
    {
        ScratchDrawingLease lease;
        xtov_set_line(lease.get(), nullptr, 0, 0, x1, y1, x2, y2, layer, group, 1, 1);
        return drawing_dump(lease.get());
    }
    platform::test::ScratchFolder folder;
    std::string path;
};

TEST_F(BlockExtract, RulesOfTheNamedBlock)
{
    const std::string inside = line(20, 30, 40, 30, 2, 8), kept = line(30, 70, 35, 70, 4, 9);
    // A request without a comma takes rule 0: only what lies wholly
    // inside, without frame, markers and the group of the DED marker.
    EXPECT_EQ(extract("DOOR"), inside + kept) << drawing_dump(z);
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[0], 10);
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[1], 20);
    // Rule 1: the crossing line is cut at the frame.
    const std::string cut = extract("door,1");
    EXPECT_NE(cut.find(line(50, 50, 100, 50, 3, 8)), std::string::npos) << cut;
    EXPECT_EQ(cut.find("150"), std::string::npos) << cut;
    EXPECT_EQ(cut.find("DEF"), std::string::npos) << cut;
    // Rule 2: the crossing line comes whole, and the block is cleaned and
    // based like the others.
    const std::string crossing = extract("Door,2");
    EXPECT_NE(crossing.find(line(50, 50, 150, 50, 3, 8)), std::string::npos) << crossing;
    EXPECT_NE(crossing.find(inside), std::string::npos) << crossing;
    EXPECT_NE(crossing.find(kept), std::string::npos) << crossing;
    for (const char* gone : {"DEF", "REF", "DED", "def", "600", "65 70"})
        EXPECT_EQ(crossing.find(gone), std::string::npos) << gone << "\n" << crossing;
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[0], 10);
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[1], 20);
}

TEST_F(BlockExtract, EmptyFramesWholeDrawingsAndFailures)
{
    // A frame group without lines and an unknown rule: empty blocks.
    EXPECT_EQ(extract("empty,0"), "");
    EXPECT_EQ(extract("Door,5"), "");
    // No name: the whole drawing without frames and markers, based at the
    // drawing's origin.
    const std::string whole = extract(",0");
    EXPECT_NE(whole.find(line(500, 500, 600, 500, 2, 8)), std::string::npos) << whole;
    EXPECT_NE(whole.find(line(50, 50, 150, 50, 3, 8)), std::string::npos) << whole;
    EXPECT_EQ(whole.find("1100"), std::string::npos) << whole;
    EXPECT_EQ(whole.find("text"), std::string::npos) << whole;
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[0], 7);
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[1], 9);
    // Unknown names and missing files: 0 and an empty drawing.
    xtov_set_line(z, nullptr, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1);
    EXPECT_EQ(extract("window", 0), "");
    xtov_set_line(z, nullptr, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1);
    path = platform::to_stored_path(folder.path() + "gone.gyw");
    EXPECT_EQ(extract("Door", 0), "");
}

TEST_F(BlockExtract, TheFetchReadsTheFileWhileNoRelayIsKnown)
{
    EXPECT_EQ(lan_fetch_block(z, path.c_str(), "DOOR,0"), 1);
    EXPECT_DOUBLE_EQ(zumen_paste_origin(z)[0], 10);
    EXPECT_EQ(drawing_dump(z), line(20, 30, 40, 30, 2, 8) + line(30, 70, 35, 70, 4, 9));
    EXPECT_EQ(lan_fetch_block(z, path.c_str(), "nothing,0"), 0);
    EXPECT_EQ(lan_fetch_block(nullptr, path.c_str(), "DOOR"), 0);
}

TEST_F(BlockExtract, LayerTablesComeBackAfterEveryRule)
{
    for (const char* spec : {"DOOR", "DOOR,1", "DOOR,2", ",0", "DOOR,5", "empty,0", "nothing"}) {
        ASSERT_EQ(file_open_drawing(z, path.c_str(), 0, -1), FILE_DONE);
        z->disp_layer[2] = 0;  // the inside line's layer hidden
        z->lock_layer[3] = 1;  // the crossing line's layer locked
        int32_t shown[256], locked[256];
        std::memcpy(shown, z->disp_layer, sizeof shown);
        std::memcpy(locked, z->lock_layer, sizeof locked);
        block_reduce(z, block_spec_parse(spec), nullptr);
        EXPECT_EQ(std::memcmp(shown, z->disp_layer, sizeof shown), 0) << spec;
        EXPECT_EQ(std::memcmp(locked, z->lock_layer, sizeof locked), 0) << spec;
    }
    // The gathering saw every layer: the hidden and the locked lines are in
    // the block.
    ASSERT_EQ(file_open_drawing(z, path.c_str(), 0, -1), FILE_DONE);
    z->disp_layer[2] = 0;
    z->lock_layer[3] = 1;
    block_reduce(z, block_spec_parse("DOOR,2"), nullptr);
    const std::string dump = drawing_dump(z);
    EXPECT_NE(dump.find(line(20, 30, 40, 30, 2, 8)), std::string::npos) << dump;
    EXPECT_NE(dump.find(line(50, 50, 150, 50, 3, 8)), std::string::npos) << dump;
}

TEST(BlockSpec, NameAndRule)
{
    EXPECT_EQ(block_spec_parse("DOOR").name, "DOOR");
    EXPECT_EQ(block_spec_parse("DOOR").rule, 0);
    EXPECT_EQ(block_spec_parse("a,2").rule, 2);
    EXPECT_EQ(block_spec_parse("a,x").rule, 0);
    EXPECT_EQ(block_spec_parse("a,b,1").name, "a");
    EXPECT_EQ(block_spec_parse(nullptr).name, "");
}

}  // namespace
