/*
 * Runs a panel for paper, scale and origin choices, then lets the user click the paper's place on
 * the drawing. The choices are read from the ini file into a PlacementKeys, edited in place by the
 * panel's controls and written back at the end, also after a cancel. paper_placement is the plain
 * arithmetic between panel and drawing: it turns the choices into a size and two offsets from the
 * paper's top-left corner. The command uses these first to prepare the point input, then to draw
 * the frame and set the origin around the clicked point.
 */
#include "main/print/menu/paper_placement.h"

#include <cmath>
#include <string>
#include <vector>

#include "main/commands/command_support.h"
#include "main/commands/origins.h"
#include "main/host/drawing/command_writes.h"
#include "main/host/input/input_source.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/print/menu/print_tab.h"

using namespace builtin_cmd;

namespace {

// The panel's controls point straight at these fields, so one object must outlive the whole panel
// loop. The defaults match those passed to the ini reads.
struct PlacementKeys {
    int point_sw = 0, point_code = 5, scale_link = 0, origin_link = 0, draw_lines = 1, landscape = 0, paper = 2;
    double free_size = 840;
};

PlacementKeys placement_read()
{
    Xval* x = xv();
    PlacementKeys k;
    t()->host_ini_cache_open(x->host_ini_path);
    auto num = [](const char* key, double def) { return t()->host_ini_cache_read_double(key, nullptr, nullptr, def); };
    k.point_sw = static_cast<int>(num("haichi_genten_sw", 0));
    k.point_code = static_cast<int>(num("haichi_genten_code", 5));
    k.scale_link = static_cast<int>(num("print_link", 0));
    k.origin_link = static_cast<int>(num("pgen_link", 0));
    k.draw_lines = static_cast<int>(num("line_make", 1));
    k.landscape = static_cast<int>(num("c67_pmode", 0));
    k.paper = static_cast<int>(num("c67_pnum", 2));
    // A paper number outside 0..20, the range of the panel's paper list, falls back to 2; a stored
    // 21 becomes 2.
    if (k.paper < 0 || k.paper > 20) k.paper = 2;
    k.free_size = num("psize[0]", 840);
    t()->host_ini_cache_close("");
    return k;
}

// The keys must stay the same as in placement_read, or a choice is lost between two runs.
void placement_write(const PlacementKeys& k)
{
    Xval* x = xv();
    t()->host_ini_cache_open(x->host_ini_path);
    auto put = [](const char* key, double v) { t()->host_ini_cache_write_double(key, v, nullptr, nullptr); };
    put("haichi_genten_sw", k.point_sw);
    put("haichi_genten_code", k.point_code);
    put("print_link", k.scale_link);
    put("pgen_link", k.origin_link);
    put("line_make", k.draw_lines);
    put("c67_pmode", k.landscape);
    put("c67_pnum", k.paper);
    put("psize[0]", k.free_size);
    t()->host_ini_cache_close(x->host_ini_path);
}

// Converts a caption once and keeps it. The cache compares the pointer, not the characters, so
// pass literals, never a reused buffer. The returned reference must be used before the next call,
// since a new entry can move the stored strings.
const std::string& placement_text(const char* utf8)
{
    static std::vector<std::pair<const char*, std::string>> cache;
    for (const auto& e : cache)
        if (e.first == utf8) return e.second;
    cache.emplace_back(utf8, sj(utf8));
    return cache.back().second;
}

void placement_label(int row, int first, int last, const char* utf8)
{
    add_control(row, first, last, kLabel, 0, placement_text(utf8).c_str(), 0, 0, 0, 0, nullptr, 0);
}

void placement_option(int row, int first, int last, const char* utf8, int* v, int value, int key)
{
    add_control(row, first, last, kOptionButton, 1, placement_text(utf8).c_str(), value, 0, 0, 0, v, key);
}

}  // namespace

PaperPlacement paper_placement(double long_mm, double scale, double plot_scale, int landscape, int origin_mode,
                               int point_sw, int point_code)
{
    PaperPlacement p;
    // A plot_scale of zero would divide by zero below; the caller gets a placement of all zeros
    // instead.
    if (!(plot_scale != 0)) return p;
    // Paper millimetres become drawing units, and the short side is the long one over the square
    // root of 2. With 297 mm, scale 100 and plot_scale 0.001, L is 29,700,000 and the short side
    // about 21,001,000.
    const double L = long_mm * scale / plot_scale, r2 = std::sqrt(2.0);
    p.width = landscape == 1 ? L : L / r2;
    p.height = landscape == 1 ? L / r2 : L;
    const double X = p.width, Y = p.height;
    // Mode 1 moves the origin 5 paper millimetres in from both edges: 500,000 units at scale 100
    // and plot_scale 0.001. Mode 0 leaves it on the corner.
    if (origin_mode == 1) p.origin_dx = p.origin_dy = 5 * scale / plot_scale;
    if (origin_mode == 2) p.origin_dx = X / 2, p.origin_dy = Y / 2;
    // Without a point of its own the click means the plotter origin, so the origin offsets must be
    // set before this.
    if (point_sw == 0) {
        p.click_dx = p.origin_dx, p.click_dy = p.origin_dy;
        return p;
    }
    // Offsets start at zero, so a case sets just the ones that differ: 9 and 10 lie on the top
    // edge and leave click_dy alone. Code 8, like any code not listed, is the top-left corner.
    switch (point_code) {
    case 9: p.click_dx = X / 2; break;
    case 10: p.click_dx = X; break;
    case 4: p.click_dy = Y / 2; break;
    case 5: p.click_dx = X / 2, p.click_dy = Y / 2; break;
    case 6: p.click_dx = X, p.click_dy = Y / 2; break;
    case 0: p.click_dy = Y; break;
    case 1: p.click_dx = X / 2, p.click_dy = Y; break;
    case 2: p.click_dx = X, p.click_dy = Y; break;
    default: break;
    }
    return p;
}

void cmd_placement_origin()
{
    Xval* x = xv();
    ZumenRecord* z = drawing();
    if (x == nullptr || z == nullptr) return;
    t()->undo_save_generation(1);
    // Written as a negated test so that a NaN is replaced too, not just zero and negative scales.
    if (!(z->print_scale > 0)) z->print_scale = 100;
    PlacementKeys k = placement_read();
    // Scale, width and mode are working copies for the panel. The drawing's scale and the origin
    // mode change after a click, and then just when their link box is checked.
    double scale = z->print_scale, width = print_paper_long_side(k.paper, k.free_size);
    int mode = x->v2_genten;
    // Taken before the loop, so the panel is rebuilt at the same place although the pointer moves
    // meanwhile.
    const int pointer_x = static_cast<int>(x->cursor_x), pointer_y = static_cast<int>(x->cursor_y);
    bool place = false;
    for (;;) {
        hw_panel_begin(10, 24, pointer_x, pointer_y);
        t()->panel_clear_controls();
        placement_label(0, 0, 3, "サイズ");
        hw_panel_add_control(0, 4, 9, 14, -1, nullptr, 0, 1, 0, 20, &k.paper, nullptr, nullptr, nullptr,
                             print_paper_name_table(), 6701, -1, -1, -1, -1);
        hw_panel_add_control(0, 10, 17, 11, -1, "", 2, 0, 1, 99000, nullptr, nullptr, &width, nullptr, nullptr, 6702,
                             -1, -1, -1, -1);
        placement_label(1, 0, 5, "縮尺1/");
        hw_panel_add_control(1, 6, 13, 11, -1, "", 2, 0, 0.000001, 1e9, nullptr, nullptr, &scale, nullptr, nullptr,
                             6703, -1, -1, -1, -1);
        placement_option(2, 0, 7, "縦置き", &k.landscape, 0, 6704);
        placement_option(2, 8, 15, "横置き", &k.landscape, 1, 6704);
        add_control(3, 0, 7, kCheckBox, 1, placement_text("縮尺連動").c_str(), 0, 0, 0, 1, &k.scale_link, 6705);
        add_control(3, 8, 15, kCheckBox, 1, placement_text("原点連動").c_str(), 0, 0, 0, 1, &k.origin_link, 6705);
        add_control(3, 16, 23, kCheckBox, 1, placement_text("線を書く").c_str(), 0, 0, 0, 1, &k.draw_lines, 6705);
        placement_label(4, 0, 9, "プロッタ原点");
        placement_option(5, 0, 7, "用紙左上", &mode, 0, 6706);
        placement_option(5, 8, 15, "左上内側", &mode, 1, 6706);
        placement_option(5, 16, 23, "用紙中心", &mode, 2, 6706);
        placement_label(6, 0, 9, "配置原点");
        add_control(7, 0, 11, kCheckBox, 1, placement_text("配置原点指定").c_str(), 0, 0, 0, 1, &k.point_sw, 6707);
        if (k.point_sw == 0) {
            placement_label(7, 12, 23, "上記原点と同");
        } else {
            // The codes follow the paper as seen, top row first; the buttons share point_code and
            // so form one choice.
            const int codes[3][3] = {{8, 9, 10}, {4, 5, 6}, {0, 1, 2}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    add_control(7 + r, 12 + c * 2, 13 + c * 2, kOptionButton, 1, "", codes[r][c], 0, 0, 0,
                                &k.point_code, 6708);
        }
        t()->panel_redraw_all();
        // Kept to tell afterwards which field the user changed in this pass.
        const int old_paper = k.paper, old_sw = k.point_sw;
        const double old_width = width;
        if (!panel_input()) {
            place = x->input_result == 1 && !host_exit_requested();
            break;
        }
        if (k.paper != old_paper) width = print_paper_long_side(k.paper, k.free_size);
        // A typed width turns the choice into paper 0 with that free size: typing 600 gives paper
        // 0 and free_size 600. The test on k.paper keeps out a width that the line above has just
        // set from a newly picked paper.
        if (width != old_width && k.paper == old_paper) {
            k.paper = 0;
            k.free_size = width;
        }
        (void)old_sw;  // the grid and the caption follow the check on the rebuild
    }
    t()->panel_reset();
    if (place) {
        const PaperPlacement p = paper_placement(width, scale, z->plot_scale, k.landscape, mode, k.point_sw,
                                                 k.point_code);
        set_prompt(sj("用紙位置"));
        x->rubber_params[10] = p.width;
        x->rubber_params[11] = p.height;
        // Offset from the clicked point to the paper's centre. With a width of 200 and click_dx 50
        // the centre lies 50 to the right of the click. It is set before the point input and
        // zeroed after it, whether the user clicked or cancelled.
        x->placement_origin[0] = p.width / 2 - p.click_dx;
        x->placement_origin[1] = p.height / 2 - p.click_dy;
        set_input(4, 1, 11);
        t()->host_get_point();
        x->rubber_params[10] = x->rubber_params[11] = 0;
        x->placement_origin[0] = x->placement_origin[1] = 0;
        if (x->input_result == 1) {
            t()->set_base_point_from_click();
            // Going back from the click by its offset gives the top-left corner: a click at x 1000
            // with click_dx 200 puts the left edge at 800.
            const double x0 = x->click_x - p.click_dx, y0 = x->click_y - p.click_dy;
            const double x1 = x0 + p.width, y1 = y0 + p.height;
            if (k.draw_lines == 1) {
                const int group = t()->find_free_group(1);
                // With no free group the frame goes into the group already active.
                if (group > 0) z->active_group = group;
                HostDC dc = x->view_bitmap != nullptr ? offscreen_dc(x->view_bitmap) : nullptr;
                // The first corner is repeated at the end so that the fourth line closes the
                // frame.
                const double corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
                for (int i = 0; i < 4; ++i)
                    host_add_line(z, dc, 0, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1],
                                  z->active_layer, z->active_group, z->active_color, z->active_style);
            }
            if (k.scale_link == 1) z->print_scale = scale;
            if (k.origin_link == 1) {
                double* origin = zumen_plotter_origin(z);
                const bool marks = (x->GCON & 2) != 0;
                // The old mark must be drawn over with colour -1 before the origin changes, as its
                // position is read from the same two numbers that are overwritten next.
                if (marks) draw_origin_mark(origin[0], origin[1], -1, kPlotterOriginMark);
                origin[0] = x0 + p.origin_dx;
                origin[1] = y0 + p.origin_dy;
                if (marks) draw_origin_marks(x->GCON & 7);
                x->v2_genten = mode;
            }
            x->changed_flag = 1;
        }
    }
    placement_write(k);
    t()->undo_save_generation(1);
    t()->host_update_document_title(0);
}
