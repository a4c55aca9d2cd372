// Creating, resetting and closing drawings.
#include <cstring>

#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/store/file_identity.h"
#include "main/base/basic_utils.h"
#include "main/files/format/codec/header_ranges.h"
#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

// Both hooks are process-wide, shared by every drawing, and stay null until the display layer sets
// them. A change affects only releases made after it.
DrawlibObjectReleaser g_pen_releaser = nullptr;
DrawlibObjectReleaser g_image_releaser = nullptr;

// Default display colours of colour numbers 0..15 (0x00BBGGRR).
constexpr uint32_t kDefaultColors[16] = {
    0xFFFFFF, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00, 0x00FFFF, 0xFFFFFF,
    0xC0C0C0, 0x800000, 0x000080, 0x800080, 0x008000, 0x808000, 0x008080, 0x808080,
};

// Windows pen style used for each line style 0..8.
constexpr int32_t kPenStyles[9] = {5, 0, 1, 2, 3, 4, 4, 1, 1};

// Dash patterns of the line styles (positive drawn, negative skipped, 0 ends).
void set_line_style_patterns(ZumenRecord* z)
{
    std::memset(z->line_style_data, 0, sizeof z->line_style_data);
    // Entries left out of a row are zero, so every pattern ends in a 0; the longest one fills
    // eight entries and leaves the ninth as its end. Styles 0 and 1 start with the end and so hold
    // no dashes. Style 4 draws 20, skips 1, draws 1, skips 1 and then repeats, a period of 23.
    const double patterns[9][9] = {
        {0},
        {0},
        {4, -1, 0},
        {1, -1, 0},
        {20, -1, 1, -1, 0},
        {10, -1, 1, -1, 1, -1, 0},
        {10, -1, 1, -1, 1, -1, 1, -1, 0},
        {8, -1, 0},
        {12, -1, 0},
    };
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 9; ++k) z->line_style_data[s][k] = patterns[s][k];
}

// Copies at most size - 1 bytes and always terminates: with a 32-byte field, a 40-byte text leaves
// 31 bytes and the 0. The size must be at least 1 and src must not be null.
void copy_bounded(char* dst, std::size_t size, const char* src)
{
    std::size_t n = std::strlen(src);
    if (n >= size) n = size - 1;
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

// The kanji font name every slot starts with ("ＭＳ Ｐ明朝"), as CP932 bytes.
const std::string& default_kanji_font_name()
{
    // The conversion runs once, on the first call; the returned reference stays good for later
    // calls because the string is static.
    static const std::string name = platform::utf8_to_cp932("ＭＳ Ｐ明朝");
    return name;
}

// All layers shown, none locked, none known to hold primitives, no fills.
void reset_layer_tables(ZumenRecord* z)
{
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        z->disp_layer[l] = 1;
        z->lock_layer[l] = 0;
        z->layer_exist[l] = 0;
        z->paint_layer_color[l] = -1;
    }
}

}  // namespace

void drawlib_set_pen_releaser(DrawlibObjectReleaser releaser) { g_pen_releaser = releaser; }
void drawlib_set_image_releaser(DrawlibObjectReleaser releaser) { g_image_releaser = releaser; }

int drawlib_clipboard_format()
{
    // Registered formats of the window system take numbers from 0xC000 on;
    // drawings use one fixed number of that range.
    return 0xC0A7;
}

// Works on a drawing whose pens are already gone, since each entry is nulled as it is released and
// null entries are skipped. The row keys (colour, width, style) are cleared too, so that no row
// goes on describing a pen that no longer exists.
void xtov_release_pens(ZumenRecord* z)
{
    for (auto& row : z->pen_cache)
        for (void*& pen : row) {
            if (pen && g_pen_releaser) g_pen_releaser(pen);
            pen = nullptr;
        }
    std::memset(z->pen_row_color, 0, sizeof z->pen_row_color);
    std::memset(z->pen_row_width, 0, sizeof z->pen_row_width);
    std::memset(z->pen_row_style, 0, sizeof z->pen_row_style);
}

void xtov_release_images(ZumenRecord* z)
{
    // Only the first `image_cache_count` entries are in use. Both arrays are tested for null
    // because a drawing may not have allocated its cache yet. With the count at 0 afterwards, a
    // second call does nothing.
    for (int i = 0; i < z->image_cache_count; ++i) {
        if (z->image_cache_image && z->image_cache_image[i]) {
            if (g_image_releaser) g_image_releaser(z->image_cache_image[i]);
            z->image_cache_image[i] = nullptr;
        }
        if (z->image_cache_name && z->image_cache_name[i])
            z->image_cache_name[i] = static_cast<char*>(host_free(z->image_cache_name[i]));
    }
    z->image_cache_count = 0;
}

int xtov_header_defaults(ZumenRecord* z)
{
    z->mem = 0;
    set_header_block_defaults(z->header);
    z->version = 5.0;
    return 1;
}

// Fills a record that is either all zero or already initialised. The present pointers of the layer
// stack, the active stack and the names are passed to the allocation helpers, so uninitialised
// memory here would hand them stray addresses.
int xtov_context_defaults(ZumenRecord* z)
{
    // Display switches and the layer stack.
    z->real_draw = 0;
    z->lock_layer_color = 0xC0C0C0;
    z->pen_flush_sw = 1;
    z->draw_limit = -1;
    z->draw_kanji_mode = 1;
    z->draw_ank_mode = 1;
    z->display_switch_a = 1;
    z->display_switch_b = 1;
    // Each block has 1024 bytes, room for one 32-bit value for each of the layers 0..255.
    // xtov_reopen copies the same size, so the two must change together.
    for (auto& block : z->layer_stack)
        block = static_cast<int32_t*>(host_alloc_zeroed(block, 1024));
    // -1 marks the empty stack, because index 0 is already the first saved copy.
    z->layer_stack_top = -1;

    set_line_style_patterns(z);
    z->pattern_style = 1;
    z->clipboard_format = drawlib_clipboard_format();

    z->active_layer = 1;
    z->active_group = 1;
    z->active_color = 5;
    z->active_style = 1;

    z->disp_pen_width = 1;
    z->disp_mode = 15;
    z->disp_line_color = -1;
    z->disp_layer_number = -1;
    z->disp_text_color = -1;
    z->disp_paint_color = -1;
    z->disp_bscale = 1.0;
    z->dvxmin = z->dvymin = 0;
    z->dvxmax = z->dvymax = 100;
    z->dv_width = z->dv_height = 100;
    z->dw_width = z->dw_height = 100;

    // Each default is stored twice, in the `default_` tables and in the working pen tables, so the
    // working values can change while the defaults remain to go back to.
    for (int c = 0; c < 16; ++c) {
        z->default_color[c] = kDefaultColors[c];
        z->default_width[c] = 1;
        z->pen_color[c] = static_cast<int32_t>(kDefaultColors[c]);
        z->pen_width[c] = 1;
        z->default_width_copy[c] = 1;
        z->pen_width_mili[c] = 0.1;
    }
    // This pointer aims into the record itself. A byte copy of the record would leave it aimed at
    // the source, which is why xtov_reopen sets it again.
    z->pen_width_mili_ptr = z->pen_width_mili;

    for (int s = 0; s < 16; ++s) {
        z->kanji_font_kind[s] = 0;
        z->ank_font_kind[s] = 0;
        z->text_res[s] = 0;
        z->ank_res[s] = 0;
    }
    reset_layer_tables(z);
    for (int s = 0; s < 16; ++s) {
        copy_bounded(z->kanji_font_name[s], sizeof z->kanji_font_name[s],
                     default_kanji_font_name().c_str());
        copy_bounded(z->ank_font_name[s], sizeof z->ank_font_name[s], "Arial");
    }
    for (int s = 0; s < 9; ++s) z->pen_style[s] = kPenStyles[s];

    xtov_header_defaults(z);
    z->plot_scale = 0.001;
    z->dwxmin = z->dwymin = 0;
    z->dwxmax = z->dwymax = 100;
    z->print_scale = 100.0;

    const std::string temp = platform::to_stored_path(platform::private_temp_folder());
    copy_bounded(z->exec_path, sizeof z->exec_path, temp.c_str());

    // The nine views start with the full range of a signed 32-bit integer, -2^31 to 2^31 - 1, held
    // as doubles.
    for (int v = 0; v < 9; ++v) {
        z->view_xmin[v] = -2147483648.0;
        z->view_ymin[v] = -2147483648.0;
        z->view_xmax[v] = 2147483647.0;
        z->view_ymax[v] = 2147483647.0;
    }

    // Search filter.
    z->by_command = -1;
    z->by_layer = z->by_group = z->by_color = z->by_style = -1;

    // Scale 1 with sine 0 and cosine 1 is the identity: points pass through unchanged.
    z->trans_sx = z->trans_sy = 1.0;
    z->trans_sin = 0;
    z->trans_cos = 1.0;
    z->view_aspect = 0.625;
    z->control_text_write = 1;
    z->control_text_read = 1;
    z->meta_dpi = 2540;
    z->dot_skip_limit = 100;
    z->meta_type = 1;
    z->arc_gdi_limit = 300;
    z->last_win_dot_sw = 1;
    z->paint_flame_sw = 1;
    z->text_orgin_disp_size = 1.0;
    z->layer_paint_jun = -1;
    z->group_paint_jun = 1;
    z->disp_font_box_limit = 6.0;
    z->print_real_draw = 1;
    z->box_kanji = 1;
    z->disp_moji_max_size = 8000;
    z->crt_dpi = 100.0;
    z->arc_snap_angle_deg = 90.0;
    z->lock_paint_same_color_sw = 1;
    z->origin_mark_colours[0] = 3;  // highlight
    z->origin_mark_colours[1] = 6;  // paste origin
    z->origin_mark_colours[2] = 4;  // plotter origin
    z->origin_mark_colours[3] = 2;  // drawing origin
    z->mark_colour = -1;

    // Sixteen entries, the count xtov_reopen copies as well. Every entry starts with 1 in all four
    // attributes, so an entry read before it is written still holds valid numbers. Equal top and
    // bottom indexes mark the stack as empty.
    z->active_stack = static_cast<ActiveAttributes*>(
        host_alloc_zeroed(z->active_stack, 16 * static_cast<int>(sizeof(ActiveAttributes))));
    if (z->active_stack)
        for (int i = 0; i < 16; ++i) z->active_stack[i] = ActiveAttributes{1, 1, 1, 1};
    z->active_stack_top = z->active_stack_bottom = 0;

    // The names start as empty strings owned by this drawing; ymor_close frees them one by one.
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        z->layer_name[l] = host_string_build(z->layer_name[l], "", nullptr, 0);
        z->layer_group_name[l] = host_string_build(z->layer_group_name[l], "", nullptr, 0);
        z->layer_color[l] = -1;
        z->layer_style[l] = -1;
    }
    z->image_cache_limit = 64000000;

    for (auto& row : z->font_width_factor) row[0] = row[1] = 1.0;
    return 1;
}

// Returns the handle unlocked, so callers go through ymor_lock before touching the record. Returns
// null when the block, its lock or the slot arrays cannot be had, and nothing stays allocated for
// the caller to free.
ZumenHandle ymor_open()
{
    ZumenHandle h = platform::mem_alloc(sizeof(ZumenRecord));
    if (!h) return nullptr;
    auto* z = static_cast<ZumenRecord*>(platform::mem_lock(h));
    if (!z) {
        platform::mem_free(h);
        return nullptr;
    }
    // Must come before the defaults: they pass the record's pointers on as existing blocks, and
    // zeroing makes those pointers null.
    std::memset(static_cast<void*>(z), 0, sizeof *z);
    xtov_context_defaults(z);
    // The size of 1028 bytes is repeated in xtov_reopen, which copies this block whole.
    z->gyp_header_keep = static_cast<uint8_t*>(host_alloc_zeroed(nullptr, 1028));
    z->spare_block = nullptr;
    if (!xtov_alloc_slots(z, ZUMEN_INITIAL_CAPACITY)) {
        // Give back what the defaults allocated.
        platform::mem_unlock(h);
        // ymor_close takes its own lock and frees the record with everything it owns, so z is dead
        // from here on.
        ymor_close(h);
        return nullptr;
    }
    z->plot_scale = 0.001;
    z->print_scale = 100.0;
    // An end marker in the first slot makes the list empty. The slot arrays have to exist by now,
    // as this writes into them.
    z->slot_array[0][0] = SLOT_END;
    z->file_drive[0] = z->file_dir[0] = z->file_name[0] = 0;
    z->file_ext[0] = z->file_path[0] = z->file_folder_label[0] = 0;
    for (auto& row : z->font_width_factor) row[0] = row[1] = 1.0;
    platform::mem_unlock(h);
    return h;
}

// The pointer holds only while the block is locked; pair each successful call with ymor_unlock.
ZumenRecord* ymor_lock(ZumenHandle h)
{
    if (!h) return nullptr;
    return static_cast<ZumenRecord*>(platform::mem_lock(h));
}

int ymor_unlock(ZumenHandle h)
{
    if (!h) return 0;
    return platform::mem_unlock(h);
}

// Frees everything reachable from the record before the record itself, since the pointers live
// inside it. Returns 0 with nothing freed for a null handle or one that cannot be locked.
int ymor_close(ZumenHandle h)
{
    if (!h) return 0;
    auto* z = static_cast<ZumenRecord*>(platform::mem_lock(h));
    if (!z) return 0;
    // A drawing lives in a movable block, whose handle differs from its address. A handle that is
    // itself the address is refused and left alone.
    if (static_cast<void*>(z) == static_cast<void*>(h)) {
        platform::mem_unlock(h);
        return 0;
    }
    // A capacity above 0 tells that the cache arrays were allocated. The images and their names go
    // first, because they are found through the arrays freed right after.
    if (z->image_cache_capacity > 0) {
        xtov_release_images(z);
        z->image_cache_size = static_cast<int32_t*>(host_free(z->image_cache_size));
        z->image_cache_time = static_cast<int32_t*>(host_free(z->image_cache_time));
        z->image_cache_image = static_cast<void**>(host_free(z->image_cache_image));
        z->image_cache_name = static_cast<char**>(host_free(z->image_cache_name));
        z->image_cache_capacity = 0;
    }
    z->active_stack = static_cast<ActiveAttributes*>(host_free(z->active_stack));
    for (auto& block : z->layer_stack) block = static_cast<int32_t*>(host_free_checked(block));
    xtov_release_pens(z);
    if (z->gyp_header_keep)
        z->gyp_header_keep = static_cast<uint8_t*>(host_free(z->gyp_header_keep));
    if (z->spare_block) z->spare_block = host_free(z->spare_block);
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        z->layer_name[l] = static_cast<char*>(host_free(z->layer_name[l]));
        z->layer_group_name[l] = static_cast<char*>(host_free(z->layer_group_name[l]));
    }
    xtov_free_slots(z);
    // Every lock goes, then the block.
    while (platform::mem_unlock(h) > 0) {
    }
    platform::mem_free(h);
    return 1;
}

namespace {

// Null equals nothing, not even another null, so a missing name always takes the rebuilding path
// in xtov_reopen.
bool same_text(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

}  // namespace

// Works in three steps: save the pointers to w's own blocks, overwrite the whole record, then put
// the pointers back and copy the contents block by block. A null argument or w equal to p gives 0
// with nothing changed.
int xtov_reopen(ZumenRecord* w, const ZumenRecord* p)
{
    if (w == nullptr || p == nullptr || w == p) return 0;
    // Has to precede the record copy, which would overwrite the only references to w's pens and
    // the count of its images.
    xtov_release_pens(w);
    xtov_release_images(w);
    // The blocks w owns.
    int32_t* slots[ZUMEN_SLOT_WORDS];
    std::memcpy(slots, w->slot_array, sizeof slots);
    // These four describe the size and state of w's arrays, not of p's, so they travel with the
    // saved pointers.
    const int max = w->max;
    const int mau = w->mau;
    const int mat = w->mat;
    const int last_end = w->last_end;
    int32_t* layer_stack[10];
    std::memcpy(layer_stack, w->layer_stack, sizeof layer_stack);
    uint8_t* gyp_header_keep = w->gyp_header_keep;
    void* spare_block = w->spare_block;
    ActiveAttributes* active_stack = w->active_stack;
    char* names[ZUMEN_LAYERS];
    char* group_names[ZUMEN_LAYERS];
    std::memcpy(names, w->layer_name, sizeof names);
    std::memcpy(group_names, w->layer_group_name, sizeof group_names);
    int32_t* cache_size = w->image_cache_size;
    int32_t* cache_time = w->image_cache_time;
    void** cache_image = w->image_cache_image;
    char** cache_name = w->image_cache_name;
    const int32_t cache_capacity = w->image_cache_capacity;

    // From here until each pointer is put back, w refers to blocks owned by p. An owning pointer
    // added to the record needs its own save above and restore below, or both drawings would free
    // the same block.
    std::memcpy(static_cast<void*>(w), p, sizeof *w);

    w->pen_width_mili_ptr = p->pen_width_mili_ptr == p->pen_width_mili_white
                                ? w->pen_width_mili_white
                                : w->pen_width_mili;
    std::memcpy(w->layer_stack, layer_stack, sizeof layer_stack);
    // Copies contents only where both sides have a block, as an allocation may have failed in
    // either drawing.
    for (int i = 0; i < 10; ++i)
        if (w->layer_stack[i] != nullptr && p->layer_stack[i] != nullptr)
            std::memcpy(w->layer_stack[i], p->layer_stack[i], 1024);
    w->gyp_header_keep = gyp_header_keep;
    if (gyp_header_keep != nullptr && p->gyp_header_keep != nullptr)
        std::memcpy(gyp_header_keep, p->gyp_header_keep, 1028);
    // The spare block is the one block not kept: w's own is freed and the result replaces the
    // pointer copied from p.
    w->spare_block = host_free(spare_block);
    w->active_stack = active_stack;
    if (active_stack != nullptr && p->active_stack != nullptr)
        std::memcpy(active_stack, p->active_stack, 16 * sizeof(ActiveAttributes));
    for (int l = 0; l < ZUMEN_LAYERS; ++l) {
        // Names that were never changed keep their string, which spares most of the work when few
        // layers were renamed. Otherwise the old string is handed over to be rebuilt with p's
        // text.
        w->layer_name[l] = same_text(names[l], p->layer_name[l])
                               ? names[l]
                               : host_string_build(names[l], p->layer_name[l], nullptr, 0);
        w->layer_group_name[l] =
            same_text(group_names[l], p->layer_group_name[l])
                ? group_names[l]
                : host_string_build(group_names[l], p->layer_group_name[l], nullptr, 0);
    }
    w->image_cache_size = cache_size;
    w->image_cache_time = cache_time;
    w->image_cache_image = cache_image;
    w->image_cache_name = cache_name;
    w->image_cache_capacity = cache_capacity;
    w->image_cache_count = 0;

    // The slot arrays at the first size, holding what the untouched drawing
    // holds.  Should they fail to shrink, they stay larger and the capacity
    // says so.
    std::memcpy(w->slot_array, slots, sizeof slots);
    w->max = max;
    w->mau = mau;
    w->mat = mat;
    w->last_end = last_end;
    // xtov_set_end must see w's own capacity, hence the restore just above. If w had grown to 8000
    // and p has 3000, the arrays go from 8000 back to 3000.
    if (!xtov_set_end(w, p->max)) return 0;
    // Covers main area, guard and reserve area: for a capacity of 3000 that is 4501 words per
    // array. The guards come along with the copy, so they need no separate setting.
    const size_t words = static_cast<size_t>(p->max) + ZUMEN_ARRAY_EXTRA;
    for (int k = 0; k < ZUMEN_SLOT_WORDS; ++k)
        std::memcpy(w->slot_array[k], p->slot_array[k], words * sizeof(int32_t));
    w->mau = p->mau;
    w->mat = p->mat;
    w->last_end = p->last_end;
    return 1;
}

// Empties a drawing that is already open. Active attributes, layer names and most display settings
// stay as they are, unlike in xtov_reopen. The result is 0 in every case, so it tells nothing
// about success.
int xtov_new(ZumenRecord* z)
{
    z->plot_scale = 0.001;
    z->print_scale = 100.0;
    // Resizing comes before the end marker is written, so the marker lands in the arrays that stay
    // in use.
    xtov_set_end(z, ZUMEN_NEW_CAPACITY);
    z->slot_array[0][0] = SLOT_END;
    z->last_end = 0;
    z->file_drive[0] = 0;
    z->file_dir[0] = 0;
    xtov_set_open_file(z, nullptr, nullptr, nullptr, "untitled", ".GYW");
    z->drawing_comment[0] = 0;
    xtov_release_pens(z);
    reset_layer_tables(z);
    xtov_release_images(z);
    return 0;
}
