/*
 * Runs the host core through whole start-up and shut-down cycles in a temporary install and checks
 * the state record, the current drawing, the message boxes and the settings files left behind.
 * Each test builds a TempInstall, may plant files or hooks before start(), and reads the record
 * between start() and stop(). The shut-down writes the settings files, so checks on them follow
 * stop(), which also releases the record that host_xval() returned. A test that ends without
 * calling stop() is shut down by the TempInstall destructor.
 */
#include "main/host/state/host_startup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_test_support.h"
#include "main/host/state/host_texts.h"
#include "main/host/settings/key_tables.h"
#include "main/host/table/xval_layout.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"

namespace {

using host_test::lines_of;
using host_test::TempInstall;

// A number field of Xval by name (element index for arrays).
double field(const Xval* x, const char* name, int index = 0)
{
    // The lookup goes through the field table instead of struct members, so one list of names can
    // cover int and double fields alike. An unknown name records a failure and returns -999999,
    // and the caller carries on with its next field.
    const XvalFieldInfo* f = xval_field_named(name);
    if (f == nullptr) {
        ADD_FAILURE() << "no field " << name;
        return -999999;
    }
    // Elements lie 8 bytes apart for doubles and 4 bytes apart otherwise, so setbl[12] is read at
    // offset32 + 96. xval_address_at turns that offset into an address in the record and reports
    // the number type found there.
    const int step = f->type == XF_DOUBLE ? 8 : 4;
    XvalFieldType type{};
    void* p = xval_address_at(const_cast<Xval*>(x), f->offset32 + index * step, &type);
    if (p == nullptr) {
        ADD_FAILURE() << "no number at " << name;
        return -999999;
    }
    // memcpy reads the value without assuming that p is aligned for its type. The int32_t branch
    // loses nothing in the double return value, because a double holds every 32-bit integer
    // exactly.
    if (type == XF_DOUBLE) {
        double d;
        std::memcpy(&d, p, sizeof d);
        return d;
    }
    int32_t i;
    std::memcpy(&i, p, sizeof i);
    return i;
}

std::string user_settings(const TempInstall& t) { return t.read(t.user + "STD_SYS/TOV_V3.INI"); }

// The section headers of a settings text, in order.
std::vector<std::string> sections(const std::string& text)
{
    std::vector<std::string> s;
    // line[0] exists because lines_of drops empty lines. Headers keep their brackets, and one that
    // was written twice would appear twice in the result, so an exact comparison also catches
    // split sections.
    for (const std::string& line : lines_of(text))
        if (line[0] == '[') s.push_back(line);
    return s;
}

bool has_line(const std::string& text, const std::string& line)
{
    // The whole line must match: "TAG_L=1" is not found in "TAG_L=10". The section a line stands
    // in plays no part.
    for (const std::string& l : lines_of(text))
        if (l == line) return true;
    return false;
}

TEST(HostStartup, FirstRunGivesTheDefaults)
{
    TempInstall t;
    ASSERT_EQ(t.start(), 1);
    EXPECT_TRUE(t.messages.shown.empty());
    const Xval* x = host_xval();
    ASSERT_NE(x, nullptr);

    struct Expected {
        const char* name;
        int index;
        double value;
    };
    // Flags and colours are compared as doubles too, so 0xFFFF00 stands for 16776960. In the
    // entries listed, bar_position is the inverse of bar_order: bar_order[5] is 1, so
    // bar_position[1] is 5, and bar_order[1] is 3, so bar_position[3] is 1. A change to one array
    // has to be carried into the other.
    const Expected table[] = {
        {"alloc_tracking_on", 0, 1},   {"DRAG_MAX", 0, 500},          {"cursor_x", 0, -2.0},
        {"cursor_y", 0, -2.0},         {"event_x", 0, -2.0},          {"event_y", 0, -2.0},
        {"line_mode", 0, 1},           {"draw_modes", 0, 13},         {"draw_modes", 1, 7},
        {"draw_modes", 2, 1},          {"draw_modes", 3, 15},         {"pen_styles", 2, 1},
        {"pen_styles", 5, 4},          {"pen_styles", 6, 0},          {"file_count", 0, 32},
        {"bar_order", 0, 0},           {"bar_order", 1, 3},           {"bar_order", 2, 5},
        {"bar_order", 3, 4},           {"bar_order", 4, 2},           {"bar_order", 5, 1},
        {"bar_position", 1, 5},        {"bar_position", 3, 1},        {"bar_order_count", 0, 7},
        {"panel_columns", 0, 24},      {"max_snap_mode", 0, 12},      {"command_enable_count", 0, 500},
        {"pi_value", 0, 3.141592653589793}, {"short_cross_length", 0, 32},
        {"short_cross_width", 0, 1},   {"MESH_COLOR", 0, 0xFFFF00},   {"txm_hdist", 2, 24},
        {"txm_char_width", 0, 12},     {"txm_font_height", 1, 20},    {"txm_color", 1, 0xFFFFFF},
        {"txm_back_mode", 0, 1},       {"txm_back_mode", 1, 0},       {"panel_zoom", 0, 2.0},
        {"snap_bar_count", 0, 13},     {"snap_bar_commands", 0, 10},  {"snap_bar_commands", 12, 179},
        {"draw_mode_index", 0, 3},     {"rubber_color", 0, 7},        {"click_phase", 0, 1},
        {"default_cursor_kind", 0, 3}, {"pen_style_index", 0, 1},     {"TAGSEG", 0, 1},
        {"TAGLAY", 0, 1},              {"TAGMD", 0, 0},               {"setbl", 5, 0.25},
        {"setbl", 6, 1.5},             {"setbl", 8, 1000},            {"setbl", 12, 1.1},
        {"setbl", 13, 1},              {"setbl", 14, 15},             {"setbl", 90, 15},
        {"setbl", 91, 0.1},            {"SEARCH_DIST", 0, -32},       {"YUBI_BAIRITU", 0, 1.5},
        {"BMP_MODE", 0, 1},            {"PAINTMODE", 0, 1},           {"XVAL_DISP_LINE_COLOR", 0, 0xFFFFFF},
        {"input_modes", 0, 0},         {"input_modes", 1, 1},         {"input_modes", 2, 1},
        {"drag_sx", 0, 1.0},           {"drag_sy", 0, 1.0},           {"view_option", 0, 1},
        {"print_bairitu", 0, 1.0},     {"print_gakusei_pos", 0, 1},   {"print_date_height", 0, 2.5},
        {"print_nurikomi_sw", 0, 1},   {"print_bmp_sw", 0, 1},        {"print_bmp_color_level", 0, 1},
        {"cpu_megahz", 0, 166},        {"pann_interval_sec", 0, 0},   {"paper_flame_layer_number", 0, 200},
        {"paint_flame_sw", 0, 1},      {"LOAD_ON_EXEC", 0, 1},        {"text_orgin_disp_sw", 0, 1},
        {"text_orgin_disp_size", 0, 1.0}, {"temp_copy_index", 0, -1}, {"disp_scale_sw", 0, 1},
        {"undo_file_nokosu_nissuu", 0, 1}, {"disp_moji_max_size", 0, 8000},
        {"image_back_color", 0, 0xFFFFFF}, {"work_hDC_limit_size", 0, 3600},
        {"print_lock_sw", 0, 1},       {"crt_dpi", 0, 100},           {"mru_size", 0, 16},
        {"c96_gamen_disp_sw", 0, 1},   {"arc_snap_angle_deg", 0, 45}, {"drag_zoom_sw", 0, 2},
        {"mesh_size", 0, 1},           {"mesh_size_in_use", 0, 1},    {"del_equ_arc", 0, 1},
        {"back_screen_sw", 0, 1},      {"buffer_mark_capacity", 0, 256}, {"papaer_size_code2", 0, 5},
        {"paper_width2", 0, 297},      {"pdf_dpi", 0, 400},           {"host_version", 0, 102.348},
        {"key_assign_on", 0, 1},       {"bar1_button_count", 0, 20},  {"bar2_button_count", 0, 20},
        {"group_key_count", 0, 20},    {"panel_colors", 0, 0xC0C0C0}, {"panel_colors", 3, 0x7F7F7F},
        {"command_depth", 0, 0},       {"dll_ppcon_count", 0, 0},     {"view_history_index", 0, 0},
    };
    // EXPECT rather than ASSERT, so that one run names every field with a wrong default.
    for (const Expected& e : table) EXPECT_DOUBLE_EQ(field(x, e.name, e.index), e.value) << e.name << "[" << e.index << "]";

    // ASSERT stops at the first wrong entry, which keeps an unfilled array from producing 500
    // failures.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(x->command_enable[i], 1) << i;
    EXPECT_EQ(x->buffer_marks[0], 1);
    EXPECT_STREQ(x->error_text, "ERROR");
    EXPECT_STREQ(x->plugin_title, "Who am I ?");
    EXPECT_STREQ(x->plugin_description, "Help Me !");
    EXPECT_STREQ(x->command_name, "CONFIG");
    EXPECT_STREQ(x->host_section, "CONFIG");
    EXPECT_STREQ(x->current_command, "XtovCreate_now");
    EXPECT_STREQ(x->previous_command, "XtovCreate_old");
    EXPECT_STREQ(x->line_end_text, "\r\n");
    EXPECT_STREQ(x->queued_command, "");
    EXPECT_STREQ(x->start_dll_path, "");
    EXPECT_STREQ(x->value_labels[4], "xxxx");
    EXPECT_EQ(std::string(x->value_labels[0]), host_text("えだ"));
    EXPECT_EQ(std::string(x->txm_font[1]), host_text("ＭＳ Ｐ明朝"));
    EXPECT_STREQ(x->char_keys[1], "J25\r");
    EXPECT_STREQ(x->function_keys[1], "M0\r");
    EXPECT_STREQ(x->ctrl_keys[83], "J258\r");
    EXPECT_STREQ(x->group_keys[19], "\r");
    EXPECT_STREQ(x->group_keys_copy[15], "\r");
    EXPECT_STREQ(x->wheel_keys[2], "DRAGVIEW\r");
    // Both arrays hold 32 pointers that start-up must fill. The ASSERTs come first because the
    // line after each one dereferences the pointer.
    for (int i = 0; i < 32; ++i) {
        ASSERT_NE(x->dll_ppcon[i], nullptr);
        EXPECT_STREQ(x->dll_ppcon[i]->name, "");
        ASSERT_NE(x->FILE_LIST[i], nullptr);
        EXPECT_EQ(x->FILE_LIST[i]->stream, nullptr);
    }

    // Folders: the system folder in the install tree, settings in the
    // per-user copy.
    const std::string exe = platform::to_stored_path(t.program);
    // The stored form uses backslashes and keeps the trailing separator, so folder names can be
    // appended to it directly.
    EXPECT_EQ(std::string(x->exe_folder), exe);
    EXPECT_EQ(std::string(x->system_folder), exe + "STD_SYS\\");
    const std::string user = platform::to_stored_path(t.user);
    EXPECT_EQ(std::string(x->user_folder), user + "STD_SYS\\");
    EXPECT_EQ(std::string(x->undo_folder), user + "STD_SYS\\");
    EXPECT_EQ(std::string(x->host_ini_path), user + "STD_SYS\\TOV_V3.INI");
    EXPECT_EQ(std::string(x->ini_path), std::string(x->host_ini_path));
    EXPECT_EQ(std::string(x->start_file_name1), exe + "STD_SYS\\start.gyw");

    // The current drawing got its settings.
    ZumenRecord* z = host_current_drawing();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(x->current_drawing, z);
    // 100 is the value when the settings file has no MESHX or MESHY. A value that is present but
    // not positive gives 1000 instead, as SettingsRulesOnReading checks.
    EXPECT_DOUBLE_EQ(z->header_values[4], 100.0);
    EXPECT_DOUBLE_EQ(z->header_values[5], 100.0);
    EXPECT_EQ(z->disp_pen_width, 1);
    // The drawing does not simply mirror Xval, whose own arc_snap_angle_deg is 45 at this point.
    // With arc_snap_angle_sw=1 in the file, the configured angle does reach the drawing.
    EXPECT_DOUBLE_EQ(z->arc_snap_angle_deg, 90.0);
    // Both colours stay at -1 although XVAL_DISP_LINE_COLOR is 0xFFFFFF. That colour is taken over
    // when DISP_LINE_COLOR_MODE is 1.
    EXPECT_EQ(z->disp_line_color, -1);
    EXPECT_EQ(z->disp_text_color, -1);
    EXPECT_EQ(z->lock_layer_color, 0x808080u);
    EXPECT_EQ(z->disp_moji_max_size, 8000);
    EXPECT_EQ(std::string(z->exec_path), std::string(x->system_folder));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<uint32_t>(z->pen_color[i]), z->default_color[i]);
    t.stop();
}

TEST(HostStartup, FirstRunWritesBothFilesInOrder)
{
    TempInstall t;
    ASSERT_EQ(t.start(), 1);
    t.stop();
    EXPECT_TRUE(t.messages.shown.empty());
    // Nothing was written into the install tree.
    EXPECT_FALSE(platform::file_exists(t.program + "TOV_V3SS.INI"));
    EXPECT_FALSE(platform::file_exists(t.system + "TOV_V3.INI"));

    // The exact comparison fixes the header, the number of keys and their order, so a key added to
    // the folder file must be added here as well.
    std::vector<std::string> folders = lines_of(t.read(t.user + "TOV_V3SS.INI"));
    EXPECT_EQ(folders, (std::vector<std::string>{"[SYSTEM]", "SYS_STRING=STD_SYS\\",
                                                 "USER_STRING=STD_SYS\\", "UNDO_PATH=STD_SYS\\"}));

    std::string text = user_settings(t);
    // Each header may occur only once, in this order, even though several save passes add keys to
    // CONFIG.
    EXPECT_EQ(sections(text), (std::vector<std::string>{"[JUMP]", "[GAMEN]", "[SETBL]", "[SETTEI]",
                                                        "[CONFIG]", "[START_UP]", "[C107]", "[C38]"}));
    std::vector<std::string> lines = lines_of(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[JUMP]");
    EXPECT_EQ(lines[1], "touroku_suru=1");
    EXPECT_EQ(lines.back(), "pdf_soeji=");
    // These lines pin the spelling of each kind of value. A carriage return in a key text is
    // written as an underscore, so "J25\r" becomes J25_ and a lone "\r" becomes _. Key numbers are
    // padded to a fixed width, hence the two spaces in "KeyCode  5", and some numbers have a space
    // after the equals sign.
    for (const char* line : {"DRAG_MAX=500", "txm_hdist0=24", "PANN_RATIO=0.25", "SEARCH_DIST=-32",
                             "TAG_SELECT_AREA=0", "command_mem_sw=1", "cpu_megahz=166",
                             "KeyCode  5=", "KeyCode  1=J25_", "FuncCode 1=M0_", "FuncCode11=",
                             "GuncCode19=_", "IntelliCode 2=DRAGVIEW_", "pdf_dpi= 400",
                             "paper_width2= 297", "layer_junn_disp_direction= 0",
                             "snap_error_not_musi= 0", "udisp_proc_name=", "MESH_COLOR=16776960"})
        EXPECT_TRUE(has_line(text, line)) << line;
    // CONFIG gets the keys of several passes, under one header, in write order.
    size_t config = text.find("[CONFIG]");
    // A key that is not found gives npos, the largest position, and so fails as the left operand
    // of a comparison. The last key of the chain never stands on the left; its presence is checked
    // in the list above.
    EXPECT_LT(text.find("TAG_SELECT_AREA=", config), text.find("text_orgin_disp_sw=", config));
    EXPECT_LT(text.find("text_orgin_disp_sw=", config), text.find("ext_pen_sw=", config));
    EXPECT_LT(text.find("ext_pen_sw=", config), text.find("layer_junn_disp_direction=", config));
    // The key tables are all there.
    int keys = 0;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    // FuncCode and GuncCode lines are therefore not counted.
    for (const std::string& l : lines) keys += l.rfind("KeyCode", 0) == 0 || l.rfind("CTRLCode", 0) == 0;
    EXPECT_EQ(keys, 512);
}

TEST(HostStartup, SettingsRulesOnReading)
{
    TempInstall t;
    // TempInstall creates the user folder but not the STD_SYS folder inside it, so the file needs
    // its folder made first.
    platform::test::make_dir(t.user + "STD_SYS");
    // Nearly all of these values differ from what start-up ends up with, so the checks below show
    // how each one is corrected, ignored or passed on.
    platform::test::write_text(t.user + "STD_SYS/TOV_V3.INI",
                               "[CONFIG]\r\nPOLY_LINE=0\r\nMESHX=-5\r\nMESHY=0\r\nMESH_COLOR=-1\r\n"
                               "bmp_diza_dpi=300\r\nmesh_size=0\r\nTAG_L=1\r\n"
                               "print_bmp_color_level=0\r\narc_snap_angle_sw=1\r\n"
                               "arc_snap_angle_deg=30\r\ndisp_pen_width=3\r\n"
                               "udisp_proc_name=,A,,B,\r\ncrt_dpi=96.7\r\n"
                               "DRAG_MAX=1e30\r\n[SETTEI]\r\nDISP_LINE_COLOR_MODE=1\r\n"
                               "XVAL_DISP_LINE_COLOR=255\r\n");
    ASSERT_EQ(t.start(), 1);
    const Xval* x = host_xval();
    const ZumenRecord* z = host_current_drawing();
    // POLY_LINE=0 turns into 2, and the corrected value is what the shut-down writes back.
    EXPECT_EQ(x->line_mode, 2);
    EXPECT_DOUBLE_EQ(z->header_values[4], 1000.0);
    EXPECT_DOUBLE_EQ(z->header_values[5], 1000.0);
    EXPECT_EQ(x->MESH_COLOR, 0xFFFF00);
    // Out of range does not mean clamped to the nearest limit here: 300 is read as 1.
    EXPECT_EQ(x->bmp_diza_dpi, 1);
    EXPECT_EQ(x->mesh_size, 1);
    // The file says TAG_L=1, yet the record starts with 0. The value is saved at exit but not
    // restored at start-up.
    EXPECT_EQ(x->TAG_L, 0);
    EXPECT_EQ(x->print_bmp_color_level, 1);
    EXPECT_DOUBLE_EQ(z->arc_snap_angle_deg, 30.0);
    // The file's 3 is not taken over as it stands. Without the key, the drawing gets 1.
    EXPECT_EQ(z->disp_pen_width, -1);
    // The fraction is cut off, not rounded: 96.7 gives 96, where rounding would give 97.
    EXPECT_DOUBLE_EQ(x->crt_dpi, 96.0);
    EXPECT_EQ(x->DRAG_MAX, 2147483647);  // kept within the int range
    // With DISP_LINE_COLOR_MODE=1 the single colour 255 is used for both lines and texts.
    EXPECT_EQ(z->disp_line_color, 255);
    EXPECT_EQ(z->disp_text_color, 255);
    // ",A,,B," splits at the commas and the empty parts are dropped, which leaves A and B. The
    // ASSERT protects the indexing that follows.
    ASSERT_EQ(x->name_list_count, 2);
    EXPECT_STREQ(x->name_list[0], "A");
    EXPECT_STREQ(x->name_list[1], "B");
    host_xval()->TAG_L = 1;  // the value in force at exit is written
    t.stop();
    std::string text = user_settings(t);
    // The list is rebuilt from the record with a comma after each name, so the stray commas of the
    // input are gone.
    EXPECT_TRUE(has_line(text, "udisp_proc_name=A,B,"));
    EXPECT_TRUE(has_line(text, "TAG_L=1"));
    EXPECT_TRUE(has_line(text, "POLY_LINE=2"));
}

TEST(HostStartup, PolyLineAboveTwoBecomesOne)
{
    TempInstall t;
    platform::test::make_dir(t.user + "STD_SYS");
    // Together with the 0 that becomes 2 in the test above, this covers both sides of the accepted
    // range.
    platform::test::write_text(t.user + "STD_SYS/TOV_V3.INI", "[CONFIG]\r\nPOLY_LINE=3\r\n");
    ASSERT_EQ(t.start(), 1);
    EXPECT_EQ(host_xval()->line_mode, 1);
}

TEST(HostStartup, CommentsOfTheSettingsFileSurviveAndInstallCopyIsTaken)
{
    TempInstall t;
    platform::test::write_text(t.system + "TOV_V3.INI",
                               "; shipped settings\r\n[CONFIG]\r\n; the recent-file list\r\n"
                               "mru_size=8\r\n");
    platform::test::write_text(t.program + "TOV_V3SS.INI", "; folders\r\n[SYSTEM]\r\nSYS_STRING=STD_SYS\\\r\n");
    ASSERT_EQ(t.start(), 1);
    // 8 differs from the built-in default of 16, so it can only have come from the install tree's
    // file.
    EXPECT_EQ(host_xval()->mru_size, 8);
    t.stop();
    std::string text = user_settings(t);
    std::vector<std::string> lines = lines_of(text);
    // Existing lines keep their places and new keys are added after them. mru_size still follows
    // its own comment, which would otherwise describe some other key.
    EXPECT_EQ(lines[0], "; shipped settings");
    EXPECT_EQ(lines[1], "[CONFIG]");
    EXPECT_EQ(lines[2], "; the recent-file list");
    EXPECT_EQ(lines[3], "mru_size=8");
    EXPECT_TRUE(has_line(t.read(t.user + "TOV_V3SS.INI"), "; folders"));
    // The install tree is left as it was.
    EXPECT_EQ(t.read(t.system + "TOV_V3.INI"),
              "; shipped settings\r\n[CONFIG]\r\n; the recent-file list\r\nmru_size=8\r\n");
}

TEST(HostStartup, ShiftHeldAtExitWritesNothing)
{
    TempInstall t;
    ASSERT_EQ(t.start(), 1);
    // Shift is pressed after start-up because the shut-down is what looks at it. The TempInstall
    // destructor clears the key state again, so later tests do not inherit it.
    platform::test_keys_set_down(platform::VKEY_SHIFT, true);
    t.stop();
    EXPECT_FALSE(platform::file_exists(t.user + "STD_SYS/TOV_V3.INI"));
    EXPECT_FALSE(platform::file_exists(t.user + "TOV_V3SS.INI"));
}

TEST(HostStartup, AMissingPictureIsFatalAndNothingIsSaved)
{
    TempInstall t;
    platform::test::make_dir(t.user + "STD_SYS");
    const std::string old = "[CONFIG]\r\nDRAG_MAX=77\r\n";
    platform::test::write_text(t.user + "STD_SYS/TOV_V3.INI", old);
    // One picture is missing and another has a valid signature but no usable content. Both count
    // as load failures, while CHKBOX4.BMP stays intact and brings no message.
    std::remove((t.system + "IPS16.BMP").c_str());
    platform::test::write_text(t.system + "RBUTTON.BMP", "BM broken");
    EXPECT_EQ(t.start(), 0);
    EXPECT_TRUE(host_startup_failed());
    // Two messages show that the first failure did not end the loading. They come in loading
    // order, RBUTTON.BMP before IPS16.BMP.
    ASSERT_EQ(t.messages.shown.size(), 2u);
    // The files are named by their paths on this system, not the stored form.
    const std::string sys = platform::to_posix_path(host_xval()->system_folder);
    EXPECT_EQ(sys.find('\\'), std::string::npos) << sys;
    EXPECT_EQ(t.messages.shown[0].text, host_text("[") + sys + "RBUTTON.BMP" +
                                            host_text("]がないか，壊れています。"));
    EXPECT_EQ(t.messages.shown[1].text, host_text("[") + sys + "IPS16.BMP" +
                                            host_text("]がないか，壊れています。"));
    EXPECT_EQ(t.messages.shown[1].caption, host_text("致命的なエラー"));
    // Start-up went on to the end.
    EXPECT_EQ(host_xval()->DRAG_MAX, 77);
    EXPECT_EQ(host_xval()->command_enable_count, 500);
    t.stop();
    // Byte-for-byte equality: a save would have added the other sections and keys.
    EXPECT_EQ(t.read(t.user + "STD_SYS/TOV_V3.INI"), old);
    EXPECT_FALSE(platform::file_exists(t.user + "TOV_V3SS.INI"));
}

TEST(HostStartup, TheDrawingOpenAtExitBecomesTheStartDrawing)
{
    TempInstall t;
    const std::string plan = t.scratch / "plan.gyw";
    // The file has to exist, because a drawing path that names no file does not replace the start
    // drawing. Its content does not matter here.
    platform::test::write_text(plan, "a drawing");
    ASSERT_EQ(t.start(), 1);
    std::strcpy(host_current_drawing()->file_path, platform::to_stored_path(plan).c_str());
    t.stop();
    EXPECT_TRUE(has_line(user_settings(t), "start_file_name1=" + platform::to_stored_path(plan)));
}

TEST(HostStartup, ANewDrawingNeverSavedLeavesTheLastDrawingAsTheStartDrawing)
{
    // The drawing opened or saved last (here: the one of the last run);
    // the new drawing's name names no file.
    TempInstall t;
    const std::string plan = t.scratch / "plan.gyw";
    platform::test::write_text(plan, "a drawing");
    ASSERT_EQ(t.start(), 1);
    std::strcpy(host_current_drawing()->file_path, platform::to_stored_path(plan).c_str());
    t.stop();
    // The second start reads start_file_name1 from the file the first stop() wrote. The drawing is
    // fetched anew below, since the first run's state has been freed.
    ASSERT_EQ(t.start(), 1);
    std::strcpy(host_current_drawing()->file_path, "untitled.GYW");
    t.stop();
    EXPECT_TRUE(has_line(user_settings(t), "start_file_name1=" + platform::to_stored_path(plan)));
}

TEST(HostStartup, AFailedSettingsWriteIsReported)
{
    TempInstall t;
    ASSERT_EQ(t.start(), 1);
    // The per-user folder of the settings file is taken away.
    std::string folder = t.user + "STD_SYS";
    // remove() deletes a directory only when it is empty. The plain file then put under the same
    // name keeps the folder from being made again, so the write must fail.
    ASSERT_EQ(std::remove(folder.c_str()), 0);  // it is empty on a first run
    platform::test::write_text(folder, "a file where the folder was");
    t.stop();
    // Only one message is expected, because TOV_V3SS.INI lies directly in the user folder and can
    // still be written.
    ASSERT_EQ(t.messages.shown.size(), 1u);
    EXPECT_EQ(t.messages.shown[0].caption, host_text("エラー"));
    EXPECT_NE(t.messages.shown[0].text.find("TOV_V3.INI"), std::string::npos);
}

TEST(HostStartup, TraceShowsEveryStage)
{
    TempInstall t;
    host_set_startup_trace(true);
    ASSERT_EQ(t.start(), 1);
    // The destructor does not reset the trace switch, so it is turned off here, before the
    // shut-down and later tests.
    host_set_startup_trace(false);
    ASSERT_EQ(t.messages.shown.size(), 18u);
    EXPECT_EQ(t.messages.shown[0].caption, "Xtov_Create");
    EXPECT_EQ(t.messages.shown[0].text, host_text("メインメモリー確保 Xval & Xproc 開始"));
    EXPECT_EQ(t.messages.shown[17].text,
              host_text("コマンド起動許可\n(Xval->command_enable[ii]) 初期化 開始"));
}

TEST(HostStartup, NeighbourServicesAreUsedWhenInstalled)
{
    TempInstall t;
    // The hooks are lambdas without captures, so whatever they touch must have static storage. The
    // counters are reset below in case the test runs more than once in a process.
    static int bars_made = 0, bars_freed = 0, jump_written = 0;
    static std::string jump_path;
    static int32_t jump_words[8];
    bars_made = bars_freed = jump_written = 0;
    // The hooks must be in place before start(), which makes the bars and the jump list. The
    // destructor puts an empty HostNeighbours back.
    HostNeighbours& hooks = host_neighbours();
    // The host passes bars around only as pointers here, so a heap int can stand in for one. The
    // free hook casts back to int* to match the new.
    hooks.new_float_bar = [] { ++bars_made; return reinterpret_cast<FloatBar*>(new int(0)); };
    hooks.free_float_bar = [](FloatBar* b) { ++bars_freed; delete reinterpret_cast<int*>(b); };
    // The list and its options are the same static words, so what start-up stores there can be
    // read below, and what the test stores there reaches the save.
    hooks.jump_list_new = [] { return reinterpret_cast<JumpList*>(jump_words); };
    hooks.jump_list_options = [](JumpList* j) { return reinterpret_cast<int32_t*>(j); };
    hooks.jump_list_write = [](JumpList*, const char* path) {
        ++jump_written;
        jump_path = path;
        return 1;
    };
    ASSERT_EQ(t.start(), 1);
    EXPECT_EQ(bars_made, 9);
    // popup_bar is a second pointer to the fifth bar, not a tenth bar. The shut-down must free it
    // once, which the count of 9 below confirms.
    EXPECT_EQ(host_xval()->popup_bar, host_xval()->float_bars[4]);
    EXPECT_EQ(jump_words[0], 1);  // touroku_suru
    jump_words[6] = 12;            // max_draw
    t.stop();
    EXPECT_EQ(bars_freed, 9);
    EXPECT_EQ(jump_written, 1);
    EXPECT_EQ(platform::to_posix_path(jump_path), t.user + "STD_SYS/start.tvj");
    EXPECT_TRUE(has_line(user_settings(t), "max_draw=12"));
}

}  // namespace
