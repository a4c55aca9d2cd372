// Test support of the selection room: a scripted session with the shell's
// slots, a helper that names primitives by letters, and the block and
// list readers the selection tests compare.
#pragma once

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/input_source.h"
#include "main/shell/pointing/pointing_test_support.h"

namespace selection_test {

class SelectionSession : public pointing_test::PointingSession {
protected:
    void SetUp() override
    {
        PointingSession::SetUp();
        x->snap_mode = 3;  // points as clicked
        x->TAGCH = 0;
        x->TAG_L = x->TAG_C = x->TAG_S = x->TAG_O = 0;
        x->command_title[0] = '\0';
    }

    // A new script: nothing left of the last one, no exit request.
    void fresh_script()
    {
        s.input().clear();
        host_clear_exit_request();
    }
    // The script was taken whole and no wait found it used up.
    bool script_used()
    {
        s.input().settle();
        return s.remaining() == 0 && !s.ran_out();
    }
    // An empty list.
    void clear_drawing()
    {
        z->slot_array[0][0] = SLOT_END;
        z->last_end = 0;
        names_.clear();
    }
    // A line or a circle remembered under a letter.
    void line(char name, double x1, double y1, double x2, double y2, int layer, int group, int colour)
    {
        remember(name, xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, layer, group, colour, 1));
    }
    void circle(char name, double cx, double cy, double r, int layer, int group, int colour)
    {
        remember(name, xtov_set_arc(z, nullptr, 0, 0, cx, cy, r, 0, 360, layer, group, colour, 1));
    }

    // The letters of the primitives from the index to the next end marker,
    // sorted; '?' for a primitive that is none of them.
    std::string letters_from(int start) const
    {
        std::string out;
        std::istringstream lines(drawing_dump(z, DrawingDumpOptions{false, start}));
        for (std::string l; std::getline(lines, l);) {
            const auto it = names_.find(l);
            out += it != names_.end() ? it->second : '?';
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The primitives of the selection block.
    std::string block() const
    {
        if (x->block_last - x->block_first <= 1) return "";
        return letters_from(x->block_first + 1);
    }
    // Live primitives from first up to (not including) last.
    int live_between(int first, int last) const
    {
        int n = 0;
        for (int i = first; i < last && i <= z->mat; ++i)
            if (zumen_type16(z, i) > 0) n += 1;
        return n;
    }
    // All seven words of the slots 0 to the end marker.
    std::vector<int32_t> list_words() const
    {
        std::vector<int32_t> out;
        int end = 0;
        while (end <= z->mat && zumen_type16(z, end) != -1) ++end;
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
            out.insert(out.end(), z->slot_array[k], z->slot_array[k] + end + 1);
        return out;
    }

private:
    void remember(char name, int index) { names_[drawing_dump_primitive(z, index)] = name; }
    std::map<std::string, char> names_;
};

}  // namespace selection_test
