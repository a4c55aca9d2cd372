/*
 * Keeps the one working record of the command, moves it to and from the settings file and lets the
 * user change it in a panel. Settings and panel controls are tied to the record by pointers to its
 * fields, so a value read or chosen lands there directly. load_triangle_settings must run before
 * the panel, since it makes the text set and fills the unit names; save_triangle_settings writes
 * both parts back and frees the set. run_triangle_panel rebuilds the panel until the user leaves
 * it and then derives unit_scale from the chosen unit.
 */
#include "plugins/detail/sansya/triangle_settings.h"

#include <cstring>
#include <iterator>

#include "plugins/common/panel.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace sansya {

namespace {

SansyaSettings g_triangle;

const char* const kTriangleUnitNames[4] = {"\x83~\x83\x8A" /* ミリ */, "\x83Z\x83\x93\x83`" /* センチ */,
                                           "\xD2\xB0\xC4\xD9" /* ﾒｰﾄﾙ */, "\x83L\x83\x8D" /* キロ */};

// The keys in the order they are written back.
const plugkit::Setting* triangle_keys(int& count)
{
    SansyaSettings& t = g_triangle;
    // Static because the caller uses the returned pointer after the call. It has room for exactly
    // the 18 entries of all; one more entry needs a larger array, or the copy runs past its end.
    static plugkit::Setting keys[18];
    // Each entry points to an int or a double field and leaves the other pointer null.
    const plugkit::Setting all[] = {
        {"teihen_moji_kaku_sw", nullptr, &t.teihen_moji_kaku_sw, 1},
        {"hen_moji_kaku_sw", nullptr, &t.hen_moji_kaku_sw, 1},
        {"takasa_moji_kaku_sw", nullptr, &t.takasa_moji_kaku_sw, 1},
        {"teihen_sen_kaku_sw", nullptr, &t.teihen_sen_kaku_sw, 1},
        {"hen_sen_kaku_sw", nullptr, &t.hen_sen_kaku_sw, 1},
        {"takasa_sen_kaku_sw", nullptr, &t.takasa_sen_kaku_sw, 1},
        {"line_color_sw", nullptr, &t.line_color_sw, 1},
        {"line_color", nullptr, &t.line_color, 1},
        {"text_color_sw", nullptr, &t.text_color_sw, 1},
        {"text_color", nullptr, &t.text_color, 1},
        {"p2_method", nullptr, &t.p2_method, 0},
        {"p3_method", nullptr, &t.p3_method, 0},
        {"teihen_style_code", nullptr, &t.teihen_style_code, 1},
        {"suisen_style_code", nullptr, &t.suisen_style_code, 1},
        {"kin_d1", &t.kin_d1, nullptr, 5000},
        {"kin_d2", &t.kin_d2, nullptr, 2000},
        {"kin_d3", &t.kin_d3, nullptr, 3000},
        {"kin_h", &t.kin_h, nullptr, 1500},
    };
    std::copy(std::begin(all), std::end(all), keys);
    count = static_cast<int>(std::size(all));
    return keys;
}

}  // namespace

SansyaSettings& triangle() { return g_triangle; }

int usable_unit(int unit) { return unit >= 0 && unit <= 3 ? unit : 0; }

double millimetres_per(int unit)
{
    static const double kScales[4] = {1, 10, 1000, 1000000};
    return kScales[usable_unit(unit)];
}

// The names are filled by load_triangle_settings and are empty before that.
const char* unit_name(int unit) { return triangle().unit_names[usable_unit(unit)]; }

void load_triangle_settings()
{
    SansyaSettings& t = g_triangle;
    for (int i = 0; i < 4; ++i) {
        std::strncpy(t.unit_names[i], kTriangleUnitNames[i], sizeof t.unit_names[i] - 1);
        // strncpy writes no terminator when the source fills the space.
        t.unit_names[i][sizeof t.unit_names[i] - 1] = '\0';
    }
    const char* none = nullptr;
    t.text = plugkit::host<&Xproc::textparam_new>(static_cast<TextParamSet*>(nullptr));
    if (t.text != nullptr) plugkit::host<&Xproc::textparam_keyword_op>("GETINI", t.text, none, none);
    int count = 0;
    const plugkit::Setting* keys = triangle_keys(count);
    plugkit::load_settings(keys, count, -1);
    // Methods the panel cannot show start as "by mouse"; a style outside
    // the eight line styles as the first.
    if (t.p2_method < 0 || t.p2_method > 1) t.p2_method = 0;
    // The ranges here and in the panel's steppers go together: 0 to 1, 0 to 3, and 1 to 8 for the
    // styles.
    if (t.p3_method < 0 || t.p3_method > 3) t.p3_method = 0;
    if (t.teihen_style_code < 1 || t.teihen_style_code > 8) t.teihen_style_code = 1;
    if (t.suisen_style_code < 1 || t.suisen_style_code > 8) t.suisen_style_code = 1;
    // The text set is read by its own call, outside the key table, so its unit is checked apart.
    if (t.text != nullptr) t.text->unit = usable_unit(t.text->unit);
}

void save_triangle_settings()
{
    SansyaSettings& t = g_triangle;
    const char* none = nullptr;
    if (t.text != nullptr) {
        plugkit::host<&Xproc::textparam_keyword_op>("SETINI", t.text, none, none);
        plugkit::host<&Xproc::textparam_free>(t.text);
        // Cleared because the output code and the panel test this pointer: after the free they
        // skip the texts instead of using a dead set.
        t.text = nullptr;
    }
    int count = 0;
    const plugkit::Setting* keys = triangle_keys(count);
    plugkit::save_settings(keys, count, -1);
}

namespace {

// A colour sample a click steps through the colours (the right button
// backwards).
constexpr int kColourButton = 16;
// The face of a push button that shows its label alone (a label).
constexpr int kPlainLabel = 98;

void build_triangle_panel(double x, double y)
{
    using namespace plugkit;
    SansyaSettings& t = g_triangle;
    TextParamSet* s = t.text;
    host<&Xproc::panel_begin>(18, 36, x < 0 ? -1 : static_cast<int>(x), y < 0 ? -1 : static_cast<int>(y));
    add_control(0, 0, 35, kPushButton, kPlainLabel, "\x8EO\x8E\xCE\x8B\x81\x90\xCF\x8D\xEC\x90}" /* 三斜求積作図 */,
                -1, 0, 1, 0, nullptr, nullptr, 0);
    add_control(1, 1, 34, kPushButton, kPlainLabel,
                "\x8F\x91\x82\xAB\x8D\x9E\x82\xDE\x90\xFC\x82\xCC\x8Ew\x92\xE8" /* 書き込む線の指定 */, -1, 0, 0, 0,
                nullptr, nullptr, 0);
    add_control(2, 1, 10, kCheckBox, 1, "\x92\xEA\x95\xD3\x82\xCC\x90\xFC" /* 底辺の線 */, 0, 1, 0, 1,
                &t.teihen_sen_kaku_sw, nullptr, 103);
    add_control(2, 11, 20, kCheckBox, 1, "\x82Q\x95\xD3\x82\xCC\x90\xFC" /* ２辺の線 */, 0, 1, 0, 1,
                &t.hen_sen_kaku_sw, nullptr, 103);
    add_control(2, 21, 30, kCheckBox, 1, "\x8D\x82\x82\xB3\x82\xCC\x90\xFC" /* 高さの線 */, 0, 1, 0, 1,
                &t.takasa_sen_kaku_sw, nullptr, 103);
    // With the box off, build_triangle uses the drawing's active colour for the lines; in the row
    // below, off gives the texts the line colour.
    add_control(2, 31, 32, kCheckBox, 1, nullptr, 0, 1, 0, 1, &t.line_color_sw, nullptr, 103);
    add_control(2, 33, 34, kColourButton, 1, nullptr, 0, 0, 1, 15, &t.line_color, nullptr, 103);
    add_control(3, 1, 10, kCheckBox, 1, "\x92\xEA\x95\xD3\x82\xCC\x8E\x9A" /* 底辺の字 */, 0, 1, 0, 1,
                &t.teihen_moji_kaku_sw, nullptr, 103);
    add_control(3, 11, 20, kCheckBox, 1, "\x82Q\x95\xD3\x82\xCC\x8E\x9A" /* ２辺の字 */, 0, 1, 0, 1,
                &t.hen_moji_kaku_sw, nullptr, 103);
    add_control(3, 21, 30, kCheckBox, 1, "\x8D\x82\x82\xB3\x82\xCC\x8E\x9A" /* 高さの字 */, 0, 1, 0, 1,
                &t.takasa_moji_kaku_sw, nullptr, 103);
    add_control(3, 31, 32, kCheckBox, 1, nullptr, 0, 1, 0, 1, &t.text_color_sw, nullptr, 103);
    add_control(3, 33, 34, kColourButton, 1, nullptr, 0, 0, 1, 15, &t.text_color, nullptr, 103);
    // The stepper and the options below share p2_method and key 102, so both show and set the same
    // choice.
    add_control(4, 1, 14, kStepper, 1, "\x82Q\x93_\x96\xDA\x93\xFC\x97\xCD\x95\xFB\x96@" /* ２点目入力方法 */, 1, 1,
                0, 1, &t.p2_method, nullptr, 102);
    // The literal is split before E because a hex escape takes in every hex digit that follows:
    // \x83E would be one number.
    add_options(5, 1, 8, &t.p2_method, 0, 102, {"\x83}\x83""E\x83X\x92\xBC" /* マウス直 */});
    add_options(5, 9, 18, &t.p2_method, 1, 102, {"\x95\xFB\x8C\xFC\x81{\x92\xB7\x82\xB3" /* 方向＋長さ */});
    add_control(6, 1, 14, kStepper, 1, "\x82R\x93_\x96\xDA\x93\xFC\x97\xCD\x95\xFB\x96@" /* ３点目入力方法 */, 1, 1,
                0, 3, &t.p3_method, nullptr, 102);
    // The four methods on the columns the labels need.
    const char* const methods[4] = {"\x83}\x83""E\x83X\x92\xBC" /* マウス直 */, "\x8D\x82\x82\xB3" /* 高さ */,
                                    "\x8D\x82\x82\xB3\x81{\x82P\x95\xD3\x92\xB7\x82\xB3" /* 高さ＋１辺長さ */,
                                    "\x82Q\x95\xD3\x92\xB7\x82\xB3" /* ２辺長さ */};
    // Columns of method i, from first to last, joined without overlap: 1-8, 9-12, 13-26, 27-34.
    const int first[4] = {1, 9, 13, 27}, last[4] = {8, 12, 26, 34};
    for (int i = 0; i < 4; ++i) add_options(7, first[i], last[i], &t.p3_method, i, 102, {methods[i]});
    add_control(8, 3, 22, kPushButton, kPlainLabel, "\x95\x5C\x8E\xA6\x8C`\x8E\xAE" /* 表示形式 */, -1, 0, 0, 0,
                nullptr, nullptr, 0);
    // This style serves the base and both sides, the next one the height alone. The style field
    // beside the stepper is bound to the same value.
    add_control(9, 1, 6, kStepper, 1, "\x95\xD3\x81@\x82\xCC" /* 辺　の */, 1, 1, 1, 8, &t.teihen_style_code, nullptr,
                104);
    host<&Xproc::panel_add_line_style_field>(9, &t.teihen_style_code, static_cast<int*>(nullptr), 0, 7, 20, 104);
    add_control(10, 1, 6, kStepper, 1, "\x8D\x82\x82\xB3\x82\xCC" /* 高さの */, 1, 1, 1, 8, &t.suisen_style_code,
                nullptr, 105);
    host<&Xproc::panel_add_line_style_field>(10, &t.suisen_style_code, static_cast<int*>(nullptr), 0, 7, 20, 105);
    add_control(11, 1, 10, kPushButton, 1, "\x95\xB6\x8E\x9A\x83T\x83""C\x83Y" /* 文字サイズ */, 0, 0, 0, 0, nullptr,
                nullptr, 101);
    // Rows 12 to 16 write straight into the text set; without one they are left out.
    if (s != nullptr) {
        add_int_row(12, "\x8F\xAC\x90\x94\x88\xC8\x89\xBA" /* 小数以下 */, 0, &s->marume, 0, 1, &s->keta, nullptr,
                    -100, 100, 1, 0, kPlainNumber, 3, 22, 0);
        add_control(13, 3, 22, kCheckBox, 1, "\x83J\x83\x93\x83}\x82\xF0\x95t\x82\xAF\x82\xE9" /* カンマを付ける */, 0,
                    1, 0, 1, &s->kanma, nullptr, 0);
        add_control(14, 3, 22, kCheckBox, 1, "\x95s\x97v\x82\xC8\x82O\x82\xF0\x82\xC6\x82\xE9" /* 不要な０をとる */, 0,
                    1, 0, 1, &s->toru, nullptr, 0);
        add_options(15, 1, 24, &s->maru_type, 0, 106,
                    {"4\x8E\xCC""5\x93\xFC" /* 4捨5入 */, "\x90\xD8\x82\xE8\x8E\xCC" /* 切り捨 */,
                     "\x90\xD8\x82\xE8\x8F\xE3" /* 切り上 */, "0/5"});
        // The option's number is the unit, so the order must be that of kTriangleUnitNames and
        // kScales.
        add_options(16, 1, 24, &s->unit, 0, 106,
                    {kTriangleUnitNames[0], kTriangleUnitNames[1], kTriangleUnitNames[2], kTriangleUnitNames[3]});
    }
}

}  // namespace

bool run_triangle_panel(double& x, double& y)
{
    using namespace plugkit;
    SansyaSettings& t = g_triangle;
    for (;;) {
        build_triangle_panel(x, y);
        panel_show();
        bool size_asked = false;
        while (panel_input("\x8EO\x8E\xCE\x8D\xEC\x90}" /* 三斜作図 */)) {
            // Key 101 is the text size button; other keys need no handling, as their controls
            // write to the record themselves.
            if (panel_key() == 101) {
                size_asked = true;
                break;
            }
        }
        // Taken while the panel is still open; the next pass, the size panel and the caller get
        // this place.
        const Point at = panel_position();
        x = at.x;
        y = at.y;
        panel_close();
        if (size_asked) {
            if (t.text != nullptr) {
                t.text->disp_mode = 2;
                host<&Xproc::textparam_run_panel>(t.text, 2, static_cast<int>(x), static_cast<int>(y));
            }
            continue;
        }
        // On this way out unit_scale is left as it was, but x and y are already updated.
        if (input_result() != 1) return false;
        if (t.text != nullptr) t.text->unit = usable_unit(t.text->unit);
        // Turns typed lengths into millimetres: unit 2 gives 1000, so a height of 1.5 becomes 1500
        // mm in apex_and_foot.
        t.unit_scale = millimetres_per(t.text != nullptr ? t.text->unit : 0);
        return true;
    }
}

}  // namespace sansya
