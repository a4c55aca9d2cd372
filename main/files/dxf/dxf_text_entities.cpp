#include "main/files/dxf/dxf_text_entities.h"

#include <cmath>
#include <string>
#include <vector>

#include "main/files/dxf/dxf_mtext_codes.h"
#include "main/files/format/codec/file_numbers.h"

namespace {

constexpr double kDxfTextEntitiesPi = 3.14159265358979323846;

double dxf_text_entities_wrap360(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}


bool dxf_text_entities_is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes per character at a position: 2 for a lead byte with a byte after it.
int char_bytes(const std::string& s, size_t i)
{
    return dxf_text_entities_is_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool vertical_style(const DxfReaderState& st)
{
    if (st.str[7].empty()) return false;
    const std::string key = dxf_fold_name(st.str[7]);
    for (const DxfTextStyle& style : st.styles)
        if (style.key == key) return style.vertical;
    return false;
}

// The most bytes one text of the drawing is given; a longer run continues
// in further texts along the line.
constexpr size_t kMaxTextRunBytes = 1000;

// Places the runs of a text; the anchor is in stored units, widths too.
// A text of one kind of character only keeps the width it was given for
// each character; in a mixed text (and always for MTEXT) a double-byte
// character is twice as wide as a single-byte one.
void place_runs(DxfReaderState& st, const std::string& text, double ax, double ay, double width,
                double height, double rotation, double slant, int code, int vertical,
                bool run_width_always_by_bytes)
{
    struct Run {
        size_t begin, end;
        int bytes;
    };
    std::vector<Run> runs;
    bool one_kind = true;
    for (size_t i = 0; i < text.size();) {
        const int b = char_bytes(text, i);
        if (!runs.empty() && runs.back().bytes != b) one_kind = false;
        if (runs.empty() || runs.back().bytes != b ||
            runs.back().end - runs.back().begin + static_cast<size_t>(b) > kMaxTextRunBytes)
            runs.push_back({i, i, b});
        i += static_cast<size_t>(b);
        runs.back().end = i;
    }
    const bool own_width = one_kind && !run_width_always_by_bytes;
    const double n = static_cast<double>(text.size());
    const int h = code & 3;
    const double K = h == 1 ? n / 2 : h == 2 ? n : 0;
    const double c = std::cos(rotation * kDxfTextEntitiesPi / 180), s = std::sin(rotation * kDxfTextEntitiesPi / 180);
    for (const Run& r : runs) {
        const double i = static_cast<double>(r.begin), j = static_cast<double>(r.end);
        const double N = h == 1 ? (i + j) / 2 : h == 2 ? j : i;
        const double per_byte = own_width ? width / r.bytes : width;
        const double d = (N - K) * per_byte;
        // Stored y grows downward while the rotation turns anticlockwise.
        const double x = ax + c * d, y = ay - s * d;
        const double w = own_width ? width : width * r.bytes;
        if (!dxf_place_text(st, text.substr(r.begin, r.end - r.begin), x, y, w, height, rotation,
                            slant, code, vertical))
            return;
    }
}

}  // namespace

void dxf_finish_text(DxfReaderState& st, bool attribute)
{
    // An invisible attribute (flag 1) is not shown.
    if (attribute && (file_number_clamped(st.num[70]) & 1)) return;
    const std::string text = dxf_decode_text(st.str[1], st.encoding);
    if (text.empty()) return;
    const double n = static_cast<double>(text.size());
    const double height40 = dxf_transform_length(st, st.num[40]);
    double rotation = dxf_transform_angle(st, st.num[50]);
    // An attribute keeps its vertical justification in group 74 (its 73 is
    // a field length).
    const int h = file_number_clamped(st.num[72]);
    const int v = file_number_clamped(st.num[attribute ? 74 : 73]);
    double PX = st.num[10], PY = st.num[20], QX = st.num[11], QY = st.num[21];
    dxf_transform_point(st, &PX, &PY);
    dxf_transform_point(st, &QX, &QY);
    const double f = st.num[41], slant = st.num[51];
    double H = height40 / st.unit;
    if (!(H >= 1)) H = 1;
    double W = H * f;
    if (!(W >= 1)) W = 1;

    auto fit_distance = [&] {
        double D = std::hypot(QX - PX, QY - PY) / n / st.unit;
        if (!(D * 100 >= H)) D = H > W * 100 ? H : W;
        return D;
    };
    int code = 0;
    bool at_q = false;
    if (v >= 1 && v <= 3) {
        if (h >= 0 && h <= 2) {
            code = (v - 1) * 4 + h;
            at_q = true;
        }
    } else if (v == 0) {
        switch (h) {
        case 1: code = 1; at_q = true; break;
        case 2: code = 2; at_q = true; break;
        case 3: W = H = fit_distance(); break;
        case 4: W = fit_distance(); code = 5; break;
        case 5: W = fit_distance(); break;
        default: break;
        }
    }
    int vertical = 0;
    if (vertical_style(st)) {
        rotation = dxf_text_entities_wrap360(rotation + 270);
        code = (code & 3) + 4;
        vertical = 1;
    }
    double ax, ay;
    if (!dxf_point_in(st, at_q ? QX : PX, at_q ? QY : PY, &ax, &ay)) return;
    place_runs(st, text, ax, ay, W, H, rotation, slant, code, vertical, false);
}

void dxf_finish_mtext(DxfReaderState& st)
{
    const std::vector<std::string> lines =
        dxf_mtext_paragraphs(st.mtext_head + st.str[1], st.encoding);
    bool any = false;
    for (const std::string& line : lines) any = any || !line.empty();
    if (!any) return;
    const double height40 = dxf_transform_length(st, st.num[40]);
    // The direction of the text: the vector 11/21 when the entity gave one,
    // else the rotation 50 (degrees).
    const double direction = st.num[11] != 0 || st.num[21] != 0
                                 ? std::atan2(st.num[21], st.num[11]) * 180 / kDxfTextEntitiesPi
                                 : st.num[50];
    double rotation = dxf_transform_angle(st, direction);
    static const int kAttachment[10] = {0, 8, 9, 10, 4, 5, 6, 0, 1, 2};
    const int a = file_number_clamped(st.num[71]);
    int code = a >= 1 && a <= 9 ? kAttachment[a] : 0;
    double PX = st.num[10], PY = st.num[20];
    dxf_transform_point(st, &PX, &PY);
    double H = height40 / st.unit;
    if (!(H >= 1)) H = 1;
    double W = H * 0.5;
    if (!(W >= 1)) W = 1;
    int vertical = 0;
    if (vertical_style(st)) {
        rotation = dxf_text_entities_wrap360(rotation + 270);
        code = (code & 3) + 4;
        vertical = 1;
    }
    // Lines lie 5/3 of the height apart times the spacing factor 44; the
    // attachment row says which line the insertion point belongs to: the
    // first (top), the middle of the block (middle) or the last (bottom).
    const double factor = st.num[44] > 0 && std::isfinite(st.num[44]) ? st.num[44] : 1.0;
    const double pitch = height40 * 5 / 3 * factor;
    const int row = a >= 1 && a <= 9 ? (a - 1) / 3 : 2;  // 0 top, 1 middle, 2 bottom
    const double count = static_cast<double>(lines.size());
    const double first = row == 0 ? 0 : row == 1 ? -(count - 1) / 2 : -(count - 1);
    // Down the page, across the direction of the text (y up in DXF).
    const double down_x = std::sin(rotation * kDxfTextEntitiesPi / 180), down_y = -std::cos(rotation * kDxfTextEntitiesPi / 180);
    for (size_t k = 0; k < lines.size() && !st.failed; ++k) {
        if (lines[k].empty()) continue;
        const double offset = (first + static_cast<double>(k)) * pitch;
        double ax, ay;
        if (!dxf_point_in(st, PX + down_x * offset, PY + down_y * offset, &ax, &ay)) return;
        place_runs(st, lines[k], ax, ay, W, H, rotation, 0, code, vertical, true);
    }
}
