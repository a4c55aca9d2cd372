// The selection block and what the selections share: prompts, point and
// pick input, the block's markers, its extents and its display.
//
// The block lies behind the live part of the current drawing's list: the
// slot in front of it holds the block marker (type word -2, passed over by
// every walk of the list like a deleted slot), the slot after it an end
// marker.  Host state (Xval):
//   block_first      selection start: index of the block marker
//   block_last       selection end: index of the end marker after the block
//   block_end        third marker (the cut selection's)
//   selection_points selection corners: the points given, in their order
//   selection_rect   selection extents: x min, y min, x max, y max
//   command_title    the command's prompt prefix
//   TAGMD, TAGCH, TAGSEG, TAGLAY   selection type, confirmation mode,
//                    group and layer number; TAG_L, TAG_C, TAG_S, TAG_O
//                    the narrowing switches
// The block is empty when block_last - block_first is 1 or less.
#pragma once

#include <string>

#include "main/drawlib/store/zumen_record.h"

// Type word of the block marker.
constexpr int32_t kSelectionBlockMarker = -2;

// The command's prompt prefix followed by the text (UTF-8), as CP932.
std::string selection_prompt(const char* text_utf8);
// Puts the text (CP932) into the prompt.
void selection_set_prompt(const std::string& text);

// Pick input (slot 168) with the cursor kind, cursor line style and
// rubber-band mode; returns the input result.  The click is in click_x,
// click_y.
int selection_pick_input(int cursor, int line_style, int rubber);
// Point input (slot 170) likewise; the point (snapped by the snap mode) is
// in click_x, click_y, and the base point follows it.
int selection_point_input(int cursor, int line_style, int rubber);
// The nearest primitive of the click (skip-locked, slot 285); -1 for none.
int selection_pick_nearest();
// The warning sound (slot 195).
void selection_warning();

// The first end marker (low 16 bits 0xFFFF) from the index; -1 for none.
int selection_find_end(const ZumenRecord* z, int from);

// Turns a fresh gather into the selection block; 1 when it is not empty.
int finalize_selection_block();
// Shows the block by the confirmation mode and asks "図形確認(Y/N)"; 1 when
// there was a block.  A refusal leaves input result 2.
int confirm_selection();
// The extents box drawn with exclusive-or (-1: white); twice removes it.
void draw_selection_box(int colour);
// The primitives from the index drawn with the display colour (255: none).
void highlight_selection(int first, int colour);
