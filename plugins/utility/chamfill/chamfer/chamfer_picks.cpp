/*
 * Leads the user from two line picks to a corner ready to build. ask_corner finds the lines and
 * their crossing, turns each line so that its first point is the one to trim, moves both to the
 * end of the list and lets the function for the current type fill in the setbacks. Everything is
 * left in the shared ChamferWork, with setbacks in drawing units, while typed lengths go back into
 * the settings in the panel's unit. A right click steps back one prompt, so most questions sit in
 * loops.
 */
#include "plugins/utility/chamfill/chamfer/chamfer_picks.h"

#include <cstring>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/chamfill/chamfer/chamfer_lines.h"

namespace chamfill {

namespace {

constexpr char kFirstLinePrompt[] = "\x91\xE6\x88\xEA\x82\xCC\x90\xFC";            // 第一の線
constexpr char kSecondLinePrompt[] = "\x91\xE6\x93\xF1\x82\xCC\x90\xFC";           // 第二の線
constexpr char kFirstPositionPrompt[] =                                              // 第一線の面取り位置
    "\x91\xE6\x88\xEA\x90\xFC\x82\xCC\x96\xCA\x8E\xE6\x82\xE8\x88\xCA\x92u";
constexpr char kSecondPositionPrompt[] =                                             // 第２線の面取り位置
    "\x91\xE6\x82Q\x90\xFC\x82\xCC\x96\xCA\x8E\xE6\x82\xE8\x88\xCA\x92u";
constexpr char kFirstLengthPrompt[] = "\x91\xE6\x88\xEA\x90\xFC\x82\xCC\x96\xCA\x8E\xE6\x92\xB7\x82\xB3";   // 第一線の面取長さ
constexpr char kSecondLengthPrompt[] = "\x91\xE6\x93\xF1\x90\xFC\x82\xCC\x96\xCA\x8E\xE6\x92\xB7\x82\xB3";  // 第二線の面取長さ
constexpr char kRoundPositionPrompt[] = "\x8A\xDB\x96\xCA\x8E\xE6\x82\xE8\x88\xCA\x92u";  // 丸面取り位置
constexpr char kRadiusPrompt[] = "\x89~\x82\xCC\x94\xBC\x8C" "a";                           // 円の半径
constexpr char kNotchPositionPrompt[] = "\x96\xCA\x8E\xE6\x82\xE8\x88\xCA\x92u";          // 面取り位置

// Half the 32-bit range: the notch's guide line reaches across any view.
constexpr double kGuideHalfLength = 1073741823.5;

CornerPt picks_point(plugkit::Point p) { return {p.x, p.y}; }

// A pick with the prompt; true for a left click.
bool picks_ask_line(const char* prompt, int rubber)
{
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = 4;
    plugkit::cursor_pen() = 1;
    plugkit::rubber_mode() = rubber;
    if (rubber != plugkit::kNoRubber) plugkit::rubber_style() = 1;
    // Cleared first, so that a 1 left from an earlier click cannot pass for an answer to this
    // prompt.
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::host_pick_primitive>();
    return plugkit::input_result() == 1;
}

// The line under the click (lines only, locked layers skipped); -1 when
// there is none.
int picks_line_at_click()
{
    plugkit::set_snapped_point(plugkit::input_point());
    // Preset to -1 so that a pick that hits nothing cannot return the primitive last drawn or
    // picked.
    plugkit::last_primitive() = -1;
    plugkit::host<&Xproc::pick_primitive_filtered>(1, 0, 0, 0, 0, 0, 1);
    const int found = plugkit::last_primitive();
    ZumenRecord* z = plugkit::drawing();
    // The index is checked before the record is read. The type byte must be 2, which also turns
    // away a deleted slot (word 0 is 0) and an end marker (0xFFFF, type byte 0xFF).
    if (found < 0 || found > z->mat || ((z->slot_array[0][found] >> 8) & 0xFF) != 2) return -1;
    return found;
}

CornerPt picks_foot_on(int line, CornerPt p)
{
    return corner_project(p, chamfer_line_start(line), chamfer_line_end(line));
}

// A position input from the corner: true for a left click.
bool picks_ask_position(const char* prompt, int rubber, bool preview)
{
    ChamferModule& m = chamfer_module();
    Xval* x = plugkit::xv();
    // The corner becomes the base point, from which kRubberFromBase draws its band.
    x->base_x = m.work.corner.x;
    x->base_y = m.work.corner.y;
    plugkit::set_prompt(prompt);
    plugkit::input_kind() = 1;
    plugkit::cursor_pen() = 2;
    plugkit::rubber_mode() = rubber;
    plugkit::rubber_style() = 1;
    plugkit::input_result() = 0;
    // A preview starts from an empty work area.
    if (preview) plugkit::put_end_marker(plugkit::scratch_index());
    // On only while the point is being asked for. Without a preview the work area is left as it
    // is, which the notch needs: its guide line has been put there just before the call.
    m.work.preview_on = preview;
    plugkit::host<&Xproc::host_get_point>();
    m.work.preview_on = false;
    return plugkit::input_result() == 1;
}

// The click projected onto the line from the corner to its far end, as a
// signed distance from the corner.
double picks_setback_on(int line)
{
    const ChamferWork& w = chamfer_module().work;
    // The second point serves as the far end, which holds only after picks_orient. With the corner
    // at (0, 0), the far end at (100, 0) and a click at (30, 12), the foot is (30, 0) and the
    // distance 30.
    const CornerPt far_end = chamfer_line_end(line);
    const CornerPt foot = corner_project(picks_point(plugkit::input_point()), w.corner, far_end);
    return corner_signed_distance(foot, w.corner, far_end);
}

// A length typed in the message line over the shown value; true for a
// value (stored into the setting at once), false for the right button.
bool picks_typed_length(const char* label, double& setting)
{
    // The label goes to the second prompt line because the first shows the current value. The
    // setting keeps the panel's unit, so callers divide by the unit factor themselves; after a
    // right click it still has its old value. If no text could be made for the number, the prompt
    // is empty and there is nothing to free.
    plugkit::copy_whole_characters(plugkit::prompt_second_line(), sizeof(Xval::prompt_text2), label);
    char* shown = plugkit::host<&Xproc::host_format_number>(setting, 1);
    plugkit::set_prompt(shown != nullptr ? shown : "");
    if (shown != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(shown));
    plugkit::value_input_kind() = 2;
    plugkit::input_result() = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    if (plugkit::input_result() != 1) return false;
    setting = plugkit::typed_value();
    return true;
}

// Gives the setback along line a, with b as the other line, so the two lines change places between
// the calls for setback1 and setback2. The length comes in the panel's unit: 10 with a unit factor
// of 0.5 is passed on as 20.
double picks_offset_setback(int a, int b, double length, CornerPt c)
{
    return corner_offset_setback(chamfer_line_start(a), chamfer_line_end(a), chamfer_line_start(b),
                                 chamfer_line_end(b), length / plugkit::unit_factor(), c);
}

// P1 and P2 of the click for the two lines.
void picks_parallel_points(CornerPt& p1, CornerPt& p2)
{
    // Works from the last input point, so it has to be called before another prompt replaces that
    // point.
    const ChamferWork& w = chamfer_module().work;
    corner_parallel_points(chamfer_line_start(w.first_line), chamfer_line_end(w.first_line),
                           chamfer_line_start(w.second_line), chamfer_line_end(w.second_line),
                           picks_point(plugkit::input_point()), p1, p2);
}

// The notch's guide: a line through the origin along the second line,
// in the work area, that the host drags through the cursor.
void picks_put_notch_guide()
{
    const ChamferWork& w = chamfer_module().work;
    ZumenRecord* z = plugkit::drawing();
    // Only the second line's direction is used. For a horizontal line the guide runs from
    // -1073741823.5 to 1073741823.5, a length of 2147483647, the largest signed 32-bit value.
    const CornerPt dir = corner_unit(chamfer_line_start(w.second_line), chamfer_line_end(w.second_line));
    const double ux = dir.x * kGuideHalfLength, uy = dir.y * kGuideHalfLength;
    // The marker empties the work area first, so the guide is the only primitive dragged.
    plugkit::put_end_marker(plugkit::scratch_index());
    plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -plugkit::scratch_index(), -ux, -uy, ux,
                                         uy, 0, 1, 7, 1);
    plugkit::drag_first_primitive() = plugkit::scratch_index();
}

// False means that the user went back from the first question; a right click at the second only
// repeats the first. Lengths from the panel need no prompt and cannot be refused.
bool picks_straight_setbacks()
{
    ChamferModule& m = chamfer_module();
    ChamferSettings& s = m.settings;
    ChamferWork& w = m.work;
    const double unit = plugkit::unit_factor();
    switch (s.sw_kado) {
    case kByPosition:
        for (;;) {
            const int32_t kept = chamfer_highlight(w.first_line);
            const bool left = picks_ask_position(kFirstPositionPrompt, plugkit::kRubberFromBase, false);
            // The line gets its own look back before the answer is examined, so both ways out
            // leave it restored.
            chamfer_unhighlight(w.first_line, kept);
            if (!left) return false;
            // Stored before the second prompt, so the working state already holds this setback
            // while the preview is on.
            w.setback1 = picks_setback_on(w.first_line);
            if (!picks_ask_position(kSecondPositionPrompt, plugkit::kRubberOwn, true)) continue;
            w.setback2 = picks_setback_on(w.second_line);
            return true;
        }
    case kFromPanel:
        w.setback1 = s.dist1_kado / unit;
        w.setback2 = s.dist2_kado / unit;
        return true;
    default:
        for (;;) {
            int32_t kept = chamfer_highlight(w.first_line);
            // The typed value is kept in the settings at once, so after a step back the prompt
            // offers it again, and the panel and the saved settings take it over.
            bool given = picks_typed_length(kFirstLengthPrompt, s.dist1_kado);
            chamfer_unhighlight(w.first_line, kept);
            if (!given) return false;
            w.setback1 = s.dist1_kado / unit;
            if (!picks_typed_length(kSecondLengthPrompt, s.dist2_kado)) continue;
            w.setback2 = s.dist2_kado / unit;
            return true;
        }
    }
}

// A round corner has one measure, so both setbacks are equal; by position it is read along the
// first line alone. A typed radius must also reach dist1_maru, because chamfer_input_of takes the
// plan's radius from there and not from the setbacks.
bool picks_round_setbacks()
{
    ChamferModule& m = chamfer_module();
    ChamferSettings& s = m.settings;
    ChamferWork& w = m.work;
    switch (s.sw_maru) {
    case kByPosition:
        if (!picks_ask_position(kRoundPositionPrompt, plugkit::kRubberOwn, true)) return false;
        w.setback1 = w.setback2 = picks_setback_on(w.first_line);
        return true;
    case kFromPanel: w.setback1 = w.setback2 = s.dist1_maru / plugkit::unit_factor(); return true;
    default:
        if (!picks_typed_length(kRadiusPrompt, s.dist1_maru)) return false;
        w.setback1 = w.setback2 = s.dist1_maru / plugkit::unit_factor();
        return true;
    }
}

bool picks_notch_setbacks()
{
    ChamferModule& m = chamfer_module();
    ChamferSettings& s = m.settings;
    ChamferWork& w = m.work;
    CornerPt p1, p2;
    switch (s.sw_heko) {
    case kByPosition:
        // One click fixes both setbacks here: its two points are measured from the corner, each
        // along its own line.
        if (s.heko_type == 1) {
            if (!picks_ask_position(kNotchPositionPrompt, plugkit::kRubberOwn, true)) return false;
            picks_parallel_points(p1, p2);
            w.setback1 = corner_signed_distance(p1, w.corner, chamfer_line_end(w.first_line));
            w.setback2 = corner_signed_distance(p2, w.corner, chamfer_line_end(w.second_line));
            return true;
        }
        for (;;) {
            const int32_t kept = chamfer_highlight(w.first_line);
            picks_put_notch_guide();
            const bool left = picks_ask_position(kFirstPositionPrompt, plugkit::kRubberDragBlock, false);
            // The guide is taken out of the work area whether the click came or not, before the
            // line is drawn in its own look again.
            plugkit::put_end_marker(plugkit::scratch_index());
            chamfer_unhighlight(w.first_line, kept);
            if (!left) return false;
            picks_parallel_points(p1, p2);
            w.notch_point = p1;
            w.setback1 = corner_signed_distance(p1, w.corner, chamfer_line_end(w.first_line));
            if (!picks_ask_position(kSecondPositionPrompt, plugkit::kRubberOwn, true)) continue;
            // This overwrites p1 as well, which does no harm: setback1 and notch_point were taken
            // from the first click, and only p2 is used from the second.
            picks_parallel_points(p1, p2);
            w.setback2 = corner_signed_distance(p2, w.corner, chamfer_line_end(w.second_line));
            return true;
        }
    case kFromPanel:
        // Unlike the straight type, a notch length is not itself the setback; it is converted with
        // the help of the other line, so the same length can give different setbacks at different
        // angles.
        w.setback1 = picks_offset_setback(w.first_line, w.second_line, s.dist1_heko, w.corner);
        w.setback2 = picks_offset_setback(w.second_line, w.first_line, s.dist2_heko, w.corner);
        return true;
    default:
        for (;;) {
            int32_t kept = chamfer_highlight(w.first_line);
            bool given = picks_typed_length(kFirstLengthPrompt, s.dist1_heko);
            chamfer_unhighlight(w.first_line, kept);
            if (!given) return false;
            w.setback1 = picks_offset_setback(w.first_line, w.second_line, s.dist1_heko, w.corner);
            kept = chamfer_highlight(w.second_line);
            given = picks_typed_length(kSecondLengthPrompt, s.dist2_heko);
            chamfer_unhighlight(w.second_line, kept);
            if (!given) continue;
            w.setback2 = picks_offset_setback(w.second_line, w.first_line, s.dist2_heko, w.corner);
            return true;
        }
    }
}

bool picks_setbacks()
{
    switch (chamfer_module().settings.mentori_type) {
    case kRoundCorner: return picks_round_setbacks();
    case kNotchedCorner: return picks_notch_setbacks();
    default: return picks_straight_setbacks();
    }
}

// Swaps the line's two points where its first point lies across the click
// from the corner.
void picks_orient(int line, CornerPt foot)
{
    // Trimming always moves the first point, so the clicked part has to lie toward the second.
    // With the corner at (0, 0), a line from (100, 0) to (10, 0) and a click at (30, 0), the point
    // at 100 lies beyond the click, and the swap makes (10, 0) the first point.
    ZumenRecord* z = plugkit::drawing();
    if (!corner_needs_swap(chamfer_line_start(line), foot, chamfer_module().work.corner)) return;
    plugkit::host<&Xproc::host_swap_ints>(&z->slot_array[3][line], &z->slot_array[5][line]);
    plugkit::host<&Xproc::host_swap_ints>(&z->slot_array[4][line], &z->slot_array[6][line]);
}

// Both lines become the last primitives of the list (first, then second),
// their old slots and the old end marker deleted.
void picks_move_to_end()
{
    ChamferWork& w = chamfer_module().work;
    ZumenRecord* z = plugkit::drawing();
    // Until both copies exist, slot e still ends the list and the working state still names the
    // originals.
    const int e = plugkit::end_index(0);
    if (e < 0) return;
    plugkit::put_end_marker(e + 1);
    const int a = plugkit::host<&Xproc::host_copy_primitive>(z, w.first_line, e + 1);
    if (a < 0) return;
    const int b = plugkit::host<&Xproc::host_copy_primitive>(z, w.second_line, e + 1);
    if (b < 0) {
        // The second copy failed, so the list's end is put back over the first.
        plugkit::put_end_marker(a);
        return;
    }
    z->slot_array[0][w.first_line] = 0;
    z->slot_array[0][w.second_line] = 0;
    // The old marker must go as well, or the list would still end at e, in front of the copies.
    z->slot_array[0][e] = 0;
    // From here on the old indices name deleted slots; the prompts and build_chamfer find the
    // lines through the working state.
    w.first_line = a;
    w.second_line = b;
    chamfer_draw_line(a, 3);
    chamfer_draw_line(b, 3);
}

}  // namespace

// Returns false only for a right click at the first-line prompt. A right click at the second-line
// prompt asks for the first line again, and one that leaves the setbacks asks for another second
// line.
bool ask_corner()
{
    ChamferWork& w = chamfer_module().work;
    for (;;) {
        // The first line.
        if (!picks_ask_line(kFirstLinePrompt, plugkit::kNoRubber)) return false;
        w.first_line = picks_line_at_click();
        if (w.first_line < 0) {
            plugkit::warning_sound();
            continue;
        }
        // Kept as a point and not as an index, so it stays valid when the line is turned or copied
        // to another slot and the inner loop runs again.
        const CornerPt p1 = picks_foot_on(w.first_line, picks_point(plugkit::input_point()));
        plugkit::set_rubber_point(0, {p1.x, p1.y});
        // The second line, the corner and the setbacks.
        for (;;) {
            const int32_t kept = chamfer_highlight(w.first_line);
            plugkit::set_rubber_point(0, {p1.x, p1.y});
            const bool left = picks_ask_line(kSecondLinePrompt, plugkit::kRubberFromPoint0);
            chamfer_unhighlight(w.first_line, kept);
            if (!left) break;
            w.second_line = picks_line_at_click();
            if (w.second_line < 0) {
                plugkit::warning_sound();
                continue;
            }
            const CornerPt p2 = picks_foot_on(w.second_line, picks_point(plugkit::input_point()));
            // The host's parallel and crossing steps take no arguments; they work on these two
            // work lines, which therefore have to be set first.
            plugkit::set_work_line({chamfer_line_start(w.first_line).x, chamfer_line_start(w.first_line).y},
                                   {chamfer_line_end(w.first_line).x, chamfer_line_end(w.first_line).y});
            plugkit::set_work_line2({chamfer_line_start(w.second_line).x, chamfer_line_start(w.second_line).y},
                                    {chamfer_line_end(w.second_line).x, chamfer_line_end(w.second_line).y});
            // The same line picked twice has no crossing with itself, and parallel lines have none
            // either, so both are refused before a crossing is asked for.
            if (w.second_line == w.first_line || plugkit::host<&Xproc::state_lines_parallel>() == 1) {
                plugkit::warning_sound();
                continue;
            }
            w.corner = {plugkit::host<&Xproc::state_lines_cross_x>(), plugkit::host<&Xproc::state_lines_cross_y>()};
            // Lines that are almost parallel can cross very far away, beyond the coordinates the
            // drawing can hold.
            if (!corner_in_range(w.corner)) {
                plugkit::warning_sound();
                continue;
            }
            // Both are erased in their old slots; picks_move_to_end draws the copies.
            chamfer_draw_line(w.first_line, 2);
            chamfer_draw_line(w.second_line, 2);
            picks_orient(w.first_line, p1);
            picks_orient(w.second_line, p2);
            picks_move_to_end();
            // On a step back the lines stay turned and at the end of the list, and first_line
            // already names the copy, so the next pass can go on from it.
            if (picks_setbacks()) return true;
        }
    }
}

}  // namespace chamfill
