/*
 * Erases primitives by zeroing word 0 of their slots, which leaves the other words in place. The
 * pick command loops over picks and can put back its latest erase, using the slot index in
 * erase_work and a local record of the first slot. The other command removes the primitive noted
 * in the temp_copy fields, provided the slot still matches that copy. Both draw in erase mode
 * before they clear the slots.
 */
#include "main/commands/erase_by_pick.h"

#include <cstring>

#include "main/commands/command_support.h"
#include "main/drawlib/primitives/primitive_words.h"
#include "main/host/input/input_source.h"
#include "main/host/runner/command_runner.h"

using namespace builtin_cmd;

namespace {

// The take-back record of one run of the pick erase.
struct TakeBack {
    // Zero means there is nothing to take back.
    int slots = 0;
    int32_t words[7] = {};
};

void draw_primitive(int index, int mode)
{
    Xval* x = xv();
    x->last_written = index;
    x->draw_mode_index = mode;
    x->temp_draw_off = 0;
    t()->host_draw_current_primitive();
}

// Puts the erased primitive back; false when that is no longer possible.
bool take_back(TakeBack& record)
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    const int at = x->erase_work;
    bool ok = at >= 0 && record.slots > 0 && at + record.slots - 1 <= z->mat;
    // Starts at word 1, as erasing has zeroed word 0. A difference in the others shows that the
    // slot was reused.
    for (int w = 1; ok && w < 7; ++w)
        if (z->slot_array[w][at] != record.words[w]) ok = false;
    for (int i = 0; ok && i < record.slots; ++i)
        if ((z->slot_array[0][at + i] & 0xFFFF) != 0) ok = false;
    if (!ok) return false;
    // All slots get 0xFE00 first, then the head slot gets its saved word 0, so the order of these
    // two lines matters.
    for (int i = 0; i < record.slots; ++i) z->slot_array[0][at + i] = 0xFE00;
    z->slot_array[0][at] = record.words[0];
    draw_primitive(at, 3);
    x->erase_work = -1;
    record = TakeBack{};
    return true;
}

}  // namespace

int erase_slot_count(const ZumenRecord* z, int index)
{
    if (z == nullptr || index < 0 || index > z->mat) return 0;
    const int32_t head = z->slot_array[0][index];
    // The kind is the second lowest byte of word 0: 0x0301 gives kind 3, which takes two slots.
    // Kinds not listed give 0, and the pick command refuses them.
    switch ((head >> 8) & 0xFF) {
    case 2: return 1;
    case 3: return 2;
    case 5:
    // Word 5 holds a length, six to a slot from the third slot on: 6 gives 3 + 5 / 6 = 3 slots, 7
    // gives 3 + 6 / 6 = 4.
    case 6: return 3 + (z->slot_array[5][index] - 1) / 6;
    // The count of this kind stands in its second slot, hence the bounds check before reading it.
    case 15: return index + 1 <= z->mat ? z->slot_array[1][index + 1] : 0;
    default: return 0;
    }
}

void cmd_erase_by_pick()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    x->erase_work = -1;
    TakeBack record;
    // The prompt says what the right button does now: take the last erase
    // back, or end.
    const std::string prompt = sj("線消去［右クリック：終了］");
    const std::string prompt_back = sj("線消去［右クリック：元に戻す］");
    for (;;) {
        set_prompt(x->erase_work >= 0 ? prompt_back : prompt);
        set_input(4, -1, 0);
        t()->host_pick_primitive();
        // A closing program, and Escape or another command ending this
        // one, keep what was erased.
        if (host_exit_requested() || host_commands_ending()) return;
        if (x->input_result == 2) {
            // A successful take-back clears the record, so a second right click in a row ends the
            // command.
            if (take_back(record)) continue;
            t()->play_error_sound();
            return;
        }
        z->by_lock_layer = 1;
        x->snap_x = x->click_x;
        x->snap_y = x->click_y;
        t()->snap_pick_any();
        // Reset before the result is examined, so no way out of the loop leaves the flag set.
        z->by_lock_layer = 0;
        const int found = x->last_written;
        if (found < 0) {
            t()->play_error_sound();
            return;
        }
        const int slots = erase_slot_count(z, found);
        // A primitive that cannot be erased lets the user pick again, whereas finding nothing ends
        // the command.
        if (slots <= 0 || found + slots - 1 > z->mat) {
            t()->play_error_sound();
            continue;
        }
        draw_primitive(found, 2);
        // Only the latest erase is remembered; each new one replaces the record.
        x->erase_work = found;
        record.slots = slots;
        for (int w = 0; w < 7; ++w) record.words[w] = z->slot_array[w][found];
        for (int i = 0; i < slots; ++i) z->slot_array[0][found + i] = 0;
        x->changed_flag = 1;
    }
}

int cmd_erase_last_line()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return 0;
    const int i = x->temp_copy_index;
    bool ok = i >= 0 && i <= z->mat;
    // All seven words must equal the saved copy, so a slot changed since then is not erased.
    for (int w = 0; ok && w < 7; ++w)
        if (z->slot_array[w][i] != x->temp_copy_words[w]) ok = false;
    if (!ok) {
        t()->play_error_sound();
        return 0;
    }
    const int kind = (z->slot_array[0][i] >> 8) & 0xFF;
    const int saved = x->last_written;
    draw_primitive(i, 2);
    // draw_primitive overwrites last_written, so the caller's value is put back.
    x->last_written = saved;
    z->slot_array[0][i] = 0;
    // Kind 3 has a second slot. Only the low 16 bits of its word 0 are cleared: 0x0001FE00 becomes
    // 0x00010000.
    if (kind == 3 && i + 1 <= z->mat) z->slot_array[0][i + 1] &= ~0xFFFF;
    // The start point can still be read here, since only word 0 was cleared.
    set_base_point(z->slot_array[3][i], z->slot_array[4][i]);
    t()->base_point_to_screen();
    // With the index at -1 a second run is refused until a new line has been noted.
    x->temp_copy_index = -1;
    std::memset(x->temp_copy_words, 0, sizeof x->temp_copy_words);
    x->changed_flag = 1;
    return 1;
}
