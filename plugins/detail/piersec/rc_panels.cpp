// The records, settings keys and panels of RCCMS and RCHARI.
#include <cfloat>
#include <iterator>

#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/detail/piersec/rc_run.h"

namespace piersec {

namespace {

// The one column record of the program. The settings table, the panel, the section builder and the
// run description all hold addresses inside it, so a change made through one is seen by the
// others, and the object must be edited in place and outlive them all.
ColumnSection g_column;
// The beam's counterpart of g_column, shared in the same way.
BeamSection g_beam;

// Each entry has a key, then the address of a double or of an int32_t with the other pointer null,
// then a number equal to that field's initialiser in ColumnSection (width 500, kaburi 40). A
// changed default has to be changed in both places. The entry count is taken with std::size, so a
// new entry needs no other count adjusted.
const plugkit::Setting kColumnKeys[] = {
    {"width", &g_column.width, nullptr, 500},
    {"height", &g_column.height, nullptr, 500},
    {"kaburi", &g_column.kaburi, nullptr, 40},
    {"rf_code1", nullptr, &g_column.rf_code1, 1},
    {"rf_code2", nullptr, &g_column.rf_code2, 1},
    {"rf_size", &g_column.rf_size, nullptr, 20},
    {"rf_x_num", nullptr, &g_column.rf_x_num, 4},
    {"rf_y_num", nullptr, &g_column.rf_y_num, 4},
    {"bairitu", &g_column.bairitu, nullptr, 2.4},
    {"set_col_sw", nullptr, &g_column.set_col_sw, 0},
    {"flm_color", nullptr, &g_column.flm_color, 5},
    {"rf1_color", nullptr, &g_column.rf1_color, 5},
    {"rf2_color", nullptr, &g_column.rf2_color, 5},
    {"kabu_color", nullptr, &g_column.kabu_color, 5},
    {"set_layer_sw", nullptr, &g_column.set_layer_sw, 0},
    {"flm_layer", nullptr, &g_column.flm_layer, 100},
    {"rf1_layer", nullptr, &g_column.rf1_layer, 100},
    {"rf2_layer", nullptr, &g_column.rf2_layer, 100},
    {"kabu_layer", nullptr, &g_column.kabu_layer, 100},
};

// Built like kColumnKeys, with fourth numbers equal to the initialisers of BeamSection. The
// entries follow a different order from the struct's members (hara_size before hara_num), which
// does no harm because each entry carries its own address.
const plugkit::Setting kBeamKeys[] = {
    {"surab_atu", &g_beam.surab_atu, nullptr, 180},
    {"surab_de", nullptr, &g_beam.surab_de, 2},
    {"hara_size", &g_beam.hara_size, nullptr, 17},
    {"hara_num", nullptr, &g_beam.hara_num, 2},
    {"width", &g_beam.width, nullptr, 400},
    {"height", &g_beam.height, nullptr, 700},
    {"kaburi", &g_beam.kaburi, nullptr, 40},
    {"rf_code1", nullptr, &g_beam.rf_code1, 1},
    {"rf_code2", nullptr, &g_beam.rf_code2, 1},
    {"rf_size", &g_beam.rf_size, nullptr, 20},
    {"top_num", nullptr, &g_beam.top_num, 3},
    {"bottom_num", nullptr, &g_beam.bottom_num, 4},
    {"bairitu", &g_beam.bairitu, nullptr, 2.4},
    {"set_col_sw", nullptr, &g_beam.set_col_sw, 0},
    {"flm_color", nullptr, &g_beam.flm_color, 5},
    {"rf1_color", nullptr, &g_beam.rf1_color, 5},
    {"rf2_color", nullptr, &g_beam.rf2_color, 5},
    {"kabu_color", nullptr, &g_beam.kabu_color, 5},
    {"set_layer_sw", nullptr, &g_beam.set_layer_sw, 0},
    {"flm_layer", nullptr, &g_beam.flm_layer, 100},
    {"rf1_layer", nullptr, &g_beam.rf1_layer, 100},
    {"rf2_layer", nullptr, &g_beam.rf2_layer, 100},
    {"kabu_layer", nullptr, &g_beam.kabu_layer, 100},
};

constexpr const char* kRcMm = "mm";

// Lays out rows 0 to 9, which is why make_column_run sets rows to 10; a row added here needs that
// number raised too. The controls get the addresses of g_column's fields, not copies.
void column_panel(RcRun& r)
{
    using namespace plugkit;
    ColumnSection& c = g_column;
    host<&Xproc::panel_clear_controls>();
    rc_caption(0, 0, 49, "\x82\x71\x82\x62\x92\xB7\x95\xFB\x8C\x60\x92\x8C\x92\x66\x96\xCA\x90\x7D" /* ＲＣ長方形柱断面図 */);
    // Width and height name each other as the take-over value, so a square column needs its size
    // typed once. The cover and the mark size have no partner and pass null.
    rc_length_row(1, "\x83\x54\x83\x43\x83\x59\x82\x98" /* サイズｘ */, &c.width, &c.height, 0, 19);
    rc_colour_layer_checks(1, 20, &c.set_col_sw, &c.set_layer_sw);
    rc_length_row(2, "\x81\x40\x81\x40\x81\x40\x82\x99" /* 　　　ｙ */, &c.height, &c.width, 0, 19);
    rc_part_fields(2, &c.flm_color, &c.flm_layer);
    rc_length_row(3, "\x82\xA9\x82\xD4\x82\xE8\x8C\xFA" /* かぶり厚 */, &c.kaburi, nullptr, 0, 19);
    rc_part_fields(3, &c.kabu_color, &c.kabu_layer);
    // The call is given row 4 and the next row used is 6, so row 5 belongs to the mark rows as
    // well.
    rc_mark_rows(4, &c.rf_code1, &c.rf_code2, &c.bairitu, &c.rf1_color, &c.rf1_layer, &c.rf2_color, &c.rf2_layer);
    rc_length_row(6, "\x8B\x4C\x8D\x86\xBB\xB2\xBD\xDE" /* 記号ｻｲｽﾞ */, &c.rf_size, nullptr, 0, 19);
    // The range starts at 2, the same lower limit that usable_counts applies to the record,
    // because the two corner bars of a face are part of its count. The x and y counts are each
    // other's take-over value.
    add_int_row(7, "\x8E\xE5\x8B\xD8\x90\x94\x82\x98" /* 主筋数ｘ */, 1, nullptr, 0, 0, &c.rf_x_num, &c.rf_y_num, 2,
                1000000, 0, 2, kPlainNumber, 0, 19, 0);
    add_int_row(8, "\x8E\xE5\x8B\xD8\x90\x94\x82\x99" /* 主筋数ｙ */, 1, nullptr, 0, 0, &c.rf_y_num, &c.rf_x_num, 2,
                1000000, 0, 2, kPlainNumber, 0, 19, 0);
    rc_memory_row(9, &r.memory);
}

// Lays out rows 0 to 13, matching rows = 14 in make_beam_run. Lengths end at column 19, which
// leaves columns 20 and 21 free for the unit captions.
void beam_panel(RcRun& r)
{
    using namespace plugkit;
    BeamSection& b = g_beam;
    host<&Xproc::panel_clear_controls>();
    rc_caption(0, 0, 49, "\x82\x71\x82\x62\x82\xCD\x82\xE8\x92\x66\x96\xCA\x90\x7D" /* ＲＣはり断面図 */);
    rc_length_row(1, "\x82\xCD\x82\xE8\x81\x40\x90\xAC" /* はり　成 */, &b.height, &b.width, 0, 19);
    rc_caption(1, 20, 21, kRcMm);
    rc_colour_layer_checks(1, 22, &b.set_col_sw, &b.set_layer_sw);
    rc_length_row(2, "\x81\x40\x81\x40\x81\x40\x95\x9D" /* 　　　幅 */, &b.width, &b.height, 0, 19);
    rc_caption(2, 20, 21, kRcMm);
    rc_part_fields(2, &b.flm_color, &b.flm_layer);
    // The slab thickness has its own bounds, 0 and DBL_MAX. At 0 the slab's underside falls on the
    // top line of the beam.
    add_real_row(3, "\x83\x58\x83\x89\x83\x75\x8C\xFA" /* スラブ厚 */, 10, nullptr, 0, 0, &b.surab_atu, nullptr, 0,
                 DBL_MAX, 0, 0, kLength, 0, 19, 0, true);
    rc_caption(3, 20, 21, kRcMm);
    rc_caption(4, 0, 7, "\x81\x40\x81\x40\x81\x40\x8F\x6F" /* 　　　出 */);
    // The position of an option is the value kept in surab_de, so this order must stay in step
    // with the cases of beam_section: 0 none, 1 left, 2 both, 3 right.
    add_options(4, 8, 23, &b.surab_de, 0, 0,
                {"\x82\xC8\x82\xB5" /* なし */, "\x8D\xB6" /* 左 */, "\x97\xBC\x95\xFB" /* 両方 */, "\x89\x45" /* 右 */});
    rc_length_row(5, "\x82\xA9\x82\xD4\x82\xE8\x8C\xFA" /* かぶり厚 */, &b.kaburi, nullptr, 0, 19);
    rc_caption(5, 20, 21, kRcMm);
    rc_part_fields(5, &b.kabu_color, &b.kabu_layer);
    // Takes rows 6 and 7; the next row is 8.
    rc_mark_rows(6, &b.rf_code1, &b.rf_code2, &b.bairitu, &b.rf1_color, &b.rf1_layer, &b.rf2_color, &b.rf2_layer);
    rc_length_row(8, "\x8B\x4C\x8D\x86\xBB\xB2\xBD\xDE" /* 記号ｻｲｽﾞ */, &b.rf_size, nullptr, 0, 19);
    rc_caption(8, 20, 21, kRcMm);
    add_int_row(9, "\x8F\xE3\x92\x5B\x8B\xD8" /* 上端筋 */, 1, nullptr, 0, 0, &b.top_num, &b.bottom_num, 2, 1000000, 0,
                2, kPlainNumber, 0, 19, 0);
    rc_caption(9, 20, 21, "\x96\x7B" /* 本 */);
    add_int_row(10, "\x89\xBA\x92\x5B\x8B\xD8" /* 下端筋 */, 1, nullptr, 0, 0, &b.bottom_num, &b.top_num, 2, 1000000, 0,
                2, kPlainNumber, 0, 19, 0);
    rc_caption(10, 20, 21, "\x96\x7B" /* 本 */);
    rc_length_row(11, "\x95\xA0\x8B\xD8\xBB\xB2\xBD\xDE" /* 腹筋ｻｲｽﾞ */, &b.hara_size, nullptr, 0, 19);
    rc_caption(11, 20, 21, kRcMm);
    // Unlike the main bars, the web-bar stages may go down to 0, and beam_section then leaves out
    // the ties, bars and hooks.
    add_int_row(12, "\x95\xA0\x81\x40\x8B\xD8" /* 腹　筋 */, 1, nullptr, 0, 0, &b.hara_num, nullptr, 0, 1000000, 0, 0,
                kPlainNumber, 0, 19, 0);
    rc_caption(12, 20, 21, "\x92\x69" /* 段 */);
    rc_memory_row(13, &r.memory);
}

// RcRun::section is a plain function pointer and can carry no record, so this adapter supplies
// g_column. It reads the record at each call, so a value just edited in the panel shows in the
// next section built.
void column_builder(double u, double x, double y, std::vector<RcPrimitive>& out)
{
    column_section(g_column, u, x, y, out);
}
void beam_builder(double u, double x, double y, std::vector<RcPrimitive>& out)
{
    beam_section(g_beam, u, x, y, out);
}
// Binds the record to the overload for its type, giving RcRun::usable a function without
// arguments.
void column_usable() { usable_counts(g_column); }
void beam_usable() { usable_counts(g_beam); }

// Fills the description with pointers into g_column rather than values, so it never has to be
// refreshed after an edit. The memory field keeps its initial 0.
RcRun make_column_run()
{
    RcRun r;
    r.name = "RCCMS";
    r.rows = 10;
    r.preview_rows = 7;
    r.keys = kColumnKeys;
    r.key_count = static_cast<int>(std::size(kColumnKeys));
    r.build_panel = column_panel;
    r.section = column_builder;
    r.usable = column_usable;
    r.width = &g_column.width;
    r.height = &g_column.height;
    r.set_col_sw = &g_column.set_col_sw;
    // Colours and layers are indexed by RcPart, the same value each primitive carries: flm is the
    // outline, kabu the hoop, rf1 the circle marks and rf2 the line marks. The layer block below
    // must keep the same pairing.
    r.colours[kRcOutline] = &g_column.flm_color;
    r.colours[kRcHoop] = &g_column.kabu_color;
    r.colours[kRcCircleMark] = &g_column.rf1_color;
    r.colours[kRcLineMark] = &g_column.rf2_color;
    r.set_layer_sw = &g_column.set_layer_sw;
    r.layers[kRcOutline] = &g_column.flm_layer;
    r.layers[kRcHoop] = &g_column.kabu_layer;
    r.layers[kRcCircleMark] = &g_column.rf1_layer;
    r.layers[kRcLineMark] = &g_column.rf2_layer;
    return r;
}

// The same wiring for g_beam; both commands then go through the same run code and differ only in
// what this description holds.
RcRun make_beam_run()
{
    RcRun r;
    r.name = "RCHARI";
    r.rows = 14;
    r.preview_rows = 10;
    r.keys = kBeamKeys;
    r.key_count = static_cast<int>(std::size(kBeamKeys));
    r.build_panel = beam_panel;
    r.section = beam_builder;
    r.usable = beam_usable;
    r.width = &g_beam.width;
    r.height = &g_beam.height;
    r.set_col_sw = &g_beam.set_col_sw;
    r.colours[kRcOutline] = &g_beam.flm_color;
    r.colours[kRcHoop] = &g_beam.kabu_color;
    r.colours[kRcCircleMark] = &g_beam.rf1_color;
    r.colours[kRcLineMark] = &g_beam.rf2_color;
    r.set_layer_sw = &g_beam.set_layer_sw;
    r.layers[kRcOutline] = &g_beam.flm_layer;
    r.layers[kRcHoop] = &g_beam.kabu_layer;
    r.layers[kRcCircleMark] = &g_beam.rf1_layer;
    r.layers[kRcLineMark] = &g_beam.rf2_layer;
    return r;
}

}  // namespace

// The description is built at the first call and the same object is returned from then on, so its
// memory field lasts from one run of the command to the next.
RcRun& column_run()
{
    static RcRun r = make_column_run();
    return r;
}

RcRun& beam_run()
{
    static RcRun r = make_beam_run();
    return r;
}

// Hands out the live record itself: writing through the reference changes what the panel shows and
// what the builder draws.
ColumnSection& column_record() { return g_column; }
BeamSection& beam_record() { return g_beam; }

}  // namespace piersec
