// Image elements, their conversions and the shared settings of the image
// commands (see image_elements.h).
#include "plugins/sheets/pageimage/images/image_elements.h"

#include <cmath>
#include <cstring>
#include <string>

#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace pageimage {

namespace {

// The character data from the index on, read without touching the words
// and never past 1023 bytes.
std::string image_stored_text(const ZumenRecord* z, int index)
{
    std::string out;
    // A negative index or one past the list gives an empty string, so callers may pass index + 3
    // without checking it.
    for (int slot = index; slot >= 0 && slot < z->mat && out.size() < 1023; ++slot) {
        // Stops at the first slot that is no continuation, so a name without a terminating zero
        // can't run on into the next element.
        if ((z->slot_array[0][slot] & 0xFFFF) != kImageContinuation) break;
        for (int w = 1; w <= 6; ++w)
            for (int b = 0; b < 2; ++b) {
                const char c = static_cast<char>((z->slot_array[w][slot] >> (8 * b)) & 0xFF);
                if (c == '\0') return out;
                out += c;
            }
    }
    return out;
}

std::string image_host_path(const char* p) { return p != nullptr ? std::string(p) : std::string(); }

}  // namespace

// Checks in an order that keeps the reads in bounds: all three fixed slots must lie in the list
// before any word is looked at. Callers rely on this to pass -1 or stale indexes.
bool is_image_element(const ZumenRecord* z, int index)
{
    if (z == nullptr || index < 0 || index + 3 > z->mat) return false;
    // Deleted heads and continuation slots have a type at or below zero and are refused here.
    if (plugkit::slot_type16(z, index) <= 0 || plugkit::slot_kind(z, index) != kImageKind) return false;
    // The kind alone is not enough; the marker in the second slot is what identifies an image
    // element.
    return (z->slot_array[4][index + 1] & 0xFFFF) == kImageMarker;
}

// The two kinds also serve as mask bits in pick_image_element, and 0 means no image, so it matches
// no mask.
int image_element_kind(const ZumenRecord* z, int index)
{
    if (!is_image_element(z, index)) return 0;
    return (z->slot_array[4][index + 2] & kImageFrameFlag) != 0 ? kImageFrames : kPastedImages;
}

ImageWords read_image(ZumenRecord* z, int index)
{
    ImageWords w;
    // Anything that is not an image gives the default words; a caller that needs to know the
    // difference has to test the index first.
    if (!is_image_element(z, index)) return w;
    int32_t* const* a = z->slot_array;
    w.x = a[3][index];
    w.y = a[4][index];
    w.width = a[5][index + 1];
    w.height = a[6][index + 1];
    w.resolution = a[1][index + 2];
    w.flags = a[4][index + 2];
    w.colour_word = a[5][index + 2];
    // Quality and depth share one word: (24 << 8) | 16 gives quality 16 and 24 bits.
    w.quality = a[6][index + 2] & 0xFF;
    w.colour_bits = (a[6][index + 2] >> 8) & 0xFF;
    w.name = image_stored_text(z, index + 3);
    return w;
}

std::string image_name(ZumenRecord* z, int index) { return image_stored_text(z, index + 3); }

int write_image(ZumenRecord* z, int index, const ImageWords& w, int limit)
{
    // Twelve bytes fit in a slot and the extra one leaves room for the final zero: 8 bytes take
    // one slot, 12 bytes take two.
    const int name_slots = static_cast<int>(w.name.size()) / 12 + 1;
    const int slots = 3 + name_slots;
    // Strictly below both limits, because the end marker goes into the slot after the element. On
    // failure 0 is returned and nothing has been written.
    if (z == nullptr || index < 0 || index + slots >= limit || index + slots >= z->mat) return 0;
    int32_t* const* a = z->slot_array;
    // Words not set below have to read as zero, whatever the slots held before.
    for (int k = 0; k < 3; ++k)
        for (int word = 0; word < 7; ++word) a[word][index + k] = 0;
    // Layer, group, colour and style come from the drawing's current settings, not from the words
    // passed in, so rewriting an element this way does not carry over its old ones.
    const int type = plugkit::host<&Xproc::make_type_word>(kImageKind, z->active_layer);
    a[0][index] = type & 0xFFFF;
    a[1][index] = z->active_group;
    a[2][index] = plugkit::host<&Xproc::make_type_word>(z->active_color, z->active_style);
    a[3][index] = w.x;
    a[4][index] = w.y;
    a[0][index + 1] = kImageContinuation;
    a[1][index + 1] = slots;
    a[2][index + 1] = 1;
    a[4][index + 1] = kImageMarker;
    a[5][index + 1] = w.width;
    a[6][index + 1] = w.height;
    a[0][index + 2] = kImageContinuation;
    a[1][index + 2] = w.resolution;
    a[4][index + 2] = w.flags;
    a[5][index + 2] = w.colour_word;
    a[6][index + 2] = (w.quality & 0xFF) | (w.colour_bits & 0xFF) << 8;
    plugkit::host<&Xproc::host_set_char_data>(z, index + 3, w.name.c_str());
    // Ends the list right behind the element, so the index must be the end of the list; writing in
    // the middle would cut off what follows.
    plugkit::put_end_marker(index + slots);
    return slots;
}

// Meant for the last element of the list, since the name may take a different number of slots and
// the end marker is put straight after it. Without room the old name stays and the caller is not
// told.
void store_image_name(ZumenRecord* z, int index, const std::string& name)
{
    const int name_slots = static_cast<int>(name.size()) / 12 + 1;
    if (index + 3 + name_slots >= z->mat) return;
    plugkit::host<&Xproc::host_set_char_data>(z, index + 3, name.c_str());
    // The count has to follow the new name length, or a walk through the list would step to the
    // wrong slot.
    z->slot_array[1][index + 1] = 3 + name_slots;
    plugkit::put_end_marker(index + 3 + name_slots);
}

std::string drawing_folder()
{
    const ZumenRecord* z = plugkit::drawing();
    // The drive and folder are simply joined; with no drawing the result is empty.
    return z != nullptr ? std::string(z->file_drive) + z->file_dir : std::string();
}

std::string resolved_in(const std::string& folder, const std::string& name)
{
    return image_host_path(plugkit::host<&Xproc::host_resolve_path>(folder.c_str(), name.c_str()));
}

std::string relative_to(const std::string& folder, const std::string& path)
{
    return image_host_path(plugkit::host<&Xproc::host_make_relative_path>(folder.c_str(), path.c_str()));
}

// Reads the size through the host's drawing routine, called with a null device context and dummy
// rectangles just for the two sizes it reports. On failure width and height keep their old values.
bool image_pixel_size(const std::string& name, int& width, int& height)
{
    if (name.empty()) return false;
    const std::string path = resolved_in(drawing_folder(), name);
    int w = 0, h = 0;
    if (plugkit::host<&Xproc::image_draw_file>(static_cast<HostDC>(nullptr), 0.0, 0.0, 10.0, 10.0, 0.0, 0.0, 20.0,
                                               20.0, path.c_str(), &w, &h) != 1 ||
        w < 1 || h < 1)
        return false;
    width = w;
    height = h;
    return true;
}

// Asks until an element of a wanted kind is hit. Returns its index, or -1 when the user cancels or
// the host is closing.
int pick_image_element(const char* prompt, int mask, int* kind)
{
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        if (!plugkit::ask_pick(prompt) || plugkit::host_closing()) return -1;
        const plugkit::Point p = plugkit::input_point();
        int kinds[10] = {}, indexes[10], found = 0;
        double distances[10] = {};
        // Entries the search leaves unused stay at -1, which image_element_kind answers with 0, so
        // the loop below can look at all ten.
        for (int& i : indexes) i = -1;
        // Limits the search to images: kind n is bit n - 1, so kind 15 is bit 14. The filter lives
        // in the drawing record and is put back to -1 straight after the search, or later searches
        // would still find only images.
        z->by_command = 1 << (kImageKind - 1);
        found = plugkit::host<&Xproc::xtov_gsearch>(z, 0, p.x, p.y, -plugkit::pick_distance(), 10, kinds, indexes,
                                                    distances);
        z->by_command = -1;
        z->by_lock_layer = 0;
        if (found > 10) found = 10;
        for (int n = 0; n < 10; ++n) {
            const int k = image_element_kind(z, indexes[n]);
            // Takes the first hit that fits the mask, so a frame lying over a pasted image does
            // not block the pick.
            if (k != 0 && (k & mask) != 0) {
                plugkit::last_primitive() = indexes[n];
                if (kind != nullptr) *kind = k;
                return indexes[n];
            }
        }
        plugkit::warning_sound();
    }
}

// A negative index means searching from the start of the list.
int image_end_from(int index) { return plugkit::end_index(index < 0 ? 0 : index); }

// Copies first and deletes the original only if that worked, so a full list loses nothing. The old
// index is dead afterwards; use the returned one.
int move_image_to_end(int index)
{
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::host<&Xproc::host_copy_primitive>(z, index, image_end_from(index));
    if (at < 0) return -1;
    plugkit::host<&Xproc::delete_primitive_current>(index);
    return at;
}

void draw_image(int index, int mode)
{
    plugkit::draw_one(index, mode);
}

void image_settings_init(ImageCommandSettings& s)
{
    // Overwrites the name pointer without freeing it, so call this on new settings or after
    // image_settings_free_strings.
    s = ImageCommandSettings{};
    s.name = plugkit::host<&Xproc::host_string_assign>(static_cast<char*>(nullptr), "",
                                                       static_cast<const char*>(nullptr), 0);
    s.type_count = kImageTypeCount;
}

namespace {

// Ties a settings key to its default and its integer field. Loading and saving walk the same
// table, so a new entry is handled by both.
struct ImageKey {
    const char* key;
    double fallback;
    int32_t ImageCommandSettings::*integer;
};

constexpr ImageKey kImageKeys[] = {
    {"c_mode", 0, &ImageCommandSettings::mode},
    {"edit_mode", 0, &ImageCommandSettings::edit_mode},
    {"ch_bit8pix_sw", 0, &ImageCommandSettings::depth_switch},
    {"ch_ext_sw", 1, &ImageCommandSettings::extension_switch},
    {"ch_name_sw", 1, &ImageCommandSettings::name_switch},
    {"make_method_radio", 0, &ImageCommandSettings::placement},
    {"ch_quality_sw", 1, &ImageCommandSettings::quality_switch},
    {"ch_dpi_sw", 1, &ImageCommandSettings::paste_dpi_switch},
    {"img_code", 0, &ImageCommandSettings::type_index},
    {"base_color", 16777215, &ImageCommandSettings::background},
    {"quality_type", 1, &ImageCommandSettings::quality_choice},
    {"ref_type", 1, &ImageCommandSettings::reference},
    {"bit8pix", 24, &ImageCommandSettings::colour_bits},
    {"set_dpi_sw", 1, &ImageCommandSettings::frame_dpi_switch},
    {"bmp_hirei_mode", 0, &ImageCommandSettings::keep_aspect},
};

}  // namespace

void image_settings_load(ImageCommandSettings& s)
{
    // The resolution is the one number that may have a fraction, so it stays out of the integer
    // table.
    s.resolution = plugkit::read_number("prt_dpi", 300);
    for (const ImageKey& k : kImageKeys) s.*k.integer = plugkit::truncated(plugkit::read_number(k.key, k.fallback));
    // A host without this service gives the default name instead of keeping the previous one.
    if (plugkit::served<&Xproc::host_ini_read_string_alloc>()) {
        // The old pointer is handed over and the returned one takes its place; the old one must
        // not be used again.
        char* name = plugkit::table()->host_ini_read_string_alloc(s.name, "bmp_name", nullptr, nullptr, ".\\PZQ");
        s.name = name;
    } else {
        image_settings_set_name(s, ".\\PZQ");
    }
    s.background_switch = 0;
    // Has to come last: the file can be edited by hand, and values such as type_index are later
    // used as array indexes.
    image_settings_clamp(s);
}

void image_settings_save(const ImageCommandSettings& s)
{
    plugkit::write_number("prt_dpi", s.resolution);
    for (const ImageKey& k : kImageKeys) plugkit::write_number(k.key, s.*k.integer);
    plugkit::host<&Xproc::host_ini_write_string>("bmp_name", image_settings_name(s).c_str(),
                                                 static_cast<const char*>(nullptr),
                                                 static_cast<const char*>(nullptr));
}

void image_settings_free_strings(ImageCommandSettings& s)
{
    if (s.name != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(s.name));
    // The null makes a second call harmless and lets a later assign start afresh.
    s.name = nullptr;
    s.chosen.clear();
}

void image_settings_clamp(ImageCommandSettings& s)
{
    if (s.type_index < 0 || s.type_index >= kImageTypeCount) s.type_index = 0;
    if (s.quality_choice < 0 || s.quality_choice > 2) s.quality_choice = 1;
    if (s.reference < 1 || s.reference > 3) s.reference = 1;
    s.colour_bits = usable_colour_bits(s.colour_bits);
    // Tested before the upper limit because comparisons with NaN are false; NaN, infinity and
    // negative values all become 0, which is allowed here.
    if (!std::isfinite(s.resolution) || s.resolution < 0) s.resolution = 0;
    if (s.resolution > 12000) s.resolution = 12000;
    // Drops the top byte that frames carry in their colour word: 0x800000FF becomes 0xFF.
    s.background &= 0xFFFFFF;
}

std::string image_settings_name(const ImageCommandSettings& s) { return image_host_path(s.name); }

void image_settings_set_name(ImageCommandSettings& s, const std::string& name)
{
    s.name = plugkit::host<&Xproc::host_string_assign>(s.name, name.c_str(), static_cast<const char*>(nullptr), 0);
}

void image_settings_set_file(ImageCommandSettings& s, const std::string& path)
{
    s.chosen = path;
    const ImagePathParts p = split_image_path(path);
    // The extension is kept only as type_index, so the name must be stored without it or
    // image_new_name would append a second one.
    image_settings_set_name(s, p.folder + p.base);
    s.type_index = image_type_of_extension(p.extension, s.type_index);
    // The panel's controls are bound to these fields by address and have to be told that code, not
    // the user, changed them.
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                        &s.name);
    plugkit::refresh_bound(&s.type_index);
}

// With only the name switch on, sub\b.png and the name .\renamed give renamed.png; with only the
// extension switch on and type 0, sub\c.png gives sub\c.bmp.
std::string image_new_name(const ImageCommandSettings& s, const std::string& old)
{
    const ImagePathParts p = split_image_path(old);
    std::string extension = p.extension;
    if (s.extension_switch != 0 && s.type_index >= 0 && s.type_index < kImageTypeCount)
        extension = kImageExtensions[s.type_index];
    const std::string path = s.name_switch != 0 ? image_settings_name(s) + extension : p.folder + p.base + extension;
    return relative_to(s.folder, resolved_in(s.folder, path));
}

double image_resolution_of(int index, int kind)
{
    ZumenRecord* z = plugkit::drawing();
    const ImageWords w = read_image(z, index);
    int pw = 0, ph = 0;
    // Pasted images may hold 0 as their resolution, so it is worked out from the pixel and drawn
    // widths. With a width of 0 or an unreadable picture the stored word is returned instead.
    if (kind == kPastedImages && w.width != 0 && image_pixel_size(w.name, pw, ph))
        return resolution_of_paste(pw, plugkit::drawing_scale(), w.width, plugkit::unit_factor());
    return w.resolution;
}

std::string choose_image_file(const std::string& current, const std::string& folder)
{
    Xval* x = plugkit::xv();
    const ImagePathParts p = split_image_path(resolved_in(folder, current));
    plugkit::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, p.folder.c_str());
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, p.base.c_str());
    plugkit::copy_whole_characters(x->sel_ext, sizeof x->sel_ext, p.extension.c_str());
    plugkit::copy_whole_characters(
        x->sel_filter, sizeof x->sel_filter,
        "\xB2\xD2\xB0\xBC\xDE\xCC\xA7\xB2\xD9|*.bmp;*.jpg;*.tif;*.png;*.gif|bmp\xCC\xA7\xB2\xD9(.bmp)|*.bmp|"
        "jpg\xCC\xA7\xB2\xD9(.jpg)|*.jpg|tif\xCC\xA7\xB2\xD9(.tif)|*.tif|png\xCC\xA7\xB2\xD9(.png)|*.png|"
        "gif\xCC\xA7\xB2\xD9(.gif)|*.gif|all(*.*)|*.*||" /* ｲﾒｰｼﾞﾌｧｲﾙ|... */);
    x->sel_use_ini = 0;
    // Cleared beforehand because the dialog reports back through this shared record; a 1 left from
    // an earlier run would pass for a choice.
    x->sel_result = 0;
    plugkit::host<&Xproc::file_run_select_dialog>();
    // Cancelling returns the current name exactly as it came in, not a resolved form of it.
    if (x->sel_result != 1) return current;
    return relative_to(folder, std::string(x->sel_folder) + x->sel_file + x->sel_ext);
}

}  // namespace pageimage
