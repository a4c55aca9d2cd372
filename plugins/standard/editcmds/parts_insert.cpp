/*
 * Inserts figures from another drawing file into the user's drawing: a file is chosen, loaded into
 * a private drawing, figures and a base point are picked there, and copies are placed click by
 * click. command_parts runs these stages in order, taking folder and name from Chooser, the loaded
 * file from PartDrawing and the picked block with its scale from choose_in_part. The stages share
 * the host's current drawing, which must be the part during selection and the user's again before
 * place_copies, because both work on stdcmd::drawing(). The PartDrawing has to stay open until
 * placing ends, since each copy is read from it.
 */
#include "plugins/standard/editcmds/parts_insert.h"

#include <cmath>
#include <cstring>
#include <string>

#include "main/host/table/panel_records.h"
#include "plugins/standard/common/host_steps.h"
#include "plugins/standard/common/inputs.h"
#include "plugins/standard/common/panel.h"
#include "plugins/standard/common/prompts.h"
#include "plugins/standard/common/settings.h"
#include "plugins/standard/editcmds/selection_edit.h"

namespace editcmds {

namespace {

using stdcmd::host;
using stdcmd::Point;

// The literals are split where a letter follows an escape: in "\x83" "c" the letter is the second
// byte of a character, but it is also a hex digit, and unsplit the compiler would read \x83c as
// one escape.
constexpr char kChooserTitle[] = "\x83p\x81[\x83" "c\x8C\xC4\x82\xD1\x8Fo\x82\xB5";  // パーツ呼び出し
constexpr char kSmall[] = "<\x8F\xAC>";                                             // <小>
constexpr char kLarge[] = "<\x91\xE5>";                                             // <大>
constexpr char kBrowse[] = "\x8EQ\x8F\xC6";                                         // 参照
constexpr char kPartsInsertScalePanel[] = "\x83p\x81[\x83" "c\x82\xCC\x91I\x82\xD1\x82\xA9\x82\xBD";  // パーツの選びかた
constexpr char kScaleButton[] = "\x83X\x83P\x81[\x83\x8B\x8Ew\x92\xE8=>";           // スケール指定=>
constexpr char kPartPanel[] = "\x83p\x81[\x83" "c\x91\xAE\x90\xAB\x95\xCF\x8DX";     // パーツ属性変更
constexpr char kPartsInsertTurn[] = "\x89\xF1\x93]";                                           // 回転
constexpr char kPartsInsertDrag[] = "\x83h\x83\x89\x83" "b\x83O";                              // ドラッグ
constexpr char kPartFile[] = "\x83p\x81[\x83" "c\x83t\x83@\x83" "C\x83\x8B";         // パーツファイル
constexpr char kScaleStart[] = "\x83X\x83P\x81[\x83\x8B\x8Ew\x92\xE8<\x8En\x93_>";  // スケール指定<始点>
constexpr char kScaleEnd[] = "\x83X\x83P\x81[\x83\x8B\x8Ew\x92\xE8<\x8FI\x93_>";    // スケール指定<終点>
constexpr char kHowManyMm[] = "\x89\xBD\x83~\x83\x8A\x82\xC5\x82\xB7\x82\xA9 ";    // 何ミリですか (with a blank)
constexpr char kPartWord[] = "\x83p\x81[\x83" "c";                                  // パーツ
constexpr char kTooLarge[] = "\x90}\x8C`\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xDC\x82\xB7";  // 図形が大きすぎます
constexpr char kPartBase[] = "\x83p\x81[\x83" "c\x8A\xEE\x93_";                     // パーツ基点
constexpr char kBaseTooFar[] = "\x8A\xEE\x93_\x82\xAA\x89\x93\x82\xB7\x82\xAC\x82\xDC\x82\xB7";  // 基点が遠すぎます
constexpr char kBaseOk[] =
    "\x8A\xEE\x93_\x82\xCD\x82\xB1\x82\xB1\x82\xC5\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9";  // 基点はここでいいですか
constexpr char kPlace[] = "\x83p\x81[\x83" "c\x94z\x92u\x88\xCA\x92u";              // パーツ配置位置

// The file browser keeps its window and filter settings in a file of its
// own beside the plug-in's per-user settings, in this section.
constexpr char kBrowserSettingsFile[] = "P_PARTS.INI";
constexpr char kBrowserSection[] = "PARTS";

// Widest scaled part, and farthest scaled corner from the base point,
// stored units.
constexpr double kPartsInsertLimit = 4294967294.0;

// These keys are given to the panel controls and compared with panel_key() afterwards. Within one
// panel each must stand for one action; the small button and the title button share kKeyBrowser
// because both open the browser.
constexpr int kKeyBrowse = 340, kKeyBrowser = 341, kKeyList = 342, kKeyPath = 410, kKeyScale = 501;
constexpr int kTextField = 11;
// The input_result() value for the right button. The inputs here are cleared to 0 beforehand where
// an old value could be mistaken for an answer.
constexpr int kRight = 2;

// Each mode decides whether the value of the same name is used: for layer, colour and style, mode
// 1 overwrites the part's own attribute and other values leave it. The fields are bound by address
// to panel controls and to the settings table, so their types must fit both.
struct PartsSettings {
    int32_t rotate_mode = 0, layer_mode = 0, group_mode = 0, color_mode = 0, style_mode = 0;
    int32_t layer = 1, group = 1, color = 1, style = 1, drag = 1;
    double angle = 0;
};

// Sizes the table and is passed to both loading and saving, so a new setting needs a new entry and
// a higher count together.
constexpr int kSettingCount = 11;

// The table holds pointers into s and is itself static. It is usable only while that s lives, and
// a second call with another s redirects the table handed out before.
const stdcmd::Setting* parts_table(PartsSettings& s)
{
    static stdcmd::Setting t[kSettingCount];
    t[0] = {"C90_RotateMode", nullptr, &s.rotate_mode, 0};
    t[1] = {"C90_RotateAngle", &s.angle, nullptr, 0};
    t[2] = {"C90_LayrMode", nullptr, &s.layer_mode, 0};
    t[3] = {"C90_GroupMode", nullptr, &s.group_mode, 0};
    t[4] = {"C90_ColorMode", nullptr, &s.color_mode, 0};
    t[5] = {"C90_StyleMode", nullptr, &s.style_mode, 0};
    t[6] = {"C90_LayerNumber", nullptr, &s.layer, 1};
    t[7] = {"C90_GroupNumber", nullptr, &s.group, 1};
    t[8] = {"C90_ColorNumber", nullptr, &s.color, 1};
    t[9] = {"C90_StyleNumber", nullptr, &s.style, 1};
    t[10] = {"C90_DragMode", nullptr, &s.drag, 1};
    return t;
}

// ---------------------------------------------------------------- drawings

// The user's drawing as the command found it.
struct UserDrawing {
    ZumenRecord* z = nullptr;
    ZumenHandle h = nullptr;
    std::string file;
    // The plot_scale on entry. choose_in_part divides by it, which is why command_parts refuses a
    // value that is not above zero before going on.
    double unit = 1;
};

// Record and handle are switched together so that both name the same drawing.
void make_current(ZumenRecord* z, ZumenHandle h)
{
    Xval* x = stdcmd::xv();
    x->current_drawing = z;
    x->current_drawing_handle = h;
}

// The user's drawing current again, with its unit, its name in the title
// and on the view.
void back_to_user(const UserDrawing& u)
{
    make_current(u.z, u.h);
    u.z->plot_scale = u.unit;
    const char* none = nullptr;
    host<&Xproc::set_open_file_and_title>(u.z, u.file.c_str(), none, none, none, none, 0);
    host<&Xproc::host_update_document_title>(0);
    host<&Xproc::host_redraw_view>();
}

// The command's private drawing that holds the part: opened and locked for
// one part file, released and freed on every way out of the part stage.
// Its file is only read.
class PartDrawing {
public:
    explicit PartDrawing(const UserDrawing& u) : user_(u) {}
    ~PartDrawing() { release(); }
    // The object owns the handle; a copy would unlock and close it a second time.
    PartDrawing(const PartDrawing&) = delete;
    PartDrawing& operator=(const PartDrawing&) = delete;

    // On either failure h_ ends up null, so the destructor's release() has nothing to do and the
    // caller may simply drop the object.
    bool open()
    {
        h_ = host<&Xproc::ymor_open>();
        if (h_ == nullptr) return false;
        z_ = host<&Xproc::ymor_lock>(h_);
        if (z_ == nullptr) {
            // Without a lock there is nothing to unlock, so the handle is closed here and cleared
            // to keep release() from touching the null z_.
            host<&Xproc::ymor_close>(h_);
            h_ = nullptr;
            return false;
        }
        host<&Xproc::xtov_equ>(z_, static_cast<const ZumenRecord*>(user_.z));
        // Both records now point to one font store, a loan that release() has to end before the
        // part is closed.
        z_->font_store = user_.z->font_store;
        return true;
    }
    // Never leaves the view on a freed drawing: the user's drawing is made
    // current first when the part still is.
    void release()
    {
        // Makes a second call harmless: command_parts releases an abandoned part itself, and the
        // destructor calls this again.
        if (h_ == nullptr) return;
        if (stdcmd::xv()->current_drawing == z_) back_to_user(user_);
        // The stroke fonts are the user drawing's: not the part's to free.
        z_->font_store = nullptr;
        host<&Xproc::ymor_unlock>(h_);
        host<&Xproc::ymor_close>(h_);
        h_ = nullptr;
        z_ = nullptr;
    }
    ZumenRecord* z() const { return z_; }
    ZumenHandle h() const { return h_; }

private:
    // A reference, not a copy: the UserDrawing must outlive this object, because release() may
    // still have to restore from it.
    const UserDrawing& user_;
    ZumenHandle h_ = nullptr;
    ZumenRecord* z_ = nullptr;
};

// ----------------------------------------------------------------- chooser

std::string read_text(const char* key, const char* fallback)
{
    // The zeroed buffer and the forced last byte guarantee a terminated text, so a result has at
    // most 511 bytes.
    char buffer[512] = {};
    host<&Xproc::host_ini_read_string>(key, buffer, static_cast<int>(sizeof buffer), static_cast<const char*>(nullptr),
                                       static_cast<const char*>(nullptr), fallback);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

void write_text(const char* key, const std::string& value)
{
    host<&Xproc::host_ini_write_string>(key, value.c_str(), static_cast<const char*>(nullptr),
                                        static_cast<const char*>(nullptr));
}

// P_PARTS.INI beside the plug-in's own settings file (the per-user copy),
// never in whatever folder happens to be current.
std::string browser_settings_path()
{
    const std::string own = stdcmd::ini_path();
    const size_t cut = own.find_last_of("\\/");
    // The cut keeps the separator: "D:\set\own.ini" gives "D:\set\" plus the file name.
    return (cut == std::string::npos ? std::string() : own.substr(0, cut + 1)) + kBrowserSettingsFile;
}

// Folds the letters A to Z only, and skips folding for the second byte of a two-byte character.
// That byte may look like a letter: 83 43 and 83 63 are different characters, though 43 and 63 are
// "C" and "c". A lead byte at the very end has no partner and is compared alone.
bool same_text_ignoring_case(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(a[i]), d = static_cast<unsigned char>(b[i]);
        const bool lead = stdcmd::cp932_lead_byte(c);
        auto lower = [](unsigned char v) { return v >= 'A' && v <= 'Z' ? v + 32 : v; };
        if (lower(c) != lower(d)) return false;
        if (lead && i + 1 < a.size()) {
            ++i;
            if (a[i] != b[i]) return false;
        }
    }
    return true;
}

// The chooser's panel and its path field (a host string).
class Chooser {
public:
    // The last folder and name come from the settings. The plug-in's own folder is used both when
    // no folder is stored and when the stored one is empty.
    Chooser()
    {
        const std::string own = stdcmd::xv()->dll_folder;
        folder_ = read_text("PDV_STRING", own.c_str());
        if (folder_.empty()) folder_ = own;
        name_ = read_text("PARTS_STRING", "");
        // The position is taken once, so the panel reappears in the same place each time run()
        // rebuilds it.
        const Point c = stdcmd::cursor_point();
        x_ = static_cast<int>(c.x);
        y_ = static_cast<int>(c.y);
    }
    // Folder and name are stored however run() ended, also after a cancel. The panel is closed
    // before path_ is freed, because its path field is bound to that string.
    ~Chooser()
    {
        stdcmd::panel_close();
        write_text("PDV_STRING", folder_);
        write_text("PARTS_STRING", name_);
        if (path_ != nullptr) host<&Xproc::host_string_free>(static_cast<void*>(path_));
    }
    // path_ is owned, and a copy would free it twice.
    Chooser(const Chooser&) = delete;
    Chooser& operator=(const Chooser&) = delete;

    // False for the right button outside the panel.
    bool run()
    {
        build();
        for (;;) {
            // The input ends when the user leaves the panel. A button other than the right one
            // then accepts the path as it stands.
            if (!stdcmd::panel_input(kChooserTitle)) return stdcmd::input_result() != kRight;
            const int key = stdcmd::panel_key();
            const bool right = stdcmd::input_result() == kRight;
            if (key == kKeyBrowser) {
                // The panel is taken down while the browser runs and built anew afterwards, which
                // also shows a changed path.
                stdcmd::panel_close();
                browse();
                build();
            } else if (key == kKeyBrowse) {
                stdcmd::panel_close();
                select_file();
                build();
            } else if (key == kKeyList) {
                if (!right) {
                    // An empty name is the signal to command_parts to offer the list of drawings
                    // in the folder instead of opening a file.
                    name_.clear();
                    return true;
                }
                stdcmd::notice_sound();
            } else if (key == kKeyPath) {
                if (right) {
                    // The right button clears the name but keeps the folder, so leaving the panel
                    // now also leads to the list of drawings.
                    name_.clear();
                } else {
                    edit_path();
                }
                refresh_path();
            }
        }
    }
    const std::string& folder() const { return folder_; }
    const std::string& name() const { return name_; }

private:
    void build()
    {
        host<&Xproc::panel_begin>(2, 24, x_, y_);
        const int c = stdcmd::panel_columns();
        stdcmd::add_control(0, 0, 3, stdcmd::kPushButton, 1, kSmall, 0, 0, 0, 0, nullptr, nullptr, kKeyBrowser);
        stdcmd::add_control(0, 4, c - 5, stdcmd::kPushButton, 98, kChooserTitle, 0, 0, 0, 0, nullptr, nullptr,
                            kKeyBrowser);
        stdcmd::add_control(0, c - 4, c - 1, stdcmd::kPushButton, 1, kLarge, 0, 0, 0, 0, nullptr, nullptr, kKeyList);
        stdcmd::add_control(1, 0, 3, stdcmd::kPushButton, 1, kBrowse, 0, 0, 0, 0, nullptr, nullptr, kKeyBrowse);
        // path_ must hold its text before the control below is bound to its address.
        set_path_text();
        // Text kind 0, not edited by the panel itself: the command edits it
        // in the message line.
        host<&Xproc::panel_add_control>(1, 4, c - 1, kTextField, 1, "", 0.0, 1.0, 0.0, 0.0, static_cast<int*>(nullptr),
                                        static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                        static_cast<double*>(nullptr), &path_, kKeyPath, -1.0, -1.0, -1.0, -1.0);
        stdcmd::panel_show();
    }
    // The field shows the path as the user knows it on this system.
    void set_path_text()
    {
        // folder_ and name_ keep the stored form and the field the shown form; edit_path converts
        // typed text back.
        const std::string text = stdcmd::shown_path(folder_ + name_);
        // The host may hand back another string than it was given, so path_ has to take the
        // result. On the first call it is null.
        path_ = host<&Xproc::host_string_assign>(path_, text.c_str(), "", 0);
    }
    void refresh_path()
    {
        set_path_text();
        host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr), &path_);
    }
    void take_selection()
    {
        const Xval* x = stdcmd::xv();
        folder_ = x->sel_folder;
        name_ = std::string(x->sel_file) + x->sel_ext;
    }
    void browse()
    {
        const std::string settings = browser_settings_path();
        // Cleared so that a 1 left by an earlier input isn't taken for a selection; on any other
        // result folder and name stay as they are.
        stdcmd::input_result() = 0;
        host<&Xproc::file_browse>(x_, y_, folder_.c_str(), name_.c_str(), "*.GYP", "*.GYW", kPartFile,
                                  settings.c_str(), kBrowserSection);
        if (stdcmd::input_result() == 1) take_selection();
    }
    void select_file()
    {
        Xval* x = stdcmd::xv();
        // The fields are loaded with the present choice, since take_selection reads them back
        // whatever the dialog did. The name already carries its extension, so sel_ext is emptied:
        // "A.GYP" comes back as "A.GYP", not with an older extension added.
        stdcmd::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, folder_.c_str());
        stdcmd::copy_whole_characters(x->sel_file, sizeof x->sel_file, name_.c_str());
        x->sel_ext[0] = '\0';
        stdcmd::copy_whole_characters(x->sel_title, sizeof x->sel_title, kPartFile);
        x->sel_use_ini = 0;
        host<&Xproc::file_run_select_dialog>();
        take_selection();
    }
    void edit_path()
    {
        Xval* x = stdcmd::xv();
        const std::string old = stdcmd::shown_path(folder_ + name_);
        x->message_input_kind = 0;
        // Folder and name may pass the prompt's room: cut on a whole
        // character.
        stdcmd::copy_whole_characters(x->prompt_text, sizeof x->prompt_text, old.c_str());
        // Four times -1 stands for no given place, as in calibrate, and remains if the path
        // control isn't found.
        int left = -1, top = -1, width = -1, height = -1;
        if (const PanelControl* p = host<&Xproc::panel_find_control>(kKeyPath, 1)) {
            // Control positions count from the panel's corner, so the panel's origin is added to
            // lay the input over the field.
            left = x->panel_rect[0] + static_cast<int>(p->x);
            top = x->panel_rect[1] + static_cast<int>(p->y);
            width = static_cast<int>(p->width);
            height = static_cast<int>(p->height);
        }
        stdcmd::input_result() = 0;
        host<&Xproc::input_value_in_message_line>(left, top, width, height);
        if (stdcmd::input_result() != 1) return;
        const std::string typed = x->prompt_text;
        // A text that differs at most in the case of A to Z counts as unchanged, which spares the
        // stored path a trip through both conversions and keeps its spelling.
        if (same_text_ignoring_case(typed, old)) return;
        // The typed text is in shown form and must be turned into the stored form before it is
        // split, because folder_ and name_ hold that form.
        const std::string edited = stdcmd::stored_path(typed);
        char folder[1024] = {}, name[1024] = {};
        host<&Xproc::host_split_path>(edited.c_str(), folder, name);
        folder_ = folder;
        name_ = name;
    }

    // Paths are formed as folder_ + name_ with nothing put between, so folder_ has to end with its
    // separator.
    std::string folder_, name_;
    char* path_ = nullptr;
    int x_ = 0, y_ = 0;
};

// -------------------------------------------------------------- part stage

// The two points of a known distance in the part: its unit becomes what
// makes that distance the typed number of millimetres.
void calibrate(ZumenRecord* part)
{
    for (;;) {
        stdcmd::set_prompt(kScaleStart);
        stdcmd::input_kind() = 4;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = stdcmd::kNoRubber;
        stdcmd::input_result() = 0;
        host<&Xproc::host_get_point>();
        // Giving up at the first point leaves the unit as it was; giving up at the second goes
        // back to the first.
        if (stdcmd::input_result() != 1) return;
        const Point p1 = stdcmd::input_point();
        stdcmd::base_point_from_click();
        stdcmd::set_prompt(kScaleEnd);
        stdcmd::set_rubber_point(0, p1);
        stdcmd::input_kind() = 4;
        stdcmd::cursor_pen() = 1;
        stdcmd::rubber_mode() = stdcmd::kRubberFromPoint0;
        stdcmd::input_result() = 0;
        host<&Xproc::host_get_point>();
        if (stdcmd::input_result() != 1) continue;
        const Point p2 = stdcmd::input_point();
        stdcmd::base_point_from_click();
        const double d = std::hypot(p2.x - p1.x, p2.y - p1.y);
        // Written as a negation so that it catches NaN as well as two equal points; d is the
        // divisor below.
        if (!(d > 0)) {
            stdcmd::warning_sound();
            continue;
        }
        Xval* x = stdcmd::xv();
        stdcmd::copy_whole_characters(x->prompt_text2, sizeof x->prompt_text2, kHowManyMm);
        x->prompt_text[0] = '\0';
        x->message_input_kind = 1;
        // Preset to 0, so an input that sets no value is treated like a typed zero and the points
        // are asked for again.
        stdcmd::host_value() = 0;
        host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
        x->prompt_text2[0] = '\0';
        const double v = stdcmd::host_value();
        if (v == 0 || !std::isfinite(v)) continue;
        // Two points 200 stored units apart and a typed 50 give 50 / 200 = 0.25 millimetres per
        // unit.
        part->plot_scale = v / d;
        return;
    }
}

// The scale panel; false for the right button outside it.
bool scale_panel()
{
    // Read once before the loop, so the panel comes back in the same place after each calibration.
    const Point c = stdcmd::cursor_point();
    const int px = static_cast<int>(c.x), py = static_cast<int>(c.y);
    for (;;) {
        host<&Xproc::panel_begin>(2, 24, px, py);
        host<&Xproc::panel_clear_controls>();
        host<&Xproc::panel_add_selection_modes>(0);
        stdcmd::add_control(1, 0, stdcmd::panel_columns() - 1, stdcmd::kPushButton, 1, kScaleButton, 0, 0, 0, 0,
                            nullptr, nullptr, kKeyScale);
        stdcmd::panel_show();
        bool calibrating = false;
        // Clicks on other controls keep the panel open; the loop ends with the scale button or
        // when the user leaves.
        while (stdcmd::panel_input(kPartsInsertScalePanel)) {
            if (stdcmd::panel_key() == kKeyScale) {
                calibrating = true;
                break;
            }
        }
        stdcmd::panel_close();
        if (!calibrating) return stdcmd::input_result() != kRight;
        // The part must be the current drawing here, or the user's own unit would be changed;
        // command_parts switches before this stage.
        calibrate(stdcmd::drawing());
    }
}

// The base-point mark: a circle of 8 pixels and an X, colour 7 to show it,
// colour 0 to take it away.
void base_mark(Point base, int colour)
{
    // The base point is turned into screen units first, so the mark has the same size at every
    // zoom and colour 0 covers just what colour 7 drew.
    const double x = host<&Xproc::world_to_screen_x>(base.x);
    const double y = host<&Xproc::world_to_screen_y>(base.y);
    host<&Xproc::host_draw_arc_in_view>(x, y, 8.0, colour, 0.0, 0.0, static_cast<const char*>(nullptr), 7);
    host<&Xproc::host_draw_box_in_view>(x - 6, y - 6, x + 6, y + 6, colour, static_cast<const char*>(nullptr), 0);
    host<&Xproc::host_draw_box_in_view>(x - 6, y + 6, x + 6, y - 6, colour, static_cast<const char*>(nullptr), 0);
}

// The negated comparison makes NaN count as beyond the limit too.
bool parts_insert_beyond(double v) { return !(std::fabs(v) <= kPartsInsertLimit); }

// What the part stage chose: the part's block, its extents and base point,
// and the scale from the part's units to the user's.
struct Part {
    // Slots in the part drawing, of use only as long as that drawing is open.
    Block block;
    Extents e;
    Point base;
    double scale = 1;
};

enum class PartResult { Chosen, Abandoned };

// Selection and base point in the part drawing, which is current.
PartResult choose_in_part(const UserDrawing& u, Part& part)
{
    // There are three nested loops, one per question. Giving up on the base point asks for a new
    // selection, giving up on the selection brings back the scale panel, and giving up there
    // abandons the part.
    for (;;) {
        if (!scale_panel()) return PartResult::Abandoned;
        for (bool select = true; select;) {
            // Worked out anew for each selection, after the scale panel may have changed the
            // part's unit. A part factor of 0.5 and a user unit of 0.25 give 2, so a length of 100
            // stored units becomes 200.
            part.scale = stdcmd::unit_factor() / u.unit;
            Block& b = part.block;
            if (!select_block(kPartWord, b)) break;
            if (b.empty()) {
                // An empty selection is joined back into the list before the scale panel returns.
                join_block(b);
                stdcmd::warning_sound();
                break;
            }
            set_marker(b.first, 0);
            part.e = selection_extents();
            const Extents& e = part.e;
            // The size is judged in the user's units: a part 3e9 wide passes at scale 1, but at
            // scale 2 it would be 6e9 and is refused.
            if (parts_insert_beyond((e.x2 - e.x1) * part.scale) || parts_insert_beyond((e.y2 - e.y1) * part.scale)) {
                stdcmd::warning_sound();
                stdcmd::set_prompt(kTooLarge);
                host<&Xproc::prompt_wait_current>();
                continue;
            }
            for (;;) {
                // The marker is -2 just while the base point is being asked for; it returns to 0
                // before the answer is looked at, so no exit leaves it set.
                set_marker(b.first, -2);
                const bool based = stdcmd::ask_point(kPartBase, 1, stdcmd::kNoRubber);
                set_marker(b.first, 0);
                if (!based) break;
                const Point base = stdcmd::input_point();
                stdcmd::set_drag_base_point(base);
                stdcmd::base_point_from_click();
                const double s = part.scale;
                // A small part can still fail here when its base point is far off: 1e9 units away
                // at scale 5 makes 5e9, above the limit.
                if (parts_insert_beyond((e.x1 - base.x) * s) || parts_insert_beyond((e.x2 - base.x) * s) || parts_insert_beyond((e.y1 - base.y) * s) ||
                    parts_insert_beyond((e.y2 - base.y) * s)) {
                    stdcmd::warning_sound();
                    stdcmd::set_prompt(kBaseTooFar);
                    host<&Xproc::prompt_wait_current>();
                    continue;
                }
                base_mark(base, 7);
                stdcmd::set_prompt(kBaseOk);
                // Cleared so that the wait reports a new right click, not an earlier one, as the
                // refusal of this base point.
                stdcmd::input_result() = 0;
                host<&Xproc::prompt_wait_current>();
                if (stdcmd::input_result() == kRight) {
                    base_mark(base, 0);
                    continue;
                }
                part.base = base;
                return PartResult::Chosen;
            }
        }
    }
}

// ---------------------------------------------------------------- placing

// The part panel; false for the right button outside it.
bool part_panel(PartsSettings& s, int slots)
{
    // Bound to controls by address, so they must live until the panel is closed. count is a copy
    // for display and does not alter the block.
    int32_t all_on = 1, all_off = 0, count = slots;
    host<&Xproc::panel_begin>(7, 22, -1, -1);
    host<&Xproc::panel_clear_controls>();
    const int c = stdcmd::panel_columns();
    int32_t* modes[] = {&s.rotate_mode, &s.layer_mode, &s.group_mode, &s.color_mode, &s.style_mode};
    stdcmd::add_control(0, 0, 1, stdcmd::kCheckBox, 1, "", 1, 1, 1, 1, &all_on, nullptr, 0);
    stdcmd::add_control(0, 2, 3, stdcmd::kCheckBox, 1, "", 0, 0, 0, 0, &all_off, nullptr, 0);
    // Invisible buttons over the two boxes: a click there sets the five
    // switches (a button bound to an int sets it to its second value).
    for (int32_t* m : modes) {
        // Five buttons lie on each box, one per switch; the first set writes 1 and the second 0.
        stdcmd::add_control(0, 0, 1, stdcmd::kPushButton, 99, "", -1, 1, 0, 0, m, nullptr, 0);
        stdcmd::add_control(0, 2, 3, stdcmd::kPushButton, 99, "", -1, 0, 0, 0, m, nullptr, 0);
    }
    stdcmd::add_real_row(1, kPartsInsertTurn, 1, &s.rotate_mode, 0, 1, &s.angle, nullptr, -stdcmd::kLargest, stdcmd::kLargest,
                         15, 0, stdcmd::kPlainNumber, 0, -1, 0, false);
    stdcmd::set_decimals(0, &s.angle, 3);
    host<&Xproc::panel_add_layer_row>(2, &s.layer, &s.layer_mode, 1);
    host<&Xproc::panel_add_group_row>(3, &s.group, &s.group_mode, 3);
    host<&Xproc::panel_add_color_row>(4, &s.color, &s.color_mode, 1);
    host<&Xproc::panel_add_line_style_row>(5, &s.style, &s.style_mode, 1);
    stdcmd::add_control(6, 0, c - 8, stdcmd::kCheckBox, 1, kPartsInsertDrag, 0, 1, 0, 1, &s.drag, nullptr, 0);
    stdcmd::add_control(6, c - 7, c - 1, kTextField, 1, "", 1, 0, 0, 2147483647.0, &count, nullptr, 0);
    stdcmd::panel_show();
    // The all-on and all-off boxes change five switches at once: every
    // row is drawn again after a click.
    while (stdcmd::panel_input(kPartPanel)) stdcmd::panel_refresh_all_rows();
    stdcmd::panel_close();
    return stdcmd::input_result() != kRight;
}

// The extents rectangle as four lines of colour 7 behind the copy, for the
// preview without the figures; the first of them, or -1 without room.
int write_extents_box(ZumenRecord* z, int end, const Extents& e)
{
    // Five slots are needed: with end at 100 the lines take 101 to 104 and the new end mark 105.
    // Slot 100 is left alone, so the copy still ends there and the box is no part of it.
    if (end + 5 > z->mat) return -1;
    // The slots hold whole numbers, so fractions of the extents are dropped.
    const int32_t x1 = static_cast<int32_t>(e.x1), y1 = static_cast<int32_t>(e.y1);
    const int32_t x2 = static_cast<int32_t>(e.x2), y2 = static_cast<int32_t>(e.y2);
    // Each line starts where the one before it ended, and the last returns to the first corner.
    const int32_t lines[4][4] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (int k = 0; k < 4; ++k) {
        const int i = end + 1 + k;
        z->slot_array[0][i] = 0x2FF;
        z->slot_array[2][i] = 0x701;
        for (int w = 0; w < 4; ++w) z->slot_array[3 + w][i] = lines[k][w];
    }
    z->slot_array[0][end + 5] = SLOT_END;
    return end + 1;
}

void apply_attributes(const PartsSettings& s, int first)
{
    if (s.layer_mode == 1) change_bytes(1, 1, s.layer, first);
    if (s.color_mode == 1) change_bytes(3, 2, s.color, first);
    if (s.style_mode == 1) change_bytes(3, 1, s.style, first);
    // The group differs from the others: its mode is handed on, and apply_group acts on it.
    apply_group(s.group_mode, s.group, first);
}

// Copies of the part follow the cursor and are placed at every click, until
// the right button.  False when the user drawing cannot take a copy.
bool place_copies(ZumenRecord* part_z, const Part& part, const PartsSettings& s, double angle)
{
    ZumenRecord* z = stdcmd::drawing();
    const double k = part.scale;
    for (;;) {
        // Each pass brings in a fresh copy, because transform_block changes the copy in place when
        // it is put down. Slot f is the marker in front, and the figures begin at f + 1.
        const int f = host<&Xproc::xtov_bridge>(part_z, part.block.first, part.block.last, z, -1);
        if (f < 0) return false;
        // The copy carries -1 while it follows the cursor and gets 0 once placed. A right click
        // leaves the -1 standing, so an unplaced copy does not join the drawing.
        set_marker(f, -1);
        const int end = end_marker_from(f + 1);
        int preview = f + 1;
        if (s.drag != 1) {
            preview = write_extents_box(z, end, part.e);
            if (preview < 0) return false;
        }
        for (;;) {
            // Set again on each round because the angle may have changed. The same factor k for
            // both directions keeps the part's shape.
            set_drag_transform(part.base, k, k, angle, preview);
            stdcmd::set_drag_base_point(part.base);
            const bool left = stdcmd::ask_point(kPlace, 2, stdcmd::kRubberDragBlock);
            // Tested before the left button, so a press that turned the copy neither places it nor
            // ends the run. angle is a local copy: a turn carries over to the next copies of this
            // run, but s.angle stays as set in the panel.
            if (host<&Xproc::host_step_by_button>(&angle, s.angle) == 1) continue;
            // The copy stays behind the end of the list: the next one is
            // written over it.
            if (!left) return true;
            const Point dest = stdcmd::input_point();
            // A result of 0 means the copy could not be put there; it keeps following the cursor
            // and another place is asked for.
            if (transform_block(f + 1, part.base, dest, k, k, angle, part.e) == 0) {
                stdcmd::warning_sound();
                continue;
            }
            break;
        }
        set_marker(f, 0);
        // Attributes and links are settled before drawing, so the copy appears at once in its
        // final colour and style.
        apply_attributes(s, f + 1);
        renumber_links(f + 1);
        draw_block(f + 1);
        stdcmd::modified() = 1;
    }
}

}  // namespace

void command_parts()
{
    PartsSettings s;
    const stdcmd::Setting* table = parts_table(s);
    stdcmd::load_settings(table, kSettingCount, -1);
    Xval* x = stdcmd::xv();
    UserDrawing u;
    // Noted before any stage switches the current drawing, because back_to_user relies on these
    // values.
    u.z = x->current_drawing;
    u.h = x->current_drawing_handle;
    u.file = u.z != nullptr ? u.z->file_path : "";
    u.unit = u.z != nullptr ? u.z->plot_scale : 1;
    // The negated test also turns away NaN. It returns before the first checkpoint and without
    // saving.
    if (u.z == nullptr || !(u.unit > 0)) {
        stdcmd::warning_sound();
        return;
    }
    for (;;) {
        stdcmd::undo_checkpoint();
        std::string folder, name;
        {
            // The inner block ends the chooser early: its panel is closed and its choice stored
            // before the part is opened, so folder and name are copied out first.
            Chooser chooser;
            if (!chooser.run()) break;
            folder = chooser.folder();
            name = chooser.name();
        }
        // Created anew in each round, so every continue below frees the part before the chooser
        // returns.
        PartDrawing part(u);
        if (!part.open()) {
            stdcmd::warning_sound();
            continue;
        }
        if (name.empty()) {
            Xval* xs = stdcmd::xv();
            // Emptied first, so a name found here afterwards can only come from the list.
            xs->sel_file[0] = '\0';
            stdcmd::input_result() = 0;
            host<&Xproc::file_list_drawings>(part.z(), 1, folder.c_str(), "", kChooserTitle, 0, 0);
            // Cancelled: nothing changed since the checkpoint and the
            // settings stay as they were read.
            if (stdcmd::input_result() == kRight || xs->sel_file[0] == '\0') return;
        } else {
            const std::string path = folder + name;
            if (host<&Xproc::file_open_drawing>(part.z(), path.c_str(), 0, -1) != 1) {
                // A part that cannot be read: back to the chooser.
                stdcmd::warning_sound();
                continue;
            }
        }
        // Must precede the selection, since the scale panel and the picking work on the current
        // drawing.
        make_current(part.z(), part.h());
        x->layer_flag_table = 1;
        host<&Xproc::set_all_layer_flags>();
        host<&Xproc::host_view_whole_drawing>();
        Part chosen;
        if (choose_in_part(u, chosen) == PartResult::Abandoned) {
            part.release();
            continue;
        }
        // place_copies writes into the current drawing, so the user's must be back first; the part
        // stays open as the source.
        back_to_user(u);
        // first and last enclose the figures: slots 10 and 14 have 3 between them.
        const int slots = chosen.block.last - chosen.block.first - 1;
        // The right button during placing leads back to this panel with its settings kept; the
        // right button outside the panel ends the command.
        while (part_panel(s, slots)) {
            // With the switch off the copies start unturned, while the stored angle is kept for
            // the next time.
            const double angle = s.rotate_mode != 0 ? s.angle : 0;
            if (!place_copies(part.z(), chosen, s, angle)) stdcmd::warning_sound();
        }
        break;
    }
    // Reached after placing or when the chooser was cancelled; both save the settings.
    stdcmd::undo_checkpoint();
    stdcmd::save_settings(table, kSettingCount, -1);
}

}  // namespace editcmds
