// The layer colour file of V3PAINT, read and written through the text-file
// services of a started program.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/drawlib/primitives/library_strings.h"
#include "main/host/services/host_services.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"
#include "plugins/utility/chamfill/aids/layer_colour_file.h"
#include "plugins/utility/chamfill/chamfill_test_support.h"

namespace {

using chamfill::kLayerColourLayers;

// Filled by position, so the entries must stay in the order in which `LayerColourFileServices`
// declares its members.
const chamfill::LayerColourFileServices kLcoProgramFiles = {
    host_open_text_file, host_close_file, host_file_at_end, host_input_line_into, host_write_string_to_file,
    xtov_input_string,
};

// The tests reach a file directly through `folder` and hand the code under test its stored path
// from `lco_path`, so both sides name the same file in their own form.
class LayerColourFile : public chamfill_test::ChamfillTest {
protected:
    // The stored path of a file in the scratch folder.
    std::string lco_path(const char* name) const { return platform::to_stored_path(folder / name); }
    // Gives back the stored path of the file just written, ready for `layer_colour_load`.
    std::string lco_write(const char* name, const std::string& bytes)
    {
        platform::test::write_text(folder / name, bytes);
        return lco_path(name);
    }
    std::string lco_read(const char* name) const { return platform::test::read_text(folder / name); }
    platform::test::ScratchFolder folder;
};

// Runs the parser on single lines without a file, one row of the table per rule of the format.
TEST_F(LayerColourFile, LinesReadAsTheirLayerAndFill)
{
    // A fill is 0x00BBGGRR, so red lands in the lowest byte. In the row `5 256 513 -1` the masked
    // components are 0, 1 and 255, which gives 0xFF0100. Rows with `taken` false carry a layer and
    // fill that are not compared.
    struct Case {
        const char* line;
        bool taken;
        int layer;
        int32_t fill;
    } cases[] = {
        {"&VOQ.LayCol& 7 -2", true, 7, -2},             // the line-colour mark
        {"&VOQ.LayCol& 3 255 0 0", true, 3, 0x0000FF},  // pure red
        {"&voq.laycol& 3 0 255 0", true, 3, 0x00FF00},  // the keyword in any case
        {"&VOQ.LAYCOL& 4 0 0 255\r", true, 4, 0xFF0000},
        {"&VOQ.LayCol& 5 256 513 -1", true, 5, 0xFF0100},  // components keep their low 8 bits
        {"&VOQ.LayCol& 6 -7", true, 6, -7},                // a negative red is the fill itself
        {"&VOQ.LayCol& 8", true, 8, 0},                    // missing numbers read as 0
        {"&VOQ.LayCol&,9,1,2,3", true, 9, 0x030201},       // commas separate as well
        {"&VOQ.LayCol&\t10\t1", true, 10, 1},              // and tabs
        {"&VOQ.LayCol& 255 1 1 1", true, 255, 0x010101},
        {"&VOQ.LayCol& 300 1 2 3", false, 0, 0},  // outside the table: skipped
        {"&VOQ.LayCol& 256 -2", false, 0, 0},
        {"&VOQ.LayCol& -1 1 2 3", false, 0, 0},
        {"&VOQ.LayCol& 99999999999 1 2 3", false, 0, 0},
        {"VOQ.LayCol& 3 1 2 3", false, 0, 0},  // not the keyword
        {"&VOQ.LayCol&X 3 1 2 3", false, 0, 0},
        {"; 3 1 2 3", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No row expects -99, so a line that is taken but leaves the layer or the fill unset fails
        // the comparison below.
        int layer = -99;
        int32_t fill = -99;
        EXPECT_EQ(chamfill::layer_colour_parse_line(kLcoProgramFiles, c.line, layer, fill), c.taken) << c.line;
        if (!c.taken) continue;
        EXPECT_EQ(layer, c.layer) << c.line;
        EXPECT_EQ(fill, c.fill) << c.line;
    }
}

TEST_F(LayerColourFile, LoadingLeavesExactlyTheFileFillsAndNothingOutsideTheTable)
{
    // Mixes lines that count with a remark, a layer above the table and one below it. The last
    // line has no line end and must still be read.
    const std::string path = lco_write("load.lco",
                                       "; fills of the ground floor\r\n"
                                       "&VOQ.LayCol& 7 -2\r\n"
                                       "&voq.laycol& 3 255 0 0\r\n"
                                       "&VOQ.LayCol& 300 1 2 3\r\n"
                                       "&VOQ.LayCol& -5 1 2 3\r\n"
                                       "&VOQ.LayCol& 200 10 20 30");
    // The table between guards that no line may reach.
    std::vector<int32_t> cells(kLayerColourLayers + 2, 0x123456);
    // Shifted by one cell, so that a write to layer -1 would hit `cells.front()` and a write to
    // layer 256 `cells.back()`.
    int32_t* fills = cells.data() + 1;
    ASSERT_TRUE(chamfill::layer_colour_load(kLcoProgramFiles, path.c_str(), fills));
    EXPECT_EQ(cells.front(), 0x123456);
    EXPECT_EQ(cells.back(), 0x123456);
    for (int l = 0; l < kLayerColourLayers; ++l) {
        // Layer 200 has red 10 (0x0A), green 20 (0x14) and blue 30 (0x1E), hence 0x1E140A. Layers
        // the file does not name must be -1 and not the starting 0x123456, which shows that the
        // load resets the table first.
        const int32_t want = l == 7 ? -2 : l == 3 ? 0x0000FF : l == 200 ? 0x1E140A : -1;
        EXPECT_EQ(fills[l], want) << "layer " << l;
    }
}

TEST_F(LayerColourFile, AFileThatCannotBeOpenedChangesNothing)
{
    // A colour other than -1 everywhere, so that a reset made before the failed open would show.
    std::vector<int32_t> fills(kLayerColourLayers, 0x00FF00);
    EXPECT_FALSE(chamfill::layer_colour_load(kLcoProgramFiles, lco_path("no_such.lco").c_str(), fills.data()));
    for (int32_t f : fills) EXPECT_EQ(f, 0x00FF00);
    // The folder in this path does not exist, so the file cannot be made.
    EXPECT_FALSE(chamfill::layer_colour_save(kLcoProgramFiles, lco_path("no_such_folder/x.lco").c_str(), fills.data()));
}

// Checks the written text and then the way back: save, compare the file, load it over a table with
// unrelated fills.
TEST_F(LayerColourFile, SavedFillsLoadIntoADrawingWithOtherFillsAsTheyWere)
{
    std::vector<int32_t> saved(kLayerColourLayers, -1);
    saved[0] = 0xFFFFFF;
    saved[7] = -2;
    saved[12] = 0x1E140A;
    saved[40] = -5;  // any other negative fill is the line-colour mark
    saved[255] = 0x800000;
    const std::string path = lco_path("round.lco");
    ASSERT_TRUE(chamfill::layer_colour_save(kLcoProgramFiles, path.c_str(), saved.data()));
    // Unfilled layers leave no line, and the others follow in layer order. 0x800000 has just its
    // blue byte set, so layer 255 is written as `0 0 128`.
    EXPECT_EQ(lco_read("round.lco"),
              "&VOQ.LayCol& 0 255 255 255\n"
              "&VOQ.LayCol& 7 -2\n"
              "&VOQ.LayCol& 12 10 20 30\n"
              "&VOQ.LayCol& 40 -2\n"
              "&VOQ.LayCol& 255 0 0 128\n");
    std::vector<int32_t> other(kLayerColourLayers);
    // No layer starts at -1 here, so the layers missing from the file match `saved` only if the
    // load clears them.
    for (int l = 0; l < kLayerColourLayers; ++l) other[l] = l % 3 == 0 ? 0x00FF00 : -2;
    ASSERT_TRUE(chamfill::layer_colour_load(kLcoProgramFiles, path.c_str(), other.data()));
    // The file holds -2 for layer 40, so the -5 cannot come back and the expected table is
    // adjusted.
    saved[40] = -2;
    EXPECT_EQ(other, saved);
}

}  // namespace
