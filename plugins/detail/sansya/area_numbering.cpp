// SANKYUU mode 0: numbered circles placed one by one, each linked by a line
// of style 1 to its base text and by one of style 2 to its height text.
#include <cstring>

#include "plugins/common/host_steps.h"
#include "plugins/common/inputs.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/detail/sansya/area_settings.h"
#include "plugins/detail/sansya/area_table.h"

namespace sansya {

namespace {

constexpr const char* kPlaceNumberPrompt =
    "\x97\xCC\x88\xE6\x94\xD4\x8D\x86\x82\xF0\x92u\x82\xA2\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B";  // 領域番号を置いてください。
constexpr const char* kBaseTextPrompt =
    "\x92\xEA\x95\xD3\x82\xCC\x95\xB6\x8E\x9A\x97\xF1\x82\xF0\x8Ew\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B";  // 底辺の文字列を指してください。
constexpr const char* kHeightTextPrompt =
    "\x8D\x82\x82\xB3\x82\xCC\x95\xB6\x8E\x9A\x97\xF1\x82\xF0\x8Ew\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81""B";  // 高さの文字列を指してください。
constexpr const char* kSameLayerMessage =
    "\x93\xAF\x82\xB6\x83\x8C\x83""C\x83\x84\x82\xCC\x95\xB6\x8E\x9A\x82\xCD\x8Ew\x92\xE8\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81""B";  // 同じレイヤの文字は指定できません。
constexpr const char* kConfirmPrompt = "\x8Am\x92\xE8";  // 確定

// The number and its circle at the point, from the first free slot at or
// after `index` (drawn in the view when `draw`); the first slot written.
int write_region_number(int index, Vec at)
{
    SankyuuSettings& a = area_settings();
    TextParamSet* s = a.num_text;
    ZumenRecord* z = plugkit::drawing();
    if (s == nullptr || z == nullptr) return -1;
    // The host's string is copied and freed at once; a null from the host leaves the number empty.
    char* shown = plugkit::host<&Xproc::host_format_number>(static_cast<double>(a.start_number), 1);
    std::string number = shown != nullptr ? shown : "";
    if (shown != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(shown));
    while (!number.empty() && number[0] == ' ') number.erase(0, 1);
    // The low four bits of ozumen and, at bit 8, the lowest bit of tateyoko: ozumen 3 with
    // tateyoko 1 gives 3 | 256 = 259.
    const int font_word = (s->ozumen & 15) | ((s->tateyoko & 1) << 8);
    const int text = plugkit::host<&Xproc::host_add_text>(
        z, static_cast<HostDC>(nullptr), index > 0 ? -index : 0, number.c_str(), 5, at.x, at.y, double(s->wzumen),
        double(s->hzumen), double(s->dzumen), s->azumen, s->szumen, font_word, s->layer, s->group, s->colour,
        s->line_style);
    if (text < 0) return -1;
    const Vec c = text_box_centre(text);
    // maru_bai is a diameter in text heights, hence the half: height 4 and maru_bai 2 give radius
    // 4. The circle shares the text's layer, group and colour, and its slot is looked for from the
    // text's onward.
    plugkit::host<&Xproc::host_add_arc>(z, static_cast<HostDC>(nullptr), -text, c.x, c.y, s->hzumen * a.maru_bai / 2,
                                        0.0, 360.0, s->layer, s->group, s->colour, s->line_style);
    return text;
}

// Shows what was written from `first` on. The numbering calls it with pen 15 after writing a
// number, and with pen 1 just before cutting that number off.
void draw_from(int first, int pen)
{
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || first < 0) return;
    plugkit::host<&Xproc::draw_primitive_temp>(z, static_cast<HostDC>(nullptr), first, pen, plugkit::temp_draw_width(),
                                               0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0);
}

// Takes a line back out of the view and the drawing.
void remove_line(int line)
{
    // The line is redrawn in mode 2 while its slot still counts, and only then does the end marker
    // go there. The marker cuts off whatever follows too, so lines must go newest first: height
    // before base.
    plugkit::last_primitive() = line;
    plugkit::draw_mode() = 2;
    plugkit::host<&Xproc::host_draw_current_primitive>();
    plugkit::draw_mode() = 0;
    plugkit::put_end_marker(line);
}

enum class Link { Made, Back };

// A value text picked and linked from the number's centre: the line's slot
// in `line`.
Link link_text(const char* prompt, Vec centre, int group, int style, int& line)
{
    SankyuuSettings& a = area_settings();
    ZumenRecord* z = plugkit::drawing();
    for (;;) {
        plugkit::set_prompt(prompt);
        plugkit::input_kind() = 4;
        plugkit::cursor_pen() = 1;
        plugkit::rubber_mode() = plugkit::kRubberFromBase;
        plugkit::rubber_style() = 1;
        // Cleared before the pick, so that the test below cannot read the result of an earlier
        // input.
        plugkit::input_result() = 0;
        plugkit::host<&Xproc::host_pick_primitive>();
        // A result other than 1 is a step back; a miss or an unfit text below asks again instead.
        if (plugkit::input_result() != 1) return Link::Back;
        const int text = text_at({plugkit::input_point().x, plugkit::input_point().y});
        if (text < 0) {
            plugkit::warning_sound();
            continue;
        }
        // collect_link tells the number from the value by which end lies on the number layer. A
        // value text on that layer too would make the two ends indistinguishable.
        if (layer_of(text) == a.number_layer) {
            plugkit::warning_sound();
            plugkit::host<&Xproc::prompt_wait_input>(kSameLayerMessage);
            continue;
        }
        const Vec c = text_box_centre(text);
        // Both ends are box centres because TextCentres later finds the two texts by them. The
        // style is what tells base from height when the table is collected.
        line = plugkit::host<&Xproc::host_add_line>(z, static_cast<HostDC>(nullptr), -plugkit::end_index(), centre.x,
                                                    centre.y, c.x, c.y, a.number_layer, group, a.num_line_color, style);
        if (line >= 0) {
            plugkit::last_primitive() = line;
            plugkit::draw_mode() = 0;
            plugkit::host<&Xproc::host_draw_current_primitive>();
        }
        return Link::Made;
    }
}

}  // namespace

// Each pass of the outer loop places one number with its two links. It ends when the placing is
// left without a point or the number cannot be written.
void sankyuu_data_mode()
{
    SankyuuSettings& a = area_settings();
    ZumenRecord* z = plugkit::drawing();
    if (z == nullptr || a.num_text == nullptr) return;
    for (;;) {
        // Kept from before the number is written: it is where the number goes and where the
        // drawing is cut back if the user withdraws it.
        const int end = plugkit::end_index();
        // Number, circle and both lines share this group; a search that gives 0 or less falls back
        // to group 1.
        const int group = plugkit::host<&Xproc::find_free_group>(1);
        a.num_text->group = group > 0 ? group : 1;
        a.num_text->colour = a.num_text_color;
        a.num_text->line_style = 1;
        a.num_text->layer = z->active_layer;
        // The number follows the cursor until it is placed.
        const int work = plugkit::work_area_start();
        // The preview lies in the work area at the origin, with the drag base there as well, so
        // that the block moves with the cursor. It is written again at `end` once the point is
        // known.
        plugkit::put_end_marker(work);
        write_region_number(work, {0, 0});
        plugkit::set_drag_base_point({0, 0});
        plugkit::set_drag_transform(0, 0, 1, 1, 0);
        plugkit::drag_first_primitive() = work;
        if (!plugkit::ask_point(kPlaceNumberPrompt, 1, plugkit::kRubberDragBlock)) return;
        // The active layer is read again after the prompt, so the number and its lines use the
        // layer in force at the click.
        a.number_layer = z->active_layer;
        a.num_text->layer = a.number_layer;
        const Vec at{plugkit::input_point().x, plugkit::input_point().y};
        const int number = write_region_number(end, at);
        if (number < 0) {
            plugkit::warning_sound();
            return;
        }
        draw_from(number, 15);
        plugkit::base_point_from_click();
        // Measured from the written text, not taken from the click, so it matches the centre that
        // the table mode computes for the same text.
        const Vec centre = text_box_centre(number);
        int base_line = -1, height_line = -1;
        // A step back undoes one stage: from 2 the height line goes, from 1 the base line, from 0
        // the number itself, after which the outer loop asks for a new place.
        int stage = 0;  // 0 base, 1 height, 2 confirmation
        bool placed = true;
        while (placed) {
            if (stage == 0) {
                if (link_text(kBaseTextPrompt, centre, a.num_text->group, 1, base_line) == Link::Back) {
                    // The number goes again.
                    draw_from(number, 1);
                    plugkit::put_end_marker(end);
                    placed = false;
                    break;
                }
                stage = 1;
            } else if (stage == 1) {
                if (link_text(kHeightTextPrompt, centre, a.num_text->group, 2, height_line) == Link::Back) {
                    remove_line(base_line);
                    stage = 0;
                    continue;
                }
                stage = 2;
            } else {
                // Result 2 steps back; any other result confirms.
                plugkit::input_result() = 0;
                plugkit::host<&Xproc::prompt_wait_input>(kConfirmPrompt);
                if (plugkit::input_result() == 2) {
                    remove_line(height_line);
                    stage = 1;
                    continue;
                }
                plugkit::modified() = 1;
                // Counted up on confirmation alone: a withdrawn 5 is offered again as 5, a
                // confirmed one is followed by 6. The value is saved with the settings, so the
                // next run goes on from it.
                ++a.start_number;
                break;
            }
        }
    }
}

}  // namespace sansya
