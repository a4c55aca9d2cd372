#include "main/files/dxf/dxf_text_entities.h"

#include <cmath>

namespace {

constexpr double kDxfTextEntitiesPi = 3.14159265358979323846;

double dxf_text_entities_wrap360(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a;
}

int dxf_text_entities_to_int(double v)
{
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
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

// Places the runs of a text; the anchor is in stored units, widths too.
void place_runs(DxfReaderState& st, const std::string& text, double ax, double ay, double width,
                double height, double rotation, double slant, int code, int vertical,
                bool run_width_always_by_bytes)
{
    struct Run {
        size_t begin, end;
        int bytes;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < text.size();) {
        const int b = char_bytes(text, i);
        if (runs.empty() || runs.back().bytes != b) runs.push_back({i, i, b});
        i += static_cast<size_t>(b);
        runs.back().end = i;
    }
    const double n = static_cast<double>(text.size());
    const int h = code & 3;
    const double K = h == 1 ? n / 2 : h == 2 ? n : 0;
    const double c = std::cos(rotation * kDxfTextEntitiesPi / 180), s = std::sin(rotation * kDxfTextEntitiesPi / 180);
    for (const Run& r : runs) {
        const double i = static_cast<double>(r.begin), j = static_cast<double>(r.end);
        const double N = h == 1 ? (i + j) / 2 : h == 2 ? j : i;
        const double d = (N - K) * width;
        // Stored y grows downward while the rotation turns anticlockwise.
        const double x = ax + c * d, y = ay - s * d;
        const double w = runs.size() == 1 && !run_width_always_by_bytes ? width : width * r.bytes;
        if (!dxf_place_text(st, text.substr(r.begin, r.end - r.begin), x, y, w, height, rotation,
                            slant, code, vertical))
            return;
    }
}

}  // namespace

void dxf_finish_text(DxfReaderState& st)
{
    const std::string text = dxf_decode_text(st.str[1], st.encoding);
    if (text.empty()) return;
    const double n = static_cast<double>(text.size());
    const double height40 = dxf_transform_length(st, st.num[40]);
    double rotation = dxf_transform_angle(st, st.num[50]);
    const int h = dxf_text_entities_to_int(st.num[72]), v = dxf_text_entities_to_int(st.num[73]);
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
    const std::string& raw = st.str[1];
    const size_t semi = raw.find(';');
    if (semi == std::string::npos || raw.size() < semi + 2) return;
    const std::string text =
        dxf_decode_text(std::string_view(raw).substr(semi + 1, raw.size() - semi - 2), st.encoding);
    if (text.empty()) return;
    const double height40 = dxf_transform_length(st, st.num[40]);
    double rotation = dxf_transform_angle(st, std::atan2(st.num[21], st.num[11]) * 180 / kDxfTextEntitiesPi);
    static const int kAttachment[10] = {0, 8, 9, 10, 4, 5, 6, 0, 1, 2};
    const int a = dxf_text_entities_to_int(st.num[71]);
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
    double ax, ay;
    if (!dxf_point_in(st, PX, PY, &ax, &ay)) return;
    place_runs(st, text, ax, ay, W, H, rotation, 0, code, vertical, true);
}
