/*
 * Erases primitives by zeroing the type word of each slot they occupy, leaving the other words in
 * place. That is what makes a restore possible: single_erase keeps the first slot's seven words in
 * an EraseRecord, and restore_erase compares them with the drawing before it writes the type words
 * back. take_back_last_line instead relies on the host's copy of the last drawn line and erases
 * only while that copy still matches.
 */
#include "plugins/aids/kitpage_a/single_erase.h"

#include <cstring>

#include "plugins/common/host_steps.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace kitpage_a {

namespace {

// Type word given to the slots of a restored run after its first.
constexpr int32_t kContinuation = 0xFE00;

}  // namespace

int erase_slot_count(int index)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || index < 0 || index > z->mat) return 0;
    const int kind = plugkit::host<&Xproc::type_word_kind>(static_cast<int>(z->slot_array[0][index]));
    switch (kind) {
    case 2: return 1;
    case 3: return 2;
    case 5:
    case 6: return plugkit::text_slot_count(plugkit::text_characters(z, index));
    // The count is stored in word 1 of the following slot, so a primitive in the last slot, mat,
    // has none to read and counts as 0.
    case 15: return index + 1 <= z->mat ? z->slot_array[1][index + 1] : 0;
    default: return 0;
    }
}

bool restore_erase(EraseRecord& r)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || r.index < 0 || r.slots <= 0 || r.index + r.slots - 1 > z->mat) return false;
    // Word 0 is left out because the erase zeroed it; a difference in words 1 to 6 means the slot
    // was reused.
    for (int w = 1; w < 7; ++w)
        if (z->slot_array[w][r.index] != r.words[w]) return false;
    for (int i = 0; i < r.slots; ++i)
        if (plugkit::slot_type16(z, r.index + i) != 0) return false;
    // The first slot gets this value too, then its recorded type word on the next line.
    for (int i = 0; i < r.slots; ++i) z->slot_array[0][r.index + i] = kContinuation;
    z->slot_array[0][r.index] = r.words[0];
    plugkit::draw_one(r.index, 3);
    plugkit::modified() = 1;
    // Only one erase can be restored; with the record empty, a second right click in a row ends
    // the command.
    r = EraseRecord{};
    return true;
}

void single_erase()
{
    ZumenRecord* z = plugkit::drawing();
    if (plugkit::xv() == nullptr || z == nullptr || plugkit::icon_editor_active()) return;
    EraseRecord record;
    for (;;) {
        plugkit::set_prompt("\x90\xFC\x8F\xC1\x8B\x8E" /* 線消去 */);
        plugkit::input_kind() = 4;
        plugkit::rubber_mode() = 0;
        plugkit::cursor_pen() = -1;
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_pick_primitive>();
        if (plugkit::input_result() != 1) {
            if (plugkit::input_result() == 2 && restore_erase(record)) continue;
            plugkit::warning_sound();
            return;
        }
        plugkit::pick_skips_locked() = 1;
        plugkit::set_snapped_point(plugkit::input_point());
        plugkit::host<&Xproc::snap_pick_any>();
        plugkit::pick_skips_locked() = 0;
        const int found = plugkit::last_primitive();
        if (found < 0) {
            plugkit::warning_sound();
            return;
        }
        const int slots = erase_slot_count(found);
        // The record is untouched here, so a right click can still restore the erase before this
        // pick.
        if (slots <= 0 || found + slots - 1 > z->mat) {
            plugkit::warning_sound();
            continue;
        }
        plugkit::draw_one(found, 2);
        record.index = found;
        record.slots = slots;
        // Must come before the type words are zeroed, since word 0 survives only in the record.
        for (int w = 0; w < 7; ++w) record.words[w] = z->slot_array[w][found];
        for (int i = 0; i < slots; ++i) z->slot_array[0][found + i] = 0;
        plugkit::modified() = 1;
        plugkit::drawing_edit_flag() = 1;
    }
}

void take_back_last_line()
{
    ZumenRecord* z = plugkit::drawing();
    if (plugkit::xv() == nullptr || z == nullptr || plugkit::icon_editor_active()) return;
    const int i = plugkit::last_line_index();
    const int32_t* copies = plugkit::last_line_words();
    bool unchanged = i >= 0 && i <= z->mat;
    for (int w = 0; unchanged && w < 7; ++w)
        if (z->slot_array[w][i] != copies[w]) unchanged = false;
    if (!unchanged) {
        plugkit::warning_sound();
        return;
    }
    const int kind = plugkit::host<&Xproc::type_word_kind>(static_cast<int>(z->slot_array[0][i]));
    const int saved = plugkit::last_primitive();
    plugkit::draw_one(i, 2);
    plugkit::last_primitive() = saved;
    z->slot_array[0][i] = 0;
    // Clears the low 16 bits, the type, and keeps the upper half: 0x0001FE00 becomes 0x00010000.
    if (kind == 3 && i + 1 <= z->mat) z->slot_array[0][i + 1] &= ~0xFFFF;
    plugkit::xv()->base_x = z->slot_array[3][i];
    plugkit::xv()->base_y = z->slot_array[4][i];
    plugkit::host<&Xproc::base_point_to_screen>();
    // Forgets the line, so a repeated call only sounds the warning.
    plugkit::last_line_index() = -1;
    std::memset(plugkit::last_line_words(), 0, sizeof(int32_t) * 7);
    plugkit::modified() = 1;
}

}  // namespace kitpage_a
