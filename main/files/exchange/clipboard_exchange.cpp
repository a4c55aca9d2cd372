// The clipboard exchange of drawings: the private block, the picture and
// the plain text of a copy, and the paste of a private block.
#include "main/files/exchange/clipboard_exchange.h"
#include "main/drawlib/store/handle_lock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "main/drawlib/display/display.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/drawlib/search/gather_transforms.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/text/text_display.h"
#include "main/files/format/header_conversion.h"
#include "main/files/format/codec/layer_bits.h"
#include "main/files/format/codec/le_bytes.h"
#include "main/base/basic_utils.h"
#include "platform/gfx/clipboard.h"
#include "platform/gfx/image_dc.h"

namespace {

// Turns the primitives from a start index up to the end marker into clipboard content, and turns a
// private block back into slots. A copy builds the block first and gives up if that fails; the
// picture and the text are extras whose absence does not stop it. A paste hands the bytes to
// clipboard_block_paste, which checks count and capacity before it writes a slot. It then either
// takes over the copy's header or rescales the pasted slots into the target's frame. Drawing the
// picture borrows the live drawing's view fields, so these are saved before and restored after.
constexpr double kPaperLimitMm = 320.0;
constexpr int kPictureSideLimit = 1600;  // pixels of the picture's longer side

// ---- the picture ----

// Everything the picture changes in the drawing, put back afterwards.
struct SavedView {
    // The array order is a contract between the constructor and restore: sizes holds device width,
    // device height, drawing width, drawing height. A view field that make_picture newly changes
    // must be added in both places, or the user's view keeps the picture's value.
    double dw[4], dv[4], sizes[4], bscale, device_dpi;
    int32_t pen_color[16];
    int32_t disp_pen_width, print_device;
    uint32_t back_color;
    explicit SavedView(const ZumenRecord* z)
        : dw{z->dwxmin, z->dwymin, z->dwxmax, z->dwymax},
          dv{z->dvxmin, z->dvymin, z->dvxmax, z->dvymax},
          sizes{z->dv_width, z->dv_height, z->dw_width, z->dw_height},
          bscale(z->disp_bscale),
          device_dpi(z->device_dpi),
          disp_pen_width(z->disp_pen_width),
          print_device(z->print_device),
          back_color(z->back_color)
    {
        std::memcpy(pen_color, z->pen_color, sizeof pen_color);
    }
    void restore(ZumenRecord* z) const
    {
        z->dwxmin = dw[0], z->dwymin = dw[1], z->dwxmax = dw[2], z->dwymax = dw[3];
        z->dvxmin = dv[0], z->dvymin = dv[1], z->dvxmax = dv[2], z->dvymax = dv[3];
        z->dv_width = sizes[0], z->dv_height = sizes[1], z->dw_width = sizes[2], z->dw_height = sizes[3];
        z->disp_bscale = bscale;
        z->device_dpi = device_dpi;
        std::memcpy(z->pen_color, pen_color, sizeof pen_color);
        z->disp_pen_width = disp_pen_width;
        z->back_color = back_color;
        z->print_device = print_device;
    }
};

// A picture of the primitives from start at the print scale, at most 320 mm
// each way, at the drawing's picture resolution (lowered so that the longer
// side stays within the pixel limit).  Null when there is nothing to draw.
std::unique_ptr<platform::ImageDC> make_picture(ZumenRecord* z, int start)
{
    double xmin, ymin, xmax, ymax;
    if (xtov_extents(z, start, &xmin, &ymin, &xmax, &ymax, 0) != 1) return nullptr;
    if (z->plot_scale <= 0.0 || z->print_scale <= 0.0) return nullptr;
    // In drawing units: with plot_scale 2 and print_scale 100 it is 50 units, which are 100 real
    // millimetres or 1 mm on paper. It becomes the margin on all four sides.
    const double m = z->print_scale / z->plot_scale;  // one millimetre of paper
    xmin -= m, ymin -= m, xmax += m, ymax += m;
    // The + 1 counts both border units. Extents 0 to 9999 at plot_scale 1 and print_scale 100 grow
    // to -100 to 10099, so w = 10200 / 100 = 102 mm.
    double w = (xmax - xmin + 1) * z->plot_scale / z->print_scale;
    double h = (ymax - ymin + 1) * z->plot_scale / z->print_scale;
    // Too wide a picture is cut, not shrunk: xmin stays and xmax is worked back from the width
    // formula above, hence the - 1. The height is treated alike, so what lies at large x or y
    // drops out.
    if (w > kPaperLimitMm) {
        w = kPaperLimitMm;
        xmax = xmin + kPaperLimitMm / z->plot_scale * z->print_scale - 1;
    }
    if (h > kPaperLimitMm) {
        h = kPaperLimitMm;
        ymax = ymin + kPaperLimitMm / z->plot_scale * z->print_scale - 1;
    }
    double dpi = z->meta_dpi > 0.0 ? z->meta_dpi : 96.0;
    // For a 320 mm side the cap is 1600 x 25.4 / 320 = 127 dpi; a 100 mm side may go up to 406.4.
    dpi = std::min(dpi, kPictureSideLimit * 25.4 / std::max(w, h));
    const int px = std::max(1, host_round_nearest(w / (25.4 / dpi)));
    const int py = std::max(1, host_round_nearest(h / (25.4 / dpi)));
    // The display scale below divides by this width. After a cut it can reach zero or less,
    // because of the - 1 in the formula; the negated test also catches NaN.
    if (!(xmax > xmin)) return nullptr;

    auto picture = std::make_unique<platform::ImageDC>(px, py, host_round_nearest(dpi));
    picture->fill(0xFFFFFF);
    // Taken after the last early return, so each path that changes the view also reaches the
    // restore.
    const SavedView saved(z);
    z->dwxmin = xmin, z->dwymin = ymin, z->dwxmax = xmax, z->dwymax = ymax;
    z->device_dpi = dpi;
    z->disp_bscale = px / (xmax - xmin);
    z->dvxmin = 0, z->dvymin = 0, z->dvxmax = px, z->dvymax = py;
    // The fills judge what is too large to fill by the device size.
    z->dv_width = px, z->dv_height = py, z->dw_width = xmax - xmin, z->dw_height = ymax - ymin;
    std::memcpy(z->pen_color, z->print_pen_color, sizeof z->pen_color);
    z->disp_pen_width = -1;
    // Pairs with the same call after the restore: both times the pen colours and width have just
    // changed.
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    z->back_color = 0xFFFFFF;
    z->print_device = 2;
    xtov_gdisp(z, picture.get(), start, 13, z->paint_mode);
    saved.restore(z);
    xtov_function(z, "Delete_Pen", 0.0, nullptr);
    return picture;
}

// ---- the plain text ----
struct TextRecord {
    int index;
    double x, y;
    int height;
    int column = 0, row = 0;
    double length;
};

// The exchange sort: every later record whose key is strictly smaller than
// the one at the position is swapped with it.
template <class Key, class Same>
void exchange_sort(std::vector<TextRecord>& r, size_t from, size_t to, Key key, Same same)
{
    // Equal keys may change their order: in 3a, 3b, 1 the first pass swaps 3a with 1 and leaves 1,
    // 3b, 3a. Later steps must not count on list order among equals.
    for (size_t i = from; i < to; ++i)
        for (size_t j = i + 1; j < to; ++j)
            if (same(r[i], r[j]) && key(r[j]) < key(r[i])) std::swap(r[i], r[j]);
}

}  // namespace

int xtov_cboard_copy_text(ZumenRecord* z, int start, std::string* out)
{
    std::vector<TextRecord> records;
    // A negative result, when no end marker follows, lets the loop run zero times, so the function
    // returns 0 and leaves *out alone.
    const int end = xtov_find_end(z, start);
    for (int i = start; i >= 0 && i < end; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int kind = zumen_kind(z, i);
        if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) continue;
        double box[8];
        xtov_text_box_rough(z, i, box, 2);
        // The height comes from word 2 of the slot after the text's first one; the length is the
        // horizontal distance between two box corners.
        records.push_back(TextRecord{i, box[0], box[1], z->slot_array[2][i + 1], 0, 0,
                                     std::fabs(box[6] - box[0])});
    }
    if (records.empty()) return 0;
    auto all = [](const TextRecord&, const TextRecord&) { return true; };
    // Columns by x.
    exchange_sort(records, 0, records.size(), [](const TextRecord& r) { return r.x; }, all);
    int column = 0;
    // The right edge is that of the text that opened the column, and later members do not widen
    // it. With A from 0 to 10, a text at x = 5 joins column 0 and one at 20 opens column 1.
    double right = records[0].x + records[0].length;
    for (TextRecord& r : records) {
        if (r.x > right) {
            ++column;
            right = r.x + r.length;
        }
        r.column = column;
    }
    // Rows by y, downwards on the drawing.
    exchange_sort(records, 0, records.size(), [](const TextRecord& r) { return r.y; }, all);
    int row = 0;
    double line = records[0].y;
    for (TextRecord& r : records) {
        if (r.y - r.height > line) {
            ++row;
            line = r.y;
        }
        r.row = row;
    }
    // Within each row by x.
    exchange_sort(records, 0, records.size(), [](const TextRecord& r) { return r.x; },
                  [](const TextRecord& a, const TextRecord& b) { return a.row == b.row; });

    std::string text;
    int current_row = records[0].row, current_column = 0;
    bool first = true;
    for (const TextRecord& r : records) {
        if (!first) {
            if (z->paste_tab == 1) {
                if (r.row != current_row) {
                    text += "\r\n";
                    current_row = r.row;
                    current_column = 0;
                }
                // One tab for each column passed: going from column 0 to 2 gives two, leaving the
                // empty column visible in a spreadsheet. Two texts of one row and column follow
                // each other with no separator.
                for (int c = current_column; c < r.column; ++c) text += '\t';
                current_column = r.column;
            } else {
                text += "\r\n";
            }
        }
        first = false;
        text += zumen_text_bytes(z, r.index);
    }
    text += "\r\n";
    if (out != nullptr) *out = text;
    // The closing CR LF is counted, so even a single empty text gives a result above 0 and
    // xtov_cboard_copy offers the text form.
    return static_cast<int>(text.size());
}

bool clipboard_block_make(ZumenRecord* z, int start, std::string& block)
{
    if (z == nullptr || start < 0) return false;
    const int end = xtov_find_end(z, start);
    // The end marker is counted: a start on the marker itself gives n = 1 and a block of 4096 + 28
    // = 4124 bytes.
    const long long n = static_cast<long long>(end) + 1 - start;
    if (end < 0 || n <= 0) return false;
    block.assign(CLIPBOARD_HEADER_BYTES + static_cast<size_t>(n) * CLIPBOARD_SLOT_BYTES, '\0');
    uint8_t* out = reinterpret_cast<uint8_t*>(block.data());
    // The drawing's own header block serves as the work area, so a copy updates it too. Flags,
    // context and count must all be in place before the header is turned into bytes.
    pack_flag_bits256(z->disp_layer, header_bytes(z) + gyw_header::kShownLayers);
    drawing_context_to_header(z);
    z->header[CLIPBOARD_COUNT_DOUBLE] = static_cast<double>(n);
    le_doubles_to_bytes(z->header, ZUMEN_HEADER_DOUBLES, out);
    uint8_t* p = out + CLIPBOARD_HEADER_BYTES;
    for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
        for (long long i = 0; i < n; ++i, p += 4)
            le_put_u32(p, static_cast<uint32_t>(w == 0 ? zumen_type_word_for_file(z->slot_array[w][start + i])
                                                        : z->slot_array[w][start + i]));
    return true;
}

int clipboard_block_count(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < CLIPBOARD_HEADER_BYTES) return 0;
    const double n = le_get_f64(data + CLIPBOARD_COUNT_DOUBLE * 8);
    const double room = static_cast<double>((size - CLIPBOARD_HEADER_BYTES) / CLIPBOARD_SLOT_BYTES);
    // The count comes from another process: it must be a whole number of
    // slots that the block really holds.
    if (!(n >= 1.0) || std::trunc(n) > room || n > 2147483647.0) return 0;
    // The bounds above make this cast defined. A fraction is cut off, so 3.7 counts as 3.
    return static_cast<int>(n);
}

int clipboard_block_paste(ZumenRecord* z, int target, const uint8_t* data, size_t size)
{
    const int n = clipboard_block_count(data, size);
    if (z == nullptr || target < 0 || n == 0) return 0;
    // Reckoned from the slots the block has room for, which may exceed n, with 100 spare slots on
    // top.
    const long long wanted =
        static_cast<long long>(target) + (size - CLIPBOARD_HEADER_BYTES) / CLIPBOARD_SLOT_BYTES + 100;
    // Keeps the cast to int below in range, with ZUMEN_ARRAY_EXTRA slots of headroom.
    if (wanted > 0x7FFFFFFF - ZUMEN_ARRAY_EXTRA) return 0;
    if (z->max < wanted && xtov_set_end(z, static_cast<int>(wanted)) != 1) return 0;

    // Decoded into a local copy, because the target may turn out to keep its own header.
    double header[ZUMEN_HEADER_DOUBLES];
    le_bytes_to_doubles(data, ZUMEN_HEADER_DOUBLES, header);
    // Does the target already hold primitives whose meaning the pasted
    // header would change (another scale or origin)?
    bool content_before = false;
    // Only slots before the paste position matter. A paste at index 0 therefore finds no content
    // and takes the copy's header.
    for (int i = 0; i < target && i <= z->max; ++i) {
        const int t = zumen_type16(z, i);
        if (t == -1) break;
        if (t > 0) {
            content_before = true;
            break;
        }
    }
    const double scale = header[gyw_header::kUnit / 8];
    const double origin_x = header[gyw_header::kOrigin / 8];
    const double origin_y = header[gyw_header::kOrigin / 8 + 1];
    const bool same_frame =
        scale == z->plot_scale && origin_x == z->gentenx && origin_y == z->genteny;

    const uint8_t* p = data + CLIPBOARD_HEADER_BYTES;
    for (int w = 0; w < ZUMEN_SLOT_WORDS; ++w)
        for (int i = 0; i < n; ++i, p += 4)
            z->slot_array[w][target + i] = static_cast<int32_t>(le_get_u32(p));
    // The block's last slot is normally an end marker already, but the count check does not look
    // at slot contents. This extra marker ends the list in either case.
    z->slot_array[0][target + n] = SLOT_END;

    if (!content_before || same_frame || !(scale > 0.0) || !(z->plot_scale > 0.0)) {
        std::memcpy(z->header, header, sizeof z->header);
        unpack_flag_bits256(z->disp_layer, header_bytes(z) + gyw_header::kShownLayers);
        drawing_header_to_context(z);
    } else {
        // The target keeps its own header; the pasted primitives are taken
        // from the copy's scale and origin to the target's, keeping their
        // real sizes and positions.
        const double k = scale / z->plot_scale;
        // Scales about the copy's origin and then shifts that origin onto the target's. From scale
        // 2 to scale 1, k is 2: a line of 100 units becomes 200 units, 200 mm both times. It
        // starts at target, so earlier primitives stay as they are.
        xtov_henkei(z, target, origin_x, origin_y, k, k, 0.0, z->gentenx - origin_x,
                    z->genteny - origin_y, 1);
    }
    return 1;
}

int xtov_cboard_copy(ZumenRecord* z, int start)
{
    platform::ClipboardContent content;
    if (!clipboard_block_make(z, start, content.private_bytes)) return 0;
    content.has_private = true;
    content.private_mime = platform::kDrawingClipboardMime;
    // content holds only a raw pointer, so this owner must live until clipboard_set has returned.
    // It is null when there is nothing to draw.
    std::unique_ptr<platform::ImageDC> picture = make_picture(z, start);
    content.picture = picture.get();
    content.has_text = xtov_cboard_copy_text(z, start, &content.text_cp932) > 0;
    platform::clipboard_set(content);
    return 1;
}

int xtov_cboard_paste(ZumenRecord* z, int target)
{
    std::string block;
    if (!platform::clipboard_get(platform::kDrawingClipboardMime, block)) return 0;
    return clipboard_block_paste(z, target, reinterpret_cast<const uint8_t*>(block.data()),
                                 block.size());
}

int ymor_cboard_copy(ZumenHandle h, int start)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_cboard_copy(z, start); });
}

int ymor_cboard_paste(ZumenHandle h, int index)
{
    return ymor_locked(h, -1, [&](ZumenRecord* z) { return xtov_cboard_paste(z, index); });
}
