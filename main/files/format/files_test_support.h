// Helpers shared by the tests of the drawing files: scratch folders named by
// stored paths, and small drawings.
#pragma once

#include <fstream>
#include <string>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace files_test {

using Drawing = ScopedDrawing;

// A scratch folder whose files are named by stored paths.
class Folder {
public:
    // The name is appended to the folder path with no separator added. stored() and posix() start
    // from the same joined path, so a file written through one form can be checked through the
    // other.
    std::string stored(const std::string& name) const
    {
        return platform::to_stored_path(folder_.path() + name);
    }
    std::string posix(const std::string& name) const { return folder_.path() + name; }
    std::string read(const std::string& name) const { return platform::test::read_text(posix(name)); }
    void write(const std::string& name, const std::string& bytes) const
    {
        platform::test::write_text(posix(name), bytes);
    }
    // Tests by opening the file for reading, so a file that is there but cannot be opened counts
    // as absent.
    bool exists(const std::string& name) const
    {
        return std::ifstream(posix(name)).good();
    }

private:
    platform::test::ScratchFolder folder_;
};

// The index argument is the negated current end, taken from the record at each call, so callers
// need not track where the drawing ends.
inline int add_line(ZumenRecord* z, double x1, double y1, double x2, double y2)
{
    return xtov_line_set(z, -z->last_end, x1, y1, x2, y2);
}

inline int add_arc(ZumenRecord* z, double cx, double cy, double r, double a1, double a2)
{
    return xtov_en_set(z, -z->last_end, cx, cy, r, a1, a2);
}

// The text goes on as a C string with its bytes unconverted: it must already be in the drawing's
// encoding, and anything after an embedded NUL is lost.
inline int add_text(ZumenRecord* z, const std::string& text, double x, double y, double w,
                    double h, double spacing = 0, double angle = 0, int alignment = 0,
                    int vertical = 0)
{
    return xtov_text_set_active(z, -z->last_end, text.c_str(), x, y, w, h, spacing, angle, 0,
                                alignment, vertical);
}

inline std::string dump(const ZumenRecord* z) { return drawing_dump(z); }

}  // namespace files_test
