// The program's drawing formats by extension: the chooser offers the
// extensions of the kinds of the table the engine reads, the program keeps
// Gyp, Gyw and (unless "拡張" is ticked) DXF itself, and a kind the chooser
// does not offer (MDL, OM3, Gys) is asked for like any unknown extension.
#include <string>

#include "main/base/basic_utils.h"
#include "main/fileops/open_save/drawing_formats.h"
#include "main/fileops/open_save/open_save_test_support.h"

namespace files_test {
namespace {

using DrawingFormats = FilesSession;

TEST_F(DrawingFormats, KnownExtensionsAreTheChoosersRowsInAnyCase)
{
    struct Case {
        const char* extension;
        int index;  // -1: unknown
        int own;    // with "拡張" clear, then ticked
        int ownExtended;
    };
    const Case cases[] = {
        {".gyp", 0, 1, 1},      {".GyW", 1, 1, 1},      {".gyz", 2, 0, 0},  {".GYX", 3, 0, 0},
        {".dxf", 4, 1, 0},      {".dwg", 5, 0, 0},      {".jwc", 6, 0, 0},  {".jww", 7, 0, 0},
        {".P21", 8, 0, 0},      {".sfc", 9, 0, 0},      {".mdl", -1, -1, -1}, {".om3", -1, -1, -1},
        {".gys", -1, -1, -1},   {".gypgyx", -1, -1, -1}, {"gyp", -1, -1, -1}, {".xyz", -1, -1, -1},
        {"", -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(drawing_format_index(c.extension), c.index);
        if (c.index >= 0) { EXPECT_EQ(host_compare_nocase(drawing_format_extension(c.index), c.extension), 0); }
        x->dxf_extention_sw = 0;
        EXPECT_EQ(drawing_format_is_own(c.extension), c.own);
        x->dxf_extention_sw = 1;
        EXPECT_EQ(drawing_format_is_own(c.extension), c.ownExtended);
    }
    x->dxf_extention_sw = 0;
    EXPECT_EQ(drawing_format_index(nullptr), -1);
    EXPECT_EQ(drawing_format_extension(10), nullptr);
}

TEST_F(DrawingFormats, AKindTheChooserDoesNotOfferIsAskedFor)
{
    // An MDL file is the engine's kind, not the chooser's: the chooser
    // comes up (Gyw first), and Escape leaves the drawing as it was.
    write_line_drawing("plan.gyw", 120);
    s.right_click(20, 20);
    EXPECT_EQ(file_open_drawing(z, stored("plan.mdl").c_str(), 0, 0), 200);
    EXPECT_EQ(s.dump(), "");
}

}  // namespace
}  // namespace files_test
