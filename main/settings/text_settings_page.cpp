// The page "文字設定" of the settings menu: for each of the sixteen pen
// numbers the display colour, dot and millimetre width, bold flag and the
// single-byte (ANK) and double-byte (Kanji) fonts of its texts with their
// "Win幅" and "塗" flags.  Like the line page it works on the drawing
// settings block, applied to the drawing when the page is left.
#include <cfloat>
#include <string>

#include "main/base/host_strings.h"
#include "main/settings/drawing_settings_apply.h"
#include "main/settings/drawing_settings_block.h"
#include "main/settings/drawing_settings_file.h"
#include "main/settings/settings_file_choice.h"
#include "main/settings/settings_page_kit.h"
#include "main/settings/settings_pages.h"
#include "main/settings/settings_text_file.h"

namespace qv_settings {

using builtin_cmd::sj;
using builtin_cmd::t;
using builtin_cmd::xv;

namespace {

// page_key() hands these values back to the input loop. The keys 501 to 509 must stay consecutive
// and in the order of all_columns, because the ALL buttons compute theirs as kTextAllDot + i and
// the loop tests them as one range.
enum TextKey : int {
    kTextWidthMode = 101,
    kTextDot = 102,
    kTextMm = 103,
    kTextAllDot = 501,
    kTextAllMm = 502,
    kTextAllBold = 503,
    kTextAllAnkWin = 504,
    kTextAllAnkFace = 505,
    kTextAllAnkFill = 506,
    kTextAllKanjiWin = 507,
    kTextAllKanjiFace = 508,
    kTextAllKanjiFill = 509,
    kTextLoad = 348,
    kTextSave = 349,
};

// The columns of a row: number, colour, dot width (field and step), mm
// width (field and step), bold, ANK Win幅, face, 塗, Kanji Win幅, face, 塗.
struct TextColumns {
    // Both ends are inclusive. In the two width groups the step control takes the last column and
    // the field the rest: dots 4..6 give a field on 4..5 and a step on 6.
    int first, last;
};
// Each group starts one column after the one before it ends, so widening one means moving all
// those to its right.
constexpr TextColumns kTextDotColumns{4, 6}, kTextMmColumns{7, 11}, kTextBoldColumns{12, 14},
    kTextAnkWinColumns{15, 17}, kTextAnkFaceColumns{18, 28}, kTextAnkFillColumns{29, 31},
    kTextKanjiWinColumns{32, 34}, kTextKanjiFaceColumns{35, 46}, kTextKanjiFillColumns{47, 49};
// Sixteen numbers fill rows 4 to 19, which keeps them clear of the load and save buttons on row
// 21.
constexpr int kTextFirstRow = 4;

// The control gets the address of the setting itself, so the page has no step that copies check
// marks back into the block.
void text_check(int row, TextColumns c, int* value)
{
    hw_panel_add_control(row, c.first, c.last, 6, 1, nullptr, 0, 0, 0, 1, value, nullptr, nullptr, nullptr, nullptr,
                         0, -1, -1, -1, -1);
}

}  // namespace

// Returns 1 when the user went to another page, and 0 when an input outside ended the page or a
// pointer was null. In the null case nothing is captured, shown or applied.
int cmd_text_settings(int* page)
{
    Xval* x = xv();
    ZumenRecord* z = builtin_cmd::drawing();
    if (x == nullptr || z == nullptr || page == nullptr) return 0;
    // Kept because page_input gets the pointer itself and needs the page number of entry to
    // compare with.
    const int start_page = *page;

    // 1. The block from the drawing.
    capture_pen_text_settings(x, z);

    // 2. The rows: headings, the ALL buttons, one row per number.
    page_label(1, 0, 3, "番号");
    // The key brings a change of mode back to the input loop, which then greys the other width
    // columns.
    page_options(1, 4, 11, &pen_width_mode(x), kTextWidthMode, {"ﾄﾞｯﾄ", "ﾐﾘ幅"});
    page_label(1, kTextBoldColumns.first, kTextBoldColumns.last, "Ｂ");
    page_label(1, kTextAnkFaceColumns.first, kTextAnkFaceColumns.last, "ANKフォント");
    page_label(1, kTextKanjiFaceColumns.first, kTextKanjiFaceColumns.last, "漢字フォント");
    page_label(2, 2, 3, "色");
    page_label(2, 14, 18, "Win幅");
    page_label(2, 29, 30, "塗");
    page_label(2, 31, 35, "Win幅");
    page_label(2, 47, 48, "塗");
    const TextColumns all_columns[9] = {kTextDotColumns,      kTextMmColumns,       kTextBoldColumns,
                                        kTextAnkWinColumns,   kTextAnkFaceColumns,  kTextAnkFillColumns,
                                        kTextKanjiWinColumns, kTextKanjiFaceColumns, kTextKanjiFillColumns};
    // For example, i = 4 puts the button over columns 18..28 with key 505, kTextAllAnkFace.
    for (int i = 0; i < 9; ++i) page_button(3, all_columns[i].first, all_columns[i].last, "ALL", kTextAllDot + i);
    // Declared outside the loop so that the c_str() pointers given to the panel stay valid until
    // the page ends. Its sixteen entries also limit kPens.
    const std::string numbers[16] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    for (int n = 0; n < kPens; ++n) {
        const int row = kTextFirstRow + n;
        hw_panel_add_control(row, 0, 1, 15, 0, numbers[n].c_str(), -1, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                             nullptr, 0, -1, -1, -1, -1);
        page_colour(row, 2, 3, &display_colour(x, n));
        // Field and step share the key kTextDot in every row, so one page_enable call reaches the
        // whole column; the millimetre column does the same with kTextMm.
        page_number(row, kTextDotColumns.first, kTextDotColumns.last - 1, &dot_width(x, n), -1, 99, kTextDot);
        page_step(row, kTextDotColumns.last, &dot_width(x, n), 1, -1, 99, kTextDot);
        page_number(row, kTextMmColumns.first, kTextMmColumns.last - 1, &mm_width(x, n), -1, 99, kTextMm);
        page_step(row, kTextMmColumns.last, &mm_width(x, n), 0.1, -1, 99, kTextMm);
        text_check(row, kTextBoldColumns, &bold(x, n));
        text_check(row, kTextAnkWinColumns, &ank_win_width(x, n));
        page_font(row, kTextAnkFaceColumns.first, kTextAnkFaceColumns.last, &ank_face(x, n));
        text_check(row, kTextAnkFillColumns, &ank_fill(x, n));
        text_check(row, kTextKanjiWinColumns, &kanji_win_width(x, n));
        page_font(row, kTextKanjiFaceColumns.first, kTextKanjiFaceColumns.last, &kanji_face(x, n));
        text_check(row, kTextKanjiFillColumns, &kanji_fill(x, n));
    }
    page_button(21, 0, 5, "呼出", kTextLoad);
    page_button(21, 6, 11, "記録", kTextSave);

    // 3. Greyed and enabled controls by the width mode.
    auto widths_by_mode = [&] {
        // Only the value 1 means millimetres; with any other the dot column is live. The ALL
        // button follows its column, so a greyed width cannot be overwritten through it.
        const bool mm = pen_width_mode(x) == 1;
        page_enable(kTextDot, !mm);
        page_enable(kTextAllDot, !mm);
        page_enable(kTextMm, mm);
        page_enable(kTextAllMm, mm);
    };
    // Each page_show in this function is followed by widths_by_mode, so that the greying is set on
    // the controls as just shown.
    page_show();
    widths_by_mode();

    // 4. The inputs.
    bool other_page = false;
    for (;;) {
        const PageInput in = page_input(page, start_page, true);
        // Both ways out of the loop lead to the apply step below, so leaving the page never
        // discards the edits.
        if (in == PageInput::Outside) break;
        if (in == PageInput::PageChanged) {
            other_page = true;
            break;
        }
        const int key = page_key();
        if (key >= kTextAllDot && key <= kTextAllKanjiFill) {
            t()->prompt_wait_input(sj("全て同じに設定します。").c_str());
            // The value 2 is the refusal, a right click for instance; any other answer lets the
            // copy go ahead.
            if (x->input_result != 2) {
                // Number 0 is the source, so the copy starts at 1.
                for (int n = 1; n < kPens; ++n) {
                    switch (key) {
                    case kTextAllDot: dot_width(x, n) = dot_width(x, 0); break;
                    case kTextAllMm: mm_width(x, n) = mm_width(x, 0); break;
                    case kTextAllBold: bold(x, n) = bold(x, 0); break;
                    case kTextAllAnkWin: ank_win_width(x, n) = ank_win_width(x, 0); break;
                    case kTextAllAnkFace:
                        // A face is a pointer to a string, so its text is assigned instead of the
                        // pointer. With a plain copy all numbers would share one string, and a
                        // later change to one would show in the others.
                        ank_face(x, n) = host_string_assign(ank_face(x, n), ank_face(x, 0), nullptr, 0);
                        break;
                    case kTextAllAnkFill: ank_fill(x, n) = ank_fill(x, 0); break;
                    case kTextAllKanjiWin: kanji_win_width(x, n) = kanji_win_width(x, 0); break;
                    case kTextAllKanjiFace:
                        kanji_face(x, n) = host_string_assign(kanji_face(x, n), kanji_face(x, 0), nullptr, 0);
                        break;
                    // Within the tested range only kTextAllKanjiFill is left for the default.
                    default: kanji_fill(x, n) = kanji_fill(x, 0); break;
                    }
                }
            }
            page_show();
            widths_by_mode();
        } else if (key == kTextLoad) {
            const std::string path = choose_settings_file(kZmnFiles, false);
            // An empty path means no file was chosen and passes without a message; only a chosen
            // file that fails to load is reported.
            if (!path.empty() && !load_pen_text_settings(x, z, path.c_str())) show_settings_unreadable(path.c_str());
            page_show();
            widths_by_mode();
        } else if (key == kTextSave) {
            const std::string path = choose_settings_file(kZmnFiles, true);
            if (!path.empty()) write_pen_text_settings(x, z, path.c_str());
            page_show();
            widths_by_mode();
        } else if (key == kTextWidthMode) {
            widths_by_mode();
        }
    }

    // 5. The block into the drawing.
    apply_pen_text_settings(x, z);
    // The drawing already has the new settings when the caller learns that another page is wanted.
    return other_page ? 1 : 0;
}

}  // namespace qv_settings
