// Rewriting the text of a text primitive, in place or elsewhere, keeping its
// attributes, link number and writing direction.
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/primitives/primitive_write.h"

// Opens count free slots at index by moving everything from there through the end marker up.
// Indexes at or above index held by a caller are then off by count. Returns 0 before anything is
// moved when there is no room.
int xtov_text_make_room(ZumenRecord* z, int index, int count)
{
    xtov_set_guards(z);
    if (index < 0 || count < 0) return 0;
    const int e = xtov_find_end(z, index);
    if (e < 0) return 0;
    if (index < z->max) {
        if (e + count + 100 > z->max && !xtov_set_end(z, e + count + 5100)) return 0;
    } else if (e + count + 10 > z->mat) {
        // The reserve list never grows.
        return 0;
    }
    // Runs from the end down because the two ranges overlap; going up would overwrite slots not
    // yet moved.
    for (int i = e; i >= index; --i)
        for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
            z->slot_array[k][i + count] = z->slot_array[k][i];
    for (int i = index; i < index + count; ++i) z->slot_array[0][i] = SLOT_FREE;
    return 1;
}

int xtov_moji_change(ZumenRecord* z, int index, const char* text, int mode)
{
    if (index < 0 || index > z->mat || !text) return -1;
    int target = index;
    if (mode < 0) {
        target = -mode;
        mode = 1;
    }
    if (zumen_type16(z, index) <= 0) return -1;
    const int kind = zumen_kind(z, index);
    if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) return -1;
    if (!text[0]) {
        xtov_delete_primitive(z, index);
        return -1;
    }
    if (mode < 0 || mode > 3) return -1;

    const int k = xtov_slot_count(z, index);
    int32_t* const* w = z->slot_array;
    const int a = index + 1;
    const double x = w[3][index], y = w[4][index];
    const double width = w[1][a], height = w[2][a], spacing = w[3][a];
    const double rotation = w[4][a] / 1000000.0, slant = w[5][a] / 1000000.0;
    const int alignment = w[6][a] & 0x0F;
    // Saved before the old slots are deleted or overwritten. The writer is given neither the link
    // number nor the writing direction, so both words are put back at the end.
    const int32_t head_word2 = w[2][index];
    const int32_t attr_word6 = w[6][a];

    xtov_save_active(z);
    z->active_layer = zumen_layer(z, index);
    z->active_group = static_cast<int16_t>(w[1][index] & 0xFFFF);
    z->active_color = (head_word2 >> 8) & 0xFF;
    z->active_style = head_word2 & 0xFF;

    auto write_at = [&](int at) {
        return xtov_text_set_active(z, at, text, x, y, width, height, spacing, rotation, slant,
                                    alignment, 0);
    };

    int result = -1;
    switch (mode) {
    case 0: {
        // In place: the slots the new text needs are known from its layout.
        char converted[2100];
        int new_kind = 0;
        const int k2 = xtov_text_layout(text, &new_kind, converted, sizeof converted);
        if (k2 == 0) break;
        // Room first, so that a drawing that cannot grow keeps its old text.
        int old_at = index;
        // With 3 old and 5 new slots the old text moves to index + 2, and deleting it there leaves
        // five free slots from index on.
        if (k2 > k) {
            if (!xtov_text_make_room(z, index, k2 - k)) break;
            old_at = index + (k2 - k);
        }
        xtov_delete_primitive(z, old_at);
        result = write_at(index);
        break;
    }
    case 1:
        // The negative argument asks for a search. The old text goes only once the new one is
        // written, so a failure keeps it.
        result = write_at(-target);
        if (result >= 0) xtov_delete_primitive(z, index);
        break;
    case 2: {
        result = write_at(-index);
        if (result < 0) break;
        const int k2 = xtov_slot_count(z, result);
        // A text that now needs fewer slots returns to the old place; otherwise it stays where the
        // search put it.
        if (k2 < k) {
            xtov_delete_primitive(z, result);
            xtov_delete_primitive(z, index);
            result = write_at(index);
        } else {
            xtov_delete_primitive(z, index);
        }
        break;
    }
    case 3: {
        const int e = xtov_find_end(z, 0);
        result = e > 0 ? write_at(-e) : write_at(e);
        if (result >= 0) xtov_delete_primitive(z, index);
        break;
    }
    }

    // Skipped when nothing live was written. Word 2 also holds colour and style, so these return
    // exactly as stored.
    if (result >= 0 && result <= z->mat && zumen_type16(z, result) > 0) {
        z->slot_array[2][result] = head_word2;
        z->slot_array[6][result + 1] = attr_word6;
    }
    // The cases above leave by break, never by return, so the saved attributes are restored after
    // a failure too.
    xtov_restore_active(z);
    return result;
}
