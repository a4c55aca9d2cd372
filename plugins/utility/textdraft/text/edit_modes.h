// The modes of MOJIEDI (text editing) and what they share: the run state,
// the prompts with the two parts of a text, the placing of a part behind
// the end of the list.
#pragma once

#include <string>

#include "plugins/common/state_fields.h"

namespace textdraft {

enum EditMode : int {
    kEditStretch = 0,
    kSplitText = 1,
    kJoinTexts = 2,
    kMoveText = 3,
    kPartColour = 4,
    kHorizontal = 5,
    kVertical = 6,
    kDirectMove = 7,
};

struct EditRun {
    int32_t mode = kEditStretch;
    int32_t rotate = 0;       // turn by 90 degrees with the writing direction
    int32_t pick_locked = 0;  // texts on locked layers can be picked
    int next = 0;             // where the next pick starts
};

// Each mode returns when the right button is pressed at its first prompt.
void edit_stretch_mode(EditRun& r);
void split_text_mode(EditRun& r);
void join_texts_mode(EditRun& r);
void part_colour_mode(EditRun& r);
void move_text_mode(EditRun& r, bool keep_grab_offset);
void writing_direction_mode(EditRun& r, bool vertical);

// The pattern with each "%s" replaced by the next argument.
std::string format_prompt(const char* pattern, const std::string& a, const std::string& b = {});
// A pick at the last click (host_pick_primitive already waited).
bool ask_text_pick(const char* prompt, int cursor_kind, int rubber);
// A point input (host_get_point) with the prompt.
bool ask_text_point(const char* prompt, int cursor_kind, int rubber);
// The rubber line (kind 6, style 1) from the point.
void rubber_line_from(plugkit::Point p);
// The drag preview (rubber kind 12) of the block at the scratch index,
// anchored at the point.
void drag_scratch_from(plugkit::Point anchor);
// The position (words 3 and 4) of a text.
plugkit::Point text_position(int index);
// The first end mark from index 0 and the block from the scratch index
// moved there; returns the index of the block's first primitive.
int place_scratch_block();

}  // namespace textdraft
