/*
 * Replaces selected texts by the line segments of their characters. The panel chooses between
 * texts that already have a stroke font and all texts; for the latter the name of the text's font
 * is exchanged for a stroke font while its lines are made. Both name tables are copied once at the
 * start, and each exchange is undone from that copy before the next text. Panel and selections
 * alternate until the right button ends the panel.
 */
#include <cstring>

#include "plugins/aids/kitpage_f/text_commands.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/selection_runs.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/common/text_slots.h"

namespace kitpage_f {

namespace {

using plugkit::drawing;

// The stroke fonts of the system folder that a text of any font is turned
// into lines with (single-byte, double-byte).
constexpr const char* kStrokeAnkFont = "JAPANESE.ANK";
constexpr const char* kStrokeKanjiFont = "JAPANESE.FNT";
constexpr int kFontNameSize = 32;

// Same layout as the name tables of the drawing, 16 names of 32 bytes, since they are copied over
// as whole blocks.
struct FontTables {
    char ank[16][kFontNameSize];
    char kanji[16][kFontNameSize];
};

void put_name(char* slot, const char* name)
{
    // At most 31 bytes are copied and the last one is always zero. strncpy fills the rest with
    // zeros, so nothing of a longer name before it remains.
    std::strncpy(slot, name, kFontNameSize - 1);
    slot[kFontNameSize - 1] = '\0';
}

// Needed after each change of a name table; until then the fonts loaded for the old names stay in
// use.
void reload_fonts() { plugkit::host<&Xproc::xtov_function>(drawing(), "SetFontType", 0.0, static_cast<const char*>(nullptr)); }

// The option panel; false when it was left with the right button.
bool run_lines_panel(int32_t* target)
{
    plugkit::host<&Xproc::panel_begin>(3, 24, -1, -1);
    plugkit::host<&Xproc::panel_add_selection_modes>(0);
    // Both buttons write to the same target, 0 for this one and 1 for the next.
    plugkit::add_control(1, 0, 23, plugkit::kRadioButton, 1, "\x82\x73\x82\x6E\x82\x75\x95\xB6\x8E\x9A\x82\xBE\x82\xAF\x90\xFC\x95\xAA\x89\xBB" /* ＴＯＶ文字だけ線分化 */, 0, 0, 0, 0,
                         target, nullptr, 0);
    plugkit::add_control(2, 0, 23, plugkit::kRadioButton, 1, "\x91S\x82\xC4\x82\xCC\xCC\xAB\xDD\xC4\x82\xF0\x90\xFC\x95\xAA\x89\xBB" /* 全てのﾌｫﾝﾄを線分化 */, 1, 0, 0, 0, target,
                         nullptr, 0);
    plugkit::panel_show();
    // The body is empty because panel_input does the work and returns false once the panel is
    // left.
    while (plugkit::panel_input("")) {
    }
    plugkit::panel_close();
    return plugkit::input_result() == 1;
}

void convert_one(int i, int32_t target, const FontTables& saved)
{
    ZumenRecord* z = drawing();
    plugkit::draw_one(i, 2);
    const bool single = plugkit::slot_kind(z, i) == plugkit::kSingleByteText;
    // The tables have 16 names, so only the low four bits count: 18 would give name 2.
    const int font = plugkit::text_font(z, i) & 15;
    if (target == 1) {
        // The text keeps its font number and the name behind that number changes. Other texts with
        // the same number are affected too, hence the return to the saved name right after the
        // lines are made.
        put_name(single ? z->ank_font_name[font] : z->kanji_font_name[font], single ? kStrokeAnkFont : kStrokeKanjiFont);
        reload_fonts();
    }
    const int done = plugkit::host<&Xproc::xtov_make_text_line>(z, static_cast<HostDC>(nullptr), i, -1, 13);
    // Done whether or not lines came out, and before the text is deleted.
    if (target == 1) {
        put_name(single ? z->ank_font_name[font] : z->kanji_font_name[font],
                 single ? saved.ank[font] : saved.kanji[font]);
        reload_fonts();
    }
    // Only a text whose lines were made is deleted; any other, such as one without a stroke font
    // when target is 0, is drawn again and stays.
    if (done == 1) {
        plugkit::host<&Xproc::xtov_delete_primitive>(z, i);
        plugkit::modified() = 1;
    } else {
        plugkit::draw_one(i, 0);
    }
}

}  // namespace

void texts_to_lines()
{
    ZumenRecord* z = drawing();
    if (plugkit::xv() == nullptr || z == nullptr) return;
    int32_t target = plugkit::truncated(plugkit::read_number("ch_target", 0));
    FontTables saved{};
    // Taken before the first conversion, when the tables still hold the drawing's own names.
    std::memcpy(saved.ank, z->ank_font_name, sizeof saved.ank);
    std::memcpy(saved.kanji, z->kanji_font_name, sizeof saved.kanji);
    for (;;) {
        // Stands at the top of the loop, so the changes of each round are closed off before the
        // panel returns, and those of the last round before the break.
        plugkit::undo_checkpoint();
        if (!run_lines_panel(&target)) break;
        for (;;) {
            plugkit::prompt_second_line()[0] = '\0';
            const char* word = target == 0 ? "\x90\xFC\x95\xAA\x89\xBB\x82\xC5\x82\xAB\x82\xE9\x95\xB6\x8E\x9A\x97\xF1\x82\xCD\x82\x73\x82\x6E\x82\x75\x83\x74\x83\x48\x83\x93\x83\x67\x82\xCC\x8E\x77\x92\xE8\x82\xCC\x82\xA0\x82\xE9\x95\xB6\x8E\x9A\x82\xBE\x82\xAF\x82\xC5\x82\xB7\x81\x42" /* 線分化できる文字列はＴＯＶフォントの指定のある文字だけです。 */
                                           : "\x91S\x82\xC4\x82\xCC\x83t\x83H\x83\x93\x83g\x95\xB6\x8E\x9A\x82\xF0\x90\xFC\x95\xAA\x89\xBB\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* 全てのフォント文字を線分化します。 */;
            if (!plugkit::select_run(word) || plugkit::run_empty()) {
                if (plugkit::run_start() >= 0 && plugkit::type16(plugkit::run_start()) == -2) plugkit::join_run();
                break;
            }
            // The texts are turned into lines in the drawing.
            plugkit::join_run();
            // Read once, before conversions add lines and delete texts, so the loop keeps to the
            // slots that were selected.
            const int end = plugkit::run_end();
            for (int i = plugkit::run_start() + 1; i < end; ++i) {
                // Type -1 ends the list, so there is nothing left to convert even if end lies
                // further on.
                if (plugkit::slot_type16(z, i) == -1) break;
                if (plugkit::is_text(z, i)) convert_one(i, target, saved);
            }
        }
    }
    // The choice is saved after the panel has ended, so it is kept even if no text was converted.
    plugkit::write_number("ch_target", target);
}

}  // namespace kitpage_f
