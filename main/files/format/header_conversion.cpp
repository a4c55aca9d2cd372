#include "main/files/format/header_conversion.h"

#include <bit>
#include <cstring>

#include "main/drawlib/store/drawing_state.h"
#include "main/files/format/codec/layer_bits.h"

static_assert(std::endian::native == std::endian::little,
              "the header block is used as the byte image of the file header");
static_assert(sizeof(ZumenRecord::header) == gyw_header::kSize);
static_assert(gyw_header::kWindow == 47 * 8 && gyw_header::kPrintScale == 59 * 8 &&
              gyw_header::kViews == 70 * 8 && gyw_header::kThirdOrigin == 60 * 8);
static_assert(gyw_header::kComment + gyw_header::kCommentBytes == gyw_header::kCommentGuard);

namespace {

constexpr int dbl(int byte_offset) { return byte_offset / 8; }

int comment_length_at_boundary(const char* text, int limit)
{
    // Never cut a double-byte character in half.
    int n = 0;
    while (n < limit && text[n]) {
        const auto c = static_cast<unsigned char>(text[n]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        const int step = lead && text[n + 1] ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    return n;
}

}  // namespace

uint8_t* header_bytes(ZumenRecord* z) { return reinterpret_cast<uint8_t*>(z->header); }
const uint8_t* header_bytes(const ZumenRecord* z)
{
    return reinterpret_cast<const uint8_t*>(z->header);
}

void drawing_header_to_context(ZumenRecord* z)
{
    using namespace gyw_header;
    const double* h = z->header;
    xtov_function(z, "AllLayerOn", 1, nullptr);
    xtov_function(z, "AllLockLayer", 0, nullptr);
    z->drawing_comment[0] = 0;

    z->version = h[dbl(kVersion)];
    z->plot_scale = h[dbl(kUnit)];
    z->gentenx = h[dbl(kOrigin)];
    z->genteny = h[dbl(kOrigin) + 1];
    for (int k = 0; k < 7; ++k) z->header_extra[k] = h[dbl(kTablet) + k];
    for (int b = 0; b < 3; ++b)
        for (int k = 0; k < 10; ++k) z->header_tables[b][k] = h[dbl(kBlocks) + 10 * b + k];
    for (int k = 0; k < 6; ++k) z->header_values[k] = h[dbl(kSecondOrigin) + k];
    if (z->header_values[4] <= 0) z->header_values[4] = 1000;
    if (z->header_values[5] <= 0) z->header_values[5] = 1000;

    if (!(z->version >= 4)) return;
    z->dwxmin = h[dbl(kWindow)];
    z->dwymin = h[dbl(kWindow) + 1];
    z->dwxmax = h[dbl(kWindow) + 2];
    z->dwymax = z->dwymin + (z->dwxmax - z->dwxmin) * 40 / 64;
    unpack_flag_bits256(z->disp_layer, header_bytes(z) + kShownLayers);
    z->print_scale = h[dbl(kPrintScale)];
    if (z->print_scale <= 0) z->print_scale = 100;
    z->print_values[0] = h[dbl(kThirdOrigin)];
    z->print_values[1] = h[dbl(kThirdOrigin) + 1];

    if (!(z->version >= 5)) return;
    unpack_flag_bits256(z->lock_layer, header_bytes(z) + kLockedLayers);
    const double width = z->dvxmax - z->dvxmin;
    z->view_aspect = width != 0 ? (z->dvymax - z->dvymin) / width : 0.625;
    for (int v = 0; v < 9; ++v) {
        z->view_xmin[v] = h[dbl(kViews) + 3 * v];
        z->view_ymin[v] = h[dbl(kViews) + 3 * v + 1];
        z->view_xmax[v] = h[dbl(kViews) + 3 * v + 2];
        z->view_ymax[v] = z->view_ymin[v] + (z->view_xmax[v] - z->view_xmin[v]) * z->view_aspect;
    }
    std::memset(header_bytes(z) + kCommentGuard, 0, 8);
    const char* comment = reinterpret_cast<const char*>(header_bytes(z) + kComment);
    const size_t n = strnlen(comment, kCommentBytes);
    std::memcpy(z->drawing_comment, comment, n);
    z->drawing_comment[n] = 0;
}

void drawing_context_to_header(ZumenRecord* z)
{
    using namespace gyw_header;
    double* h = z->header;
    z->version = 5.0;
    h[dbl(kVersion)] = 5.0;
    h[dbl(kUnit)] = z->plot_scale;
    h[dbl(kOrigin)] = z->gentenx;
    h[dbl(kOrigin) + 1] = z->genteny;
    for (int k = 0; k < 7; ++k) h[dbl(kTablet) + k] = z->header_extra[k];
    for (int b = 0; b < 3; ++b)
        for (int k = 0; k < 10; ++k) h[dbl(kBlocks) + 10 * b + k] = z->header_tables[b][k];
    for (int k = 0; k < 6; ++k) h[dbl(kSecondOrigin) + k] = z->header_values[k];
    h[dbl(kWindow)] = z->dwxmin;
    h[dbl(kWindow) + 1] = z->dwymin;
    h[dbl(kWindow) + 2] = z->dwxmax;
    pack_flag_bits256(z->disp_layer, header_bytes(z) + kShownLayers);
    pack_flag_bits256(z->lock_layer, header_bytes(z) + kLockedCopy);
    pack_flag_bits256(z->lock_layer, header_bytes(z) + kLockedLayers);
    h[dbl(kPrintScale)] = z->print_scale;
    h[dbl(kThirdOrigin)] = z->print_values[0];
    h[dbl(kThirdOrigin) + 1] = z->print_values[1];
    for (int v = 0; v < 9; ++v) {
        h[dbl(kViews) + 3 * v] = z->view_xmin[v];
        h[dbl(kViews) + 3 * v + 1] = z->view_ymin[v];
        h[dbl(kViews) + 3 * v + 2] = z->view_xmax[v];
    }
    // The comment field holds 80 bytes; a longer comment is cut at a
    // character boundary instead of running into the bytes that follow.
    uint8_t* field = header_bytes(z) + kComment;
    std::memset(field, 0, kCommentBytes);
    z->drawing_comment[sizeof z->drawing_comment - 1] = 0;
    const int n = comment_length_at_boundary(z->drawing_comment, kCommentBytes);
    std::memcpy(field, z->drawing_comment, static_cast<size_t>(n));
}
