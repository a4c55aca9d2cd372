// The area table as lines and texts: the title, the column titles, one row
// per region, then the total, its half and the area with its unit.
#include <string>

#include "plugins/common/host_steps.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/sansya/area_settings.h"
#include "plugins/detail/sansya/area_table.h"
#include "plugins/detail/sansya/measure_text.h"

namespace sansya {

namespace {

const char* const kAreaSuffixes[4] = {" \x82\x8D\x87u" /*  ｍ㎡ */, " c\x87u" /*  c㎡ */, " \x87u" /*  ㎡ */,
                                      " k\x87u" /*  k㎡ */};

// The text is copied before free_text releases the buffer; a null result becomes an empty string.
std::string formatted_total(double value, const TextParamSet& set)
{
    char* made = format_with_set(nullptr, value, set, 0, 0);
    std::string text = made != nullptr ? made : "";
    free_text(made);
    return text;
}

}  // namespace

// Returns false before writing anything when the drawing, text set or table is missing. Later
// failures do not stop the drawing, so false can also mean a partly drawn table.
bool draw_area_table(int start, double x, double y)
{
    SankyuuSettings& s = area_settings();
    SankyuuTableLayout& l = table_layout();
    AreaTable* t = area_table();
    ZumenRecord* z = plugkit::drawing();
    TextParamSet* set = s.fig_text;
    if (z == nullptr || set == nullptr || t == nullptr) return false;
    const auto& rows = t->rows.rows();
    const int n = static_cast<int>(rows.size());
    const double h = set->hzumen;
    const double row_h = h * l.takasa_bai;
    // Column borders add up from x, each width being a multiple of the text height.
    double X[5] = {x};
    for (int i = 0; i < 4; ++i) X[i + 1] = X[i] + h * l.r2bai[i];
    // Y gives the top border of a row and mid its centre. Row 0 is the title, row 1 the column
    // titles, rows 2 to n + 1 the regions, then total, half and area; Y(n + 5) is the bottom
    // border.
    const auto Y = [&](int i) { return y + i * row_h; };
    const auto mid = [&](int i) { return y + (i + 0.5) * row_h; };
    const int layer = z->active_layer;
    const int found = plugkit::host<&Xproc::find_free_group>(1);
    const int group = found > 0 ? found : 1;
    plugkit::put_end_marker(start);
    // Each primitive goes to the first free slot after the one written
    // last (all of them free from `start` on), so no write looks through
    // the table written so far.
    int from = start > 0 ? -start : -1;
    int first = -1;
    const auto written = [&](int i) {
        if (i < 0) return false;
        if (first < 0) first = i;
        from = -i;
        return true;
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        return written(plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), from, x1, y1, x2, y2,
                                                            layer, group, s.fig_line_color, 1));
    };
    // The outer borders run the full height. The inner ones start below the title: X[2] and X[3]
    // stop after the regions, X[1] before the area row. With 3 regions they end at Y(5) and Y(7).
    // Keeping ok on the right of each && makes the call happen even after a failure.
    bool ok = line(X[0], Y(0), X[0], Y(n + 5));
    ok = line(X[1], Y(1), X[1], Y(n + 4)) && ok;
    ok = line(X[2], Y(1), X[2], Y(n + 2)) && ok;
    ok = line(X[3], Y(1), X[3], Y(n + 2)) && ok;
    ok = line(X[4], Y(0), X[4], Y(n + 5)) && ok;
    for (int i = 0; i <= n + 5; ++i) ok = line(X[0], Y(i), X[4], Y(i)) && ok;
    const auto text = [&](const std::string& value, double tx, double ty, double w, double th, int origin) {
        // An empty text counts as success and uses no slot.
        if (value.empty()) return true;
        return written(plugkit::host<&Xproc::host_add_text>(z, static_cast<HostDC>(nullptr), from, value.c_str(), -1,
                                                            tx, ty, w, th, double(set->dzumen), 0.0, set->szumen,
                                                            origin, layer, group, s.fig_text_color, 1));
    };
    const auto own = [](const char* t2) { return std::string(t2 != nullptr ? t2 : ""); };
    ok = text(own(s.title), (X[0] + X[4]) / 2, mid(0), h, h, 5) && ok;
    for (int c = 0; c < 4; ++c) ok = text(own(l.r2title[c]), (X[c] + X[c + 1]) / 2, mid(1), h, h, 5) && ok;
    for (int k = 0; k < 3; ++k) ok = text(own(l.r2title[4 + k]), (X[0] + X[1]) / 2, mid(n + 2 + k), h, h, 5) && ok;
    const double w = set->wzumen;
    for (int k = 0; k < n; ++k) {
        const AreaRow& r = rows[k];
        // Numbers are centred with origin 5; the three values use origin 6 at a point one text
        // height inside their column's right border.
        ok = text(r.number, (X[0] + X[1]) / 2, mid(k + 2), w, h, 5) && ok;
        ok = text(r.base, X[2] - h, mid(k + 2), w, h, 6) && ok;
        ok = text(r.height, X[3] - h, mid(k + 2), w, h, 6) && ok;
        ok = text(r.doubled, X[4] - h, mid(k + 2), w, h, 6) && ok;
    }
    const std::string total = formatted_total(s.total, *set);
    // Halving the printed total rather than s.total keeps the two figures consistent: a 10.04
    // printed as 10.0 gives 5.0, not 5.02.
    const std::string half = formatted_total(parse_number_text(total) / 2, *set);
    const int unit = set->unit;
    // The unit indexes the suffix table, so values outside 0 to 3 must be caught here; they print
    // " xx".
    const std::string area = half + (unit >= 0 && unit <= 3 ? kAreaSuffixes[unit] : " xx");
    ok = text(total, X[4] - h, mid(n + 2), w, h, 6) && ok;
    ok = text(half, X[4] - h, mid(n + 3), w, h, 6) && ok;
    ok = text(area, X[4] - h, mid(n + 4), w, h, 6) && ok;
    return ok && first >= 0;
}

}  // namespace sansya
