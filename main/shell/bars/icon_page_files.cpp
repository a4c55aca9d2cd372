/*
 * Saves the pop-up menu's icon pages and holds the rules for comparing and drawing their buttons.
 * A save copies the strip into a PagePicture, turns that into BMP bytes and writes them beside the
 * button list, then stores the page flags in the settings file. Paths pass between two forms:
 * stored paths for the host's own functions and POSIX paths for file access. The live state comes
 * from host_xval(), which the functions that use it check for null.
 */
#include "main/shell/bars/icon_page_files.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "main/base/le_bytes.h"
#include "main/host/settings/settings_services.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/float_bar.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/bars/icon_pages.h"
#include "platform/files/file_system.h"
#include "platform/files/make_folders.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/device_context.h"
#include "platform/text/ascii_case.h"
#include "platform/text/cp932.h"

namespace {

// Lets null texts be joined, compared and indexed at [0] like empty ones.
const char* icon_page_files_text_of(const char* t) { return t != nullptr ? t : ""; }

// Overwrites bytes in place, low byte first, and does not grow the string, which must already
// reach past the field.
void icon_page_files_put16(std::string& s, size_t at, uint16_t v) { le_put_u16(reinterpret_cast<uint8_t*>(&s[at]), v); }
void icon_page_files_put32(std::string& s, size_t at, uint32_t v) { le_put_u32(reinterpret_cast<uint8_t*>(&s[at]), v); }

// Red is the lowest byte of these colours, while BMP data wants blue first; the writers below
// therefore store blue, green, red.
uint8_t red_of(uint32_t c) { return static_cast<uint8_t>(c & 0xFF); }
uint8_t green_of(uint32_t c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
uint8_t blue_of(uint32_t c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// The fixed palette of pictures with more than 256 colours: a 6 x 6 x 6
// colour cube and 40 greys between its steps.
std::vector<uint32_t> fixed_palette()
{
    // The cube gives 216 entries, with red, green, blue at index r * 36 + g * 6 + b, and the greys
    // 6, 12 to 240 fill up to 256, the most a one-byte index can reach.
    std::vector<uint32_t> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back(static_cast<uint32_t>(r * 51) | static_cast<uint32_t>(g * 51) << 8 |
                            static_cast<uint32_t>(b * 51) << 16);
    for (int k = 0; k < 40; ++k) {
        const uint32_t v = static_cast<uint32_t>(6 + k * 6);
        p.push_back(v | v << 8 | v << 16);
    }
    return p;
}

// Tries the whole palette for the smallest squared distance; on a tie the lower index stays. In
// the fixed palette 0x0A0A0A is 48 from grey 6 and 12 from grey 12, so it gets index 217.
int nearest(const std::vector<uint32_t>& palette, uint32_t c)
{
    int best = 0;
    // A negative value means that no entry has been measured yet, so the first one is taken
    // whatever its distance.
    long best_d = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        const long dr = red_of(c) - red_of(palette[i]);
        const long dg = green_of(c) - green_of(palette[i]);
        const long db = blue_of(c) - blue_of(palette[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool write_text_file(const std::string& posix_path, const std::string& bytes)
{
    // The folder part keeps its final slash; a bare file name has no folder to make.
    const size_t slash = posix_path.rfind('/');
    if (slash != std::string::npos) platform::make_folders(posix_path.substr(0, slash + 1));
    return platform::write_file_atomic(posix_path, bytes);
}

}  // namespace

// ---- the page picture as a BMP file ----

PagePicture page_picture_of(OffscreenBitmap* bitmap, int x, int y, int width, int height)
{
    PagePicture p;
    p.width = std::max(width, 0);
    p.height = std::max(height, 0);
    // Starting from black lets the code below simply skip what it cannot read: a missing bitmap
    // gives a black picture of the size asked for.
    p.colours.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height), 0);
    if (bitmap == nullptr || bitmap->dc == nullptr) return p;
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) {
            const int sx = x + c, sy = y + r;
            if (sx < 0 || sy < 0 || sx >= bitmap->width || sy >= bitmap->height) continue;
            p.colours[static_cast<size_t>(r) * p.width + c] = bitmap->dc->get_pixel(sx, sy) & 0xFFFFFFu;
        }
    return p;
}

std::string page_picture_bmp_bytes(const PagePicture& picture, bool full_colour)
{
    const int w = picture.width, h = picture.height;
    const int bits = full_colour ? 24 : 8;
    // Rows are padded to a multiple of four bytes. A width of 5 takes 15 bytes at 24 bits and is
    // stored in 16; at 8 bits it takes 5 and is stored in 8.
    const size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    // Room is kept for 256 entries even when fewer are used, so at 8 bits the rows start at 14 +
    // 40 + 1024 = 1078.
    const size_t palette_bytes = full_colour ? 0 : 256 * 4;
    const size_t offset = 14 + 40 + palette_bytes;
    // The zero fill already supplies the reserved fields, the compression value 0, the fourth byte
    // of palette entries and the row padding.
    std::string file(offset + stride * static_cast<size_t>(h), '\0');
    file[0] = 'B';
    file[1] = 'M';
    icon_page_files_put32(file, 2, static_cast<uint32_t>(file.size()));
    icon_page_files_put32(file, 10, static_cast<uint32_t>(offset));
    icon_page_files_put32(file, 14, 40);
    icon_page_files_put32(file, 18, static_cast<uint32_t>(w));
    icon_page_files_put32(file, 22, static_cast<uint32_t>(h));
    icon_page_files_put16(file, 26, 1);
    icon_page_files_put16(file, 28, static_cast<uint16_t>(bits));
    icon_page_files_put32(file, 34, static_cast<uint32_t>(stride * static_cast<size_t>(h)));
    icon_page_files_put32(file, 38, 2000);
    icon_page_files_put32(file, 42, 2000);

    std::vector<uint8_t> index;
    if (!full_colour) {
        // The picture's own colours in the order met; beyond 256 the
        // nearest of the fixed palette.
        std::vector<uint32_t> palette;
        // Maps a colour to its palette index, first for the picture's own colours and later as a
        // memory of nearest matches.
        std::map<uint32_t, int> slot;
        for (uint32_t c : picture.colours) {
            if (slot.count(c) != 0) continue;
            // Reached only by a colour not yet in the table, so a picture of exactly 256 colours
            // is still stored exactly. The 257th empties the palette, which is the sign for the
            // fallback below.
            if (palette.size() == 256) {
                palette.clear();
                break;
            }
            slot[c] = static_cast<int>(palette.size());
            palette.push_back(c);
        }
        // An empty picture also has an empty palette, and the second test keeps it from getting
        // the fixed one.
        if (palette.empty() && !picture.colours.empty()) {
            palette = fixed_palette();
            slot.clear();
        }
        index.resize(picture.colours.size());
        for (size_t i = 0; i < picture.colours.size(); ++i) {
            const uint32_t c = picture.colours[i];
            auto it = slot.find(c);
            // With the picture's own palette the lookup always succeeds. With the fixed palette
            // each different colour is searched for once and then remembered, which spares 256
            // comparisons per repeated pixel.
            if (it == slot.end()) it = slot.emplace(c, nearest(palette, c)).first;
            index[i] = static_cast<uint8_t>(it->second);
        }
        // Records how many entries count; the rows are found through the offset at byte 10, not
        // through this number.
        icon_page_files_put32(file, 46, static_cast<uint32_t>(palette.size()));
        for (size_t k = 0; k < palette.size(); ++k) {
            const size_t at = 54 + 4 * k;
            file[at] = static_cast<char>(blue_of(palette[k]));
            file[at + 1] = static_cast<char>(green_of(palette[k]));
            file[at + 2] = static_cast<char>(red_of(palette[k]));
        }
    }
    // Rows bottom up.
    for (int r = 0; r < h; ++r) {
        // With h = 2, the top row r = 0 goes one stride after the offset and r = 1 directly at it.
        const size_t row = offset + stride * static_cast<size_t>(h - 1 - r);
        for (int c = 0; c < w; ++c) {
            const size_t i = static_cast<size_t>(r) * w + c;
            if (full_colour) {
                const uint32_t colour = picture.colours[i];
                file[row + 3 * c] = static_cast<char>(blue_of(colour));
                file[row + 3 * c + 1] = static_cast<char>(green_of(colour));
                file[row + 3 * c + 2] = static_cast<char>(red_of(colour));
            } else {
                file[row + c] = static_cast<char>(index[i]);
            }
        }
    }
    return file;
}

bool page_picture_write(const std::string& posix_path, const PagePicture& picture, bool full_colour)
{
    // The byte builder would make a file of headers alone for an empty picture, so such a picture
    // is refused here.
    if (picture.width <= 0 || picture.height <= 0) return false;
    return write_text_file(posix_path, page_picture_bmp_bytes(picture, full_colour));
}

// ---- where the pages are kept ----

std::string icon_pages_user_stem(const char* stem)
{
    const std::string posix = platform::to_posix_path(icon_page_files_text_of(stem));
    return platform::to_stored_path(host_user_copy_path(posix));
}

std::string icon_pages_load_stem(const char* stem)
{
    const std::string user = icon_pages_user_stem(stem);
    // The picture alone decides. icon_pages_save writes the ".BMP" after the ".CTL", so a first
    // save that fails at the list does not yet switch loading to the user's copy.
    if (user != icon_page_files_text_of(stem) && platform::file_exists(platform::to_posix_path(user + ".BMP"))) return user;
    return icon_page_files_text_of(stem);
}

std::string system_file_write_path(const char* name)
{
    const Xval* x = host_xval();
    // The two parts are joined as they are, so the system folder has to end with its own
    // separator.
    const std::string install = std::string(x != nullptr ? x->system_folder : "") + icon_page_files_text_of(name);
    return icon_pages_user_stem(install.c_str());
}

std::string system_file_read_path(const char* name)
{
    const Xval* x = host_xval();
    const std::string install = std::string(x != nullptr ? x->system_folder : "") + icon_page_files_text_of(name);
    const std::string user = icon_pages_user_stem(install.c_str());
    if (user != install && platform::file_exists(platform::to_posix_path(user))) return user;
    return install;
}

// ---- saving ----

int icon_pages_write_on_off()
{
    Xval* x = host_xval();
    if (x == nullptr || x->popup_bar == nullptr) return 0;
    const FloatBar* popup = x->popup_bar;
    std::string flags;
    // Both limits apply, so a large page count cannot carry the index past FLOAT_BAR_PAGES. Pages
    // on, off, on give "101".
    for (int k = 0; k < popup->page_count && k < FLOAT_BAR_PAGES; ++k)
        flags += popup->page_enabled[k] == 0 ? '0' : '1';
    return host_ini_write_string("POPUP_PAGE_ON_OFF", flags.c_str(), x->host_ini_path, "CONFIG");
}

std::string icon_pages_save_failed_text(const std::string& path)
{
    // "アイコンページのファイルを書き込めません。"
    return platform::utf8_to_cp932("アイコンページのファイルを書き込めません。\n") + path;
}

// Works in a fixed order, list, picture, flags, and stops at the first failure. Nothing is rolled
// back: files written before the failure stay.
int icon_pages_save(OffscreenBitmap* strip, std::string* failed)
{
    Xval* x = host_xval();
    // Reports the path and gives the result 0 in one step; callers may pass null when they do not
    // want the path.
    auto fail = [failed](const std::string& path) {
        if (failed != nullptr) *failed = path;
        return 0;
    };
    if (x == nullptr || x->popup_bar == nullptr) return fail("");
    const FloatBar* popup = x->popup_bar;
    const std::string stem = icon_pages_user_stem(x->button_page_name);
    const int pages = popup->page_count;
    // The cap keeps the list from being read past the XVAL_ICON_BUTTONS entries of the live table.
    const int count = std::min(pages * ICON_PAGE_BUTTONS, XVAL_ICON_BUTTONS);
    const std::string ctl = stem + ".CTL";
    const std::string ctl_posix = platform::to_posix_path(ctl);
    const size_t slash = ctl_posix.rfind('/');
    // The folders must exist before the list is written, as page_picture_write makes them only
    // later for its own file.
    if (slash != std::string::npos) platform::make_folders(ctl_posix.substr(0, slash + 1));
    if (icon_list_write(ctl.c_str(), x->icon_buttons, count) != 1) return fail(ctl);
    const std::string bmp = stem + ".BMP";
    const PagePicture picture = page_picture_of(strip, 0, 0, pages * popup->page_width, popup->page_height);
    if (!page_picture_write(platform::to_posix_path(bmp), picture, x->popup_full_color_sw == 1))
        return fail(bmp);
    if (icon_pages_write_on_off() != 1) return fail(xval_text(x->host_ini_path));
    return 1;
}

// ---- rules on buttons ----

bool icon_button_is_empty(const IconButton* b) { return b == nullptr || icon_page_files_text_of(b->name)[0] == '\0'; }

bool icon_buttons_same_command(const IconButton* a, const IconButton* b)
{
    // Null matches nothing, not even another null.
    if (a == nullptr || b == nullptr) return false;
    return a->kind == b->kind && a->flag == b->flag && platform::equal_ascii_nocase(icon_page_files_text_of(a->name), icon_page_files_text_of(b->name)) &&
           platform::equal_ascii_nocase(icon_page_files_text_of(a->dll_file), icon_page_files_text_of(b->dll_file)) &&
           platform::equal_ascii_nocase(icon_page_files_text_of(a->dll_folder), icon_page_files_text_of(b->dll_folder));
}

bool icon_button_is_duplicated(const IconButton* button, IconButton* const* buttons, int count)
{
    if (icon_button_is_empty(button)) return true;
    int same = 0;
    // The button is normally one of those listed and matches itself, so one match proves nothing
    // and the second ends the search. The count rises only on a match, because && skips it
    // otherwise.
    for (int i = 0; i < count && buttons != nullptr; ++i)
        if (icon_buttons_same_command(button, buttons[i]) && ++same >= 2) return true;
    return false;
}

OffscreenBitmap* icon_empty_button_picture(OffscreenBitmap* bitmap, int size)
{
    size = std::max(size, 1);
    // The dark blue is laid down first, so each early return below still hands back a usable
    // picture when the bitmap was made.
    bitmap = offscreen_create(bitmap, size, size, 0x7F0000, OFFSCREEN_SAME_SIZE);
    if (bitmap == nullptr || bitmap->dc == nullptr) return bitmap;
    const Xval* x = host_xval();
    const FloatBar* popup = x != nullptr ? x->popup_bar : nullptr;
    if (popup == nullptr || popup->image == nullptr || popup->image->dc == nullptr) return bitmap;
    // The button count is capped for the same reason as in icon_pages_save: it indexes the live
    // table.
    const int in_use = std::min(popup->button_count, XVAL_ICON_BUTTONS);
    for (int i = 0; i < in_use; ++i) {
        if (!icon_button_is_empty(x->icon_buttons[i])) continue;
        int page = 0, column = 0, row = 0;
        icon_index_split(i, &page, &column, &row);
        // Pages lie side by side in the image, so the page moves the source right by whole page
        // widths; the 2 steps inside the cell's edge.
        const int cx = page * popup->page_width + column * popup->button_pitch + 2;
        const int cy = row * popup->button_pitch + 2;
        bitmap->dc->bit_blt(0, 0, size, size, popup->image->dc, cx, cy, platform::BLT_SRCCOPY);
        break;
    }
    return bitmap;
}

std::string command_text_lower(const std::string& text)
{
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // The katakana character 0x83 0x41 has "A" as its second byte; lower-casing that byte
        // would make another character, so the pair is skipped whole. A lead byte without a valid
        // second byte is handled as a single one.
        if (platform::cp932_is_lead(c) && i + 1 < out.size() &&
            platform::cp932_is_trail(static_cast<unsigned char>(out[i + 1]))) {
            ++i;
            continue;
        }
        out[i] = static_cast<char>(platform::ascii_lower(c));
    }
    return out;
}
