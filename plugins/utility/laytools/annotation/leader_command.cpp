// HIKIDASI: leader lines from a start point at a set slope to the
// horizontal (or vertical) through the end point, an optional second
// segment, a mark at one end and a text at the tip or the knee; each
// leader in a new group, previewed at the cursor while the end point is
// chosen.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "main/host/table/text_param_set.h"
#include "plugins/common/host_services.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/laytools/annotation/leader_commands.h"
#include "plugins/utility/laytools/annotation/leader_geometry.h"

namespace laytools {

namespace {

// Groups panel controls for leader_panel_keys, which enables or greys them by key; one key can
// cover several controls, as kLeaderKeyLength does for both length options and the length field.
// The switch over pic_type there uses the bare numbers 102 and 106 to 110, so a value changed here
// has to change there as well.
enum LeaderKey : int {
    kLeaderKeyMark = 101,
    kLeaderKeyOpening = 102,
    kLeaderKeySecond = 103,
    kLeaderKeyMeasured = 104,
    kLeaderKeyLength = 105,
    kLeaderKeyDepth = 106,
    kLeaderKeyRadius = 107,
    kLeaderKeyRings = 108,
    kLeaderKeyRadiusSwitch = 109,
    kLeaderKeyPlace = 110,
    kLeaderKeyText = 111,
    kLeaderKeySize = 112,
    kLeaderKeyTextOptions = 113,
    kLeaderKeyCut = 999,
};

// Holds what the panel edits and the settings store, plus the text set and a flag per leader.
// Panel controls, the settings table and g_leader all keep addresses into one instance, the local
// of draw_leaders, so it must stay in place while they are in use.
struct LeaderSettings {
    double angle = 30, allow_angle = 15, allow_depth = 3, add_line_dist_val = 0, hankei_depth = 1, hankei_dist = 0.5;
    int32_t line_cut_style = 0, add_line_sw = 0, add_line_dist_sw = 0, line_dist_mode = 0, text_pos = 0,
            allow_point = 0, add_text_sw = 0, text_color_sw = 0, text_color_number = 1, text_layer_sw = 0,
            text_layer_number = 1, pic_type = 0, kiroku_number = 0, hankei_sw = 1, hankei_kosuu = 2;
    // Null when the host gives no set; leaders are then drawn without text, and the text width
    // counts as 0.
    TextParamSet* set = nullptr;
    // Not a stored setting: leader_place sets it to 1 for a leader whose text was entered, and
    // leader_build writes the text only then, in the preview as well as in the drawing.
    int text_given = 0;
};

// The running command's settings and the leader's start point, shared
// with the rubber band.
LeaderSettings* g_leader = nullptr;
// Set by leader_place before the end point is asked, because leader_rubber builds its preview from
// it during that question.
LeaderPoint g_leader_start;

int32_t leader_clamped(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }
// NaN and both infinities become the low bound: an infinite angle turns into 0, while a finite 120
// turns into 90.
double leader_clamped(double v, double low, double high)
{
    if (!std::isfinite(v) || v < low) return low;
    return v > high ? high : v;
}

// Runs after loading and again after the panel closes, so leader_place and the saving work on
// values in range: switches are 0 or 1, pic_type is 0 to 4, kiroku_number 0 to 7.
void leader_clamp(LeaderSettings& s)
{
    s.angle = leader_clamped(s.angle, 0.0, 90.0);
    s.allow_angle = leader_clamped(s.allow_angle, 0.0, 90.0);
    s.allow_depth = leader_clamped(s.allow_depth, 0.0, plugkit::kLargest);
    s.add_line_dist_val = leader_clamped(s.add_line_dist_val, 0.0, plugkit::kLargest);
    s.hankei_depth = leader_clamped(s.hankei_depth, 0.0, plugkit::kLargest);
    s.hankei_dist = leader_clamped(s.hankei_dist, 0.0, 90.0);
    for (int32_t* b : {&s.line_cut_style, &s.add_line_sw, &s.add_line_dist_sw, &s.line_dist_mode, &s.text_pos,
                       &s.allow_point, &s.add_text_sw, &s.text_color_sw, &s.text_layer_sw, &s.hankei_sw})
        *b = leader_clamped(*b, 0, 1);
    s.text_color_number = leader_clamped(s.text_color_number, 0, 15);
    s.text_layer_number = leader_clamped(s.text_layer_number, 1, 255);
    s.pic_type = leader_clamped(s.pic_type, 0, 4);
    s.kiroku_number = leader_clamped(s.kiroku_number, 0, 7);
    s.hankei_kosuu = leader_clamped(s.hankei_kosuu, 2, 99);
}

// The text settings' section of a memory: "HIKIDASI-real-0".
std::string leader_text_section(int memory)
{
    char section[64];
    std::snprintf(section, sizeof section, "%s-real-%d", "HIKIDASI", memory);
    return section;
}

// Millimetres as drawing units, on paper when the text settings say so.
double leader_units(const LeaderSettings& s, double mm)
{
    // A unit factor that is not above 0 counts as 1, which keeps the division defined. With factor
    // 1 and drawing scale 100, 3 mm gives 3 units, or 300 when print_size_sw is 1.
    const double unit = plugkit::unit_factor() > 0 ? plugkit::unit_factor() : 1;
    const double f = s.set != nullptr && s.set->print_size_sw == 1 ? plugkit::drawing_scale() : 1;
    return mm / unit * f;
}

LeaderParams leader_params(const LeaderSettings& s, double text_width)
{
    LeaderParams p;
    p.angle = s.angle;
    p.cut_style = s.line_cut_style;
    p.second_segment = s.add_line_sw;
    p.measured = s.add_line_dist_sw;
    // Mode 0 takes the text width, which is measured in drawing units already and so must not pass
    // through leader_units; the typed length is in millimetres and has to.
    p.length = s.line_dist_mode == 0 ? text_width : leader_units(s, s.add_line_dist_val);
    p.mark = s.pic_type;
    p.mark_at_far_end = s.allow_point;
    p.opening = s.allow_angle;
    p.arrow_length = leader_units(s, s.allow_depth);
    p.radius = leader_units(s, s.hankei_depth);
    p.ring_gap = leader_units(s, s.hankei_dist);
    p.rings = s.hankei_kosuu;
    return p;
}

const char* leader_text(const LeaderSettings& s)
{
    return s.set != nullptr && s.set->set_string != nullptr ? s.set->set_string : "";
}

// The length of the text at angle 0 with the set's sizes, measured on a
// copy written at the scratch index.
double leader_text_width(const LeaderSettings& s)
{
    ZumenRecord* z = plugkit::drawing();
    if (s.set == nullptr || leader_text(s)[0] == '\0') return 0;
    // The measured copy sits at the same scratch index as the preview, so measuring has to finish
    // before leader_build writes its first primitive there. The end marker set again below
    // discards the copy.
    const int at = plugkit::scratch_index();
    plugkit::put_end_marker(at);
    const int i = plugkit::host<&Xproc::host_add_text_with_defaults>(
        leader_text(s), -at, s.set->moji_type, 0.0, 0.0, static_cast<double>(s.set->wzumen),
        static_cast<double>(s.set->hzumen), static_cast<double>(s.set->dzumen), 0.0, 0.0, 0);
    double px[4] = {}, py[4] = {};
    if (i >= 0)
        plugkit::host<&Xproc::xtov_get_text_4point>(z, i, &px[0], &py[0], &px[1], &py[1], &px[2], &py[2], &px[3],
                                                    &py[3]);
    plugkit::put_end_marker(at);
    // At angle 0 the text runs along x, so the x distance between corners 0 and 3 is its width; a
    // text the host did not write counts as 0.
    return i >= 0 ? px[3] - px[0] : 0;
}

// One leader for the end point written from `index` on; the index behind
// it (`index` itself when nothing was written: the shape could not be
// placed).
int leader_build(LeaderSettings& s, int index, LeaderPoint e, bool& placed)
{
    ZumenRecord* z = plugkit::drawing();
    if (s.set != nullptr)
        plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", s.set, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
    // Measured before the end marker goes to index, since both use the scratch area in a preview,
    // and before the shape, whose length may be this width.
    const double width = leader_text_width(s);
    plugkit::put_end_marker(index);
    const LeaderShape shape = leader_shape(leader_params(s, width), g_leader_start, e);
    placed = shape.placed;
    if (!shape.placed) return index;
    // next is the index of the last primitive written, and each further write continues from it.
    // The counter is needed because next still equals index after the first primitive has gone in
    // exactly there: 0 means nothing was written, 1 or more that the end has to be looked up
    // behind next. A primitive the host refuses with a negative result is passed over and the
    // others still go in.
    int next = index, written = 0;
    auto write_line = [&](const LeaderLine& l) {
        const int i = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -next, l.a.x, l.a.y, l.b.x,
                                                           l.b.y, z->active_layer, z->active_group, z->active_color,
                                                           z->active_style);
        if (i >= 0) next = i, ++written;
    };
    auto write_circle = [&](const LeaderCircle& c) {
        const int i = plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -next, c.centre.x,
                                                          c.centre.y, c.radius, 0.0, 360.0, z->active_layer,
                                                          z->active_group, z->active_color, z->active_style);
        if (i >= 0) next = i, ++written;
    };
    if (shape.circles_first)
        for (const LeaderCircle& c : shape.circles) write_circle(c);
    for (const LeaderLine& l : shape.lines) write_line(l);
    if (!shape.circles_first)
        for (const LeaderCircle& c : shape.circles) write_circle(c);
    if (s.text_given == 1 && s.set != nullptr) {
        TextParamSet* t = s.set;
        plugkit::host<&Xproc::textparam_keyword_op>("MakeTov", t, static_cast<const char*>(nullptr),
                                                    static_cast<const char*>(nullptr));
        const double up = t->umode == 1 ? t->uzumen : 0;
        const double sideways = t->rmode == 1 ? t->rzumen : 0;
        const double degrees = t->amode != 0 ? t->azumen : 0;
        const double slant = t->smode != 0 ? t->szumen : 0;
        const LeaderTextPlace place =
            leader_text_place(shape, s.add_line_sw, s.text_pos == 1, up, sideways, degrees, t->ozumen);
        // A place outside this range skips the text, and so does NaN, for which the comparison is
        // false; lines and circles already written stay.
        if (std::fabs(place.at.x) <= 2147483647.0 && std::fabs(place.at.y) <= 2147483647.0) {
            // The text call takes no colour or layer, so the active ones are switched for that
            // call and put back right after it. Left switched, they would carry over to the next
            // leader's lines and circles, which read the same fields.
            const int32_t colour = z->active_color, layer = z->active_layer;
            if (s.text_color_sw == 1) z->active_color = s.text_color_number;
            if (s.text_layer_sw == 1) z->active_layer = s.text_layer_number;
            const int i = plugkit::host<&Xproc::host_add_text_with_defaults>(
                leader_text(s), -next, t->moji_type, place.at.x, place.at.y, static_cast<double>(t->wzumen),
                static_cast<double>(t->hzumen), static_cast<double>(t->dzumen), degrees, slant, place.align);
            if (i >= 0) next = i, ++written;
            z->active_color = colour;
            z->active_layer = layer;
        }
    }
    // The index behind the last primitive written.
    return written == 0 ? index : plugkit::end_index(next);
}

// mode is 0 while leader_panel is still building the panel and 2 once it is shown. Each call sorts
// the same ten keys into on or off, so no control keeps a state from an earlier choice.
void leader_panel_keys(const LeaderSettings& s, int mode)
{
    auto grey = [&](int key) { plugkit::host<&Xproc::panel_disable_controls>(key, mode); };
    auto enable = [&](int key) { plugkit::host<&Xproc::panel_enable_controls>(key, mode); };
    std::vector<int> on, off;
    // The radius field follows its own switch as well as the mark: with pic_type 3 and hankei_sw
    // 0, keys 109 and 110 are enabled and 102, 106, 107 and 108 greyed; with hankei_sw 1, 107 is
    // enabled too.
    switch (s.pic_type) {
    case 0: off = {110, 102, 106, 109, 107, 108}; break;
    case 1:
    case 2:
        on = {110, 102, 106};
        off = {109, 107, 108};
        break;
    case 3:
        on = {110, 109};
        off = {102, 106, 108};
        (s.hankei_sw == 1 ? on : off).push_back(107);
        break;
    default:
        on = {110, 109, 108};
        off = {102, 106};
        (s.hankei_sw == 1 ? on : off).push_back(107);
        break;
    }
    (s.add_line_sw == 1 ? on : off).push_back(kLeaderKeyMeasured);
    (s.add_line_sw == 1 && s.add_line_dist_sw == 1 ? on : off).push_back(kLeaderKeyLength);
    (s.add_text_sw == 1 ? on : off).push_back(kLeaderKeySize);
    (s.add_text_sw == 1 ? on : off).push_back(kLeaderKeyTextOptions);
    // The greyed controls first: rows 7 and 8 hold two sets in the same
    // cells, and the active set is drawn last, on top.
    for (int k : off) grey(k);
    for (int k : on) enable(k);
}

// The controls are bound to the fields of s by address, so leader_panel_keys can read a changed
// choice from s while the panel is open. The keys are applied last, when the controls they name
// exist.
void leader_panel(LeaderSettings& s, int px, int py)
{
    constexpr int columns = 26, last = columns - 1;
    plugkit::host<&Xproc::panel_begin>(11, columns, px, py);
    TextParamSet* t = s.set;
    plugkit::add_control(0, 0, 9, plugkit::kPushButton, 98, "\x88\xF8\x82\xAB\x8Fo\x82\xB5\x90\xFC" /* 引き出し線 */, 0, 0, 0,
                         0, nullptr, nullptr, 0);
    if (t != nullptr)
        plugkit::add_control(0, 18, last, plugkit::kCheckBox, 1, "\x88\xF3\x8D\xFC\xBB\xB2\xBD\xDE" /* 印刷ｻｲｽﾞ */, 0, 0, 0, 1,
                             &t->print_size_sw, nullptr, 0);
    plugkit::add_real_row(1, "\x8CX\x8E\xCE\x8Ap[\x93x]" /* 傾斜角[度] */, 0, nullptr, 0, 0, &s.angle, nullptr, 0, 90, 15, 0,
                          plugkit::kAngle, 0, 19, 0, false);
    plugkit::add_control(2, 0, 7, 1, 1, "\x90\xD8\x82\xE8\x82\xA9\x82\xBD" /* 切りかた */, 1, 1, 0, 1, &s.line_cut_style,
                         nullptr, 0);
    plugkit::add_options(2, 8, 23, &s.line_cut_style, 0, kLeaderKeyCut,
                         {"\x83\x88\x83R\x82\xC9\x90\xD8" /* ヨコに切 */, "\x83^\x83" "e\x82\xC9\x90\xD8" /* タテに切 */});
    plugkit::add_control(3, 0, 7, plugkit::kCheckBox, 1, "\x89\xA1\x90\xFC\x82\xA0\x82\xE8" /* 横線あり */, 0, 0, 0, 1,
                         &s.add_line_sw, nullptr, kLeaderKeySecond);
    plugkit::add_control(3, 8, 11, plugkit::kCheckBox, 1, "\x92\xB7\x82\xB3" /* 長さ */, 0, 0, 0, 1, &s.add_line_dist_sw,
                         nullptr, kLeaderKeyMeasured);
    // Two option buttons share line_dist_mode: this one stands for 0, the one on row 4 for 1, the
    // mode in which leader_params reads the millimetre field beside it.
    plugkit::add_control(3, 12, last, plugkit::kOptionButton, 1,
                         "\x95\xB6\x8E\x9A\x97\xF1\x82\xC6\x93\xAF\x82\xB6" /* 文字列と同じ */, 0, 0, 0, 0, &s.line_dist_mode,
                         nullptr, kLeaderKeyLength);
    plugkit::add_control(4, 12, 13, plugkit::kOptionButton, 1, "", 1, 0, 0, 0, &s.line_dist_mode, nullptr,
                         kLeaderKeyLength);
    plugkit::add_real_row(4, "[mm]", 0, nullptr, 0, 0, &s.add_line_dist_val, nullptr, 0, plugkit::kLargest, 10, 0,
                          plugkit::kPlainNumber, 14, last, kLeaderKeyLength, true);
    plugkit::add_control(5, 0, 7, 1, 1, "\x90\xE6\x92[\x8BL\x8D\x86" /* 先端記号 */, 1, 1, 0, 4, &s.pic_type, nullptr,
                         kLeaderKeyMark);
    const struct {
        int first, last;
        const char* label;
    } marks[5] = {{8, 11, "\x82\xC8\x82\xB5" /* なし */},
                  {12, 13, "\x81\xAB" /* ↓ */},
                  {14, 19, "\x95\xD0\x96\xEE\x88\xF3" /* 片矢印 */},
                  {20, 21, "\x81\x9B" /* ○ */},
                  {22, 23, "\x81\x9D" /* ◎ */}};
    // k is both the row of marks and the value of pic_type, so the order of that table has to
    // match the cases in leader_panel_keys and the range in leader_clamp.
    for (int k = 0; k < 5; ++k)
        plugkit::add_control(5, marks[k].first, marks[k].last, plugkit::kOptionButton, 1, marks[k].label, k, 0, 0, 0,
                             &s.pic_type, nullptr, kLeaderKeyMark);
    plugkit::add_control(6, 0, 7, 1, 1, "\x95t\x82\xAF\x8F\xEA\x8F\x8A" /* 付け場所 */, 1, 1, 0, 1, &s.allow_point, nullptr,
                         kLeaderKeyPlace);
    plugkit::add_options(6, 8, 15, &s.allow_point, 0, kLeaderKeyPlace,
                         {"\x8C\xB3\x95t" /* 元付 */, "\x90\xE6\x95t" /* 先付 */});
    plugkit::add_real_row(7, "\x89\x9C\x8Ds[mm]" /* 奥行[mm] */, 0, nullptr, 0, 0, &s.allow_depth, nullptr, 0,
                          plugkit::kLargest, 0, 0, plugkit::kPlainNumber, 0, 15, kLeaderKeyDepth, true);
    plugkit::add_control(7, 0, 3, plugkit::kCheckBox, 1, "\x94\xBC\x8C\x61" /* 半径 */, 0, 0, 0, 1, &s.hankei_sw, nullptr,
                         kLeaderKeyRadiusSwitch);
    plugkit::add_real_row(7, "[mm]", 0, nullptr, 0, 0, &s.hankei_depth, nullptr, 0, plugkit::kLargest, 0, 0,
                          plugkit::kPlainNumber, 4, 15, kLeaderKeyRadius, true);
    plugkit::add_real_row(8, "\x8AJ\x82\xAB\x8Ap[\x93x]" /* 開き角[度] */, 0, nullptr, 0, 0, &s.allow_angle, nullptr, 0, 90,
                          15, 0, plugkit::kAngle, 0, 15, kLeaderKeyOpening, true);
    plugkit::add_real_row(8, "\x8A\xD4\x8Au" /* 間隔 */, 0, nullptr, 0, 0, &s.hankei_dist, nullptr, 0, 90, 15, 0,
                          plugkit::kPlainNumber, 0, 11, kLeaderKeyRings, true);
    plugkit::add_int_row(8, "\x8C\xC2\x90\x94" /* 個数 */, 0, nullptr, 0, 0, &s.hankei_kosuu, nullptr, 2, 99, 0, -1, 1, 12,
                         19, kLeaderKeyRings);
    plugkit::add_control(9, 0, 7, plugkit::kCheckBox, 1, "\x95\xB6\x8E\x9A\x8BL\x93\xFC" /* 文字記入 */, 0, 0, 0, 1,
                         &s.add_text_sw, nullptr, kLeaderKeyText);
    plugkit::add_options(9, 8, 15, &s.text_pos, 0, kLeaderKeyTextOptions,
                         {"\x90\xFC\x90\xE6" /* 線先 */, "\x90\xFC\x8F\xE3" /* 線上 */});
    plugkit::add_control(9, 16, 21, plugkit::kPushButton, 1, "<\xBB\xB2\xBD\xDE>" /* <ｻｲｽﾞ> */, 0, 0, 0, 0, nullptr, nullptr,
                         kLeaderKeySize);
    plugkit::add_control(9, 22, 23, plugkit::kCheckBox, 1, "", 0, 0, 0, 1, &s.text_color_sw, nullptr,
                         kLeaderKeyTextOptions);
    plugkit::add_control(9, 24, 25, 16, 1, nullptr, 0, 0, 0, 15, &s.text_color_number, nullptr, kLeaderKeyTextOptions);
    plugkit::host<&Xproc::panel_add_layer_field>(10, &s.text_layer_number, &s.text_layer_sw, 1, 10, 16, 0);
    leader_panel_keys(s, 0);
}

// The text of the next leader, asked on the message line: true when one
// was given (a right click or an empty text gives none).
bool leader_ask_text(LeaderSettings& s)
{
    Xval* x = plugkit::xv();
    if (s.set == nullptr) return false;
    plugkit::prompt_second_line()[0] = '\0';
    plugkit::set_prompt(leader_text(s));
    x->input_modes[1] = s.set->moji_type == 6 ? 2 : 1;
    x->message_input_kind = 0;
    // Cleared first, so that a 1 left by an earlier input is not taken for an answer to this one.
    x->input_result = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    if (x->input_result != 1 || plugkit::prompt_text()[0] == '\0') return false;
    // Copied out of the message line before it is handed to the host. The pointer that comes back
    // replaces set_string, so a pointer taken from leader_text earlier must not be used
    // afterwards.
    const std::string typed = plugkit::prompt_text();
    s.set->set_string = plugkit::host<&Xproc::host_string_assign>(s.set->set_string, typed.c_str(),
                                                                  static_cast<const char*>(nullptr), 0);
    return true;
}

// Leaders one after another until a right click at the start point.
void leader_place(LeaderSettings& s)
{
    // The outer loop runs once per leader and asks for its text; the inner one repeats the two
    // points until a leader is written. A right click at the end point or a failed placement leads
    // back to the start point with the text kept, while a right click at the start point leaves
    // both loops.
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        s.text_given = s.add_text_sw == 1 && leader_ask_text(s) ? 1 : 0;
        for (;;) {
            if (!plugkit::ask_point("\x88\xF8\x82\xAB\x82\xBE\x82\xB5\x90\xFC\x81m\x8En\x93_\x81n" /* 引きだし線［始点］ */, 2,
                                    plugkit::kNoRubber))
                return;
            g_leader_start = {plugkit::input_point().x, plugkit::input_point().y};
            plugkit::base_point_from_click();
            // Empties the scratch area, so that a preview call that comes before the first build
            // finds no primitives of an earlier leader to draw.
            plugkit::put_end_marker(plugkit::scratch_index());
            if (!plugkit::ask_point("\x88\xF8\x82\xAB\x82\xBE\x82\xB5\x90\xFC\x81m\x8FI\x93_\x81n" /* 引きだし線［終点］ */, 2,
                                    plugkit::kRubberOwn))
                continue;
            const LeaderPoint e{plugkit::input_point().x, plugkit::input_point().y};
            // A knee that cannot be placed writes nothing: the end point
            // is asked again.
            {
                // Tests the knee alone, with text width 0, before a group is looked up or the
                // drawing is written to. k and f are not used further; leader_build works out the
                // whole shape again.
                LeaderPoint k, f;
                if (!leader_knee(leader_params(s, 0), g_leader_start, e, k, f)) {
                    plugkit::warning_sound();
                    continue;
                }
            }
            // The preview is no part of the drawing: its group is free.
            plugkit::put_end_marker(plugkit::scratch_index());
            // Kept so that a failed leader leaves the active group as it was; after a success the
            // new group stays active. Without a free group, that is with a result of 0 or less,
            // the leader goes into the current one.
            const int32_t kept_group = z->active_group;
            const int group = plugkit::host<&Xproc::find_free_group>(1);
            if (group > 0) z->active_group = group;
            const int first = plugkit::end_index(0);
            bool placed = false;
            const int behind = leader_build(s, first, e, placed);
            // Covers a shape that could not be placed and one of which the host took no primitive;
            // the second shows only in the index, which is then still first.
            if (!placed || behind == first) {
                z->active_group = kept_group;
                plugkit::put_end_marker(first);
                plugkit::warning_sound();
                continue;
            }
            plugkit::modified() = 1;
            plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, 15, 0, 0.0, 0.0, 1.0,
                                                       1.0, 0.0, 0.0, 0.0);
            break;
        }
    }
}

}  // namespace

// Draws the preview at the scratch index, behind the drawing's own list. When cursor_drawn is 1
// the leader is built anew for the cursor position; otherwise what the preceding call left there
// is drawn again unchanged. Does nothing while g_leader is null, that is outside draw_leaders.
void leader_rubber()
{
    LeaderSettings* s = g_leader;
    if (s == nullptr || plugkit::drawing() == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    const int at = plugkit::scratch_index();
    if (plugkit::cursor_drawn() == 1) {
        const LeaderPoint e{plugkit::host<&Xproc::screen_to_world_x>(plugkit::cursor_point().x),
                            plugkit::host<&Xproc::screen_to_world_y>(plugkit::cursor_point().y)};
        bool placed = false;
        leader_build(*s, at, e, placed);
        if (!placed) plugkit::put_end_marker(at);
    }
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), at, 7, 0, 0.0, 0.0, 1.0, 1.0, 0.0,
                                               0.0, 0.0);
}

// Loads the settings, then alternates between the panel and leader_place until the panel ends
// without confirmation or the host is closing. The saving at the end runs on both ways out, so
// panel changes are stored even when no leader was drawn.
void draw_leaders()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::undo_checkpoint();
    LeaderSettings s;
    // One table serves loading and saving, so a setting needs a single row here. The last column
    // is its default and repeats the initialiser in LeaderSettings; change the two together, and
    // give a new setting its range in leader_clamp.
    const plugkit::Setting settings[] = {
        {"angle", &s.angle, nullptr, 30},
        {"line_cut_style", nullptr, &s.line_cut_style, 0},
        {"add_line_sw", nullptr, &s.add_line_sw, 0},
        {"add_line_dist_sw", nullptr, &s.add_line_dist_sw, 0},
        {"line_dist_mode", nullptr, &s.line_dist_mode, 0},
        {"add_line_dist_val", &s.add_line_dist_val, nullptr, 0},
        {"text_pos", nullptr, &s.text_pos, 0},
        {"allow_point", nullptr, &s.allow_point, 0},
        {"allow_angle", &s.allow_angle, nullptr, 15},
        {"allow_depth", &s.allow_depth, nullptr, 3},
        {"add_text_sw", nullptr, &s.add_text_sw, 0},
        {"text_color_sw", nullptr, &s.text_color_sw, 0},
        {"text_color_number", nullptr, &s.text_color_number, 1},
        {"text_layer_sw", nullptr, &s.text_layer_sw, 0},
        {"text_layer_number", nullptr, &s.text_layer_number, 1},
        {"pic_type", nullptr, &s.pic_type, 0},
        {"kiroku_number", nullptr, &s.kiroku_number, 0},
        {"hankei_sw", nullptr, &s.hankei_sw, 1},
        {"hankei_depth", &s.hankei_depth, nullptr, 1},
        {"hankei_dist", &s.hankei_dist, nullptr, 0.5},
        {"hankei_kosuu", nullptr, &s.hankei_kosuu, 2},
    };
    constexpr int count = static_cast<int>(sizeof settings / sizeof settings[0]);
    plugkit::load_settings(settings, count, -1);
    // Has to come before the text set is read, because the clamped kiroku_number names the
    // section: 3 reads HIKIDASI-real-3.
    leader_clamp(s);
    s.set = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (s.set != nullptr) {
        s.set->kiroku_number = s.kiroku_number;
        plugkit::host<&Xproc::textparam_keyword_op>("GetINI", s.set, plugkit::ini_path(),
                                                    leader_text_section(s.kiroku_number).c_str());
    }
    // Lets leader_rubber reach s. As s is a local, the pointer is cleared again before this
    // function returns.
    g_leader = &s;
    Xval* x = plugkit::xv();
    int px = static_cast<int>(x->cursor_x), py = static_cast<int>(x->cursor_y);
    bool again_here = false;
    for (;;) {
        // The panel opens at the cursor, except after the size panel, when it returns to its
        // previous position.
        if (!again_here) {
            px = static_cast<int>(x->cursor_x);
            py = static_cast<int>(x->cursor_y);
        }
        again_here = false;
        // Taken once per panel round, so the leaders placed in one run of leader_place share this
        // checkpoint.
        plugkit::undo_checkpoint();
        leader_panel(s, px, py);
        plugkit::panel_show();
        leader_panel_keys(s, 2);
        bool size_panel = false;
        while (plugkit::panel_input("")) {
            const int key = plugkit::panel_key();
            // Other controls depend on these five choices, so the enabled and greyed ones are
            // worked out afresh after each of them.
            if (key == kLeaderKeyMark || key == kLeaderKeySecond || key == kLeaderKeyMeasured ||
                key == kLeaderKeyRadiusSwitch || key == kLeaderKeyText)
                leader_panel_keys(s, 2);
            if (key == kLeaderKeySize && s.set != nullptr) {
                size_panel = true;
                break;
            }
        }
        if (size_panel) {
            // The corner is read while the panel is still open, and the size panel then starts
            // from it.
            const int left = x->panel_rect[0], top = x->panel_rect[1];
            plugkit::panel_close();
            s.set->kiroku_number = s.kiroku_number;
            plugkit::host<&Xproc::textparam_run_panel>(s.set, 2, left, top);
            // The size panel can switch to another memory, so the number goes in with the set and
            // is taken back afterwards, clamped because it names the section to save under.
            s.kiroku_number = leader_clamped(s.set->kiroku_number, 0, 7);
            again_here = true;
            continue;
        }
        plugkit::panel_close();
        leader_clamp(s);
        if (plugkit::input_result() != 1 || plugkit::host_closing()) break;
        leader_place(s);
    }
    g_leader = nullptr;
    plugkit::put_end_marker(plugkit::scratch_index());
    plugkit::save_settings(settings, count, -1);
    // The set is written out before it is freed. The section follows the current memory: loaded
    // from 0 and switched to 3, it is stored as HIKIDASI-real-3 and this call does not name
    // section 0. The temporary section name lives until the call has returned, so its c_str()
    // stays valid throughout.
    if (s.set != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SetINI", s.set, plugkit::ini_path(),
                                                    leader_text_section(s.kiroku_number).c_str());
        plugkit::host<&Xproc::textparam_free>(s.set);
    }
}

}  // namespace laytools
