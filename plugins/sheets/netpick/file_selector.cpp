// The file selector of FTPSELFILE: drive buttons, the full path, the FTP
// login, a folder list and a file list of drawings with their primitive
// counts and dates, the type filters, and the buttons for going up, making
// and deleting folders, the host's file dialog and the server memories.
// The same panel works on local folders and FTP folders; it ends with a
// click outside it (left: the path is taken, right: cancelled).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/table/float_bar_record.h"
#include "main/host/table/offscreen_record.h"
#include "main/host/table/panel_records.h"
#include "plugins/common/host_services.h"
#include "plugins/common/panel.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/netpick/file_info.h"
#include "plugins/sheets/netpick/file_lines.h"
#include "plugins/sheets/netpick/netpick_run.h"
#include "plugins/sheets/netpick/netpick_state.h"
#include "plugins/sheets/netpick/transfers.h"
#include "setup/ftp/ftp_easy.h"

namespace netpick {

namespace {

// The room for one local listing, that is for one pattern in one folder. Lines read from a server
// are appended one by one and are not held to this number.
constexpr int kSelectorMaxFiles = 2000;
// The most bytes of a drawing file read for its information.
constexpr size_t kSelectorInfoBytes = size_t(64) << 20;
constexpr int kSelectorSourceCopy = 0x00CC0020;
constexpr int kSelectorPreviewRop = 15;

// All that one open selector knows. The panel's controls are given the addresses of these fields,
// so the object has to stay where it is until panel_reset has let go of them. There is no
// destructor: the host strings, the two list widgets and the bitmap are released by hand at the
// end of ftp_file_selector.
struct Selector {
    // Settings.
    int32_t name_width = 12, dir_rows = 4, file_rows = 7, wide = 1;
    // The type switches hold 0 or 1. selector_save adds them up as bits, so another value would
    // spill into the neighbouring switch.
    int32_t type_gyz = 0, type_dwg = 0, type_jwc = 0, type_dxf = 0;
    // drive_page is the key of the row of drive buttons in use, 101 for A to M or 102 for N to Z.
    // drive counts from 0 for A to 25 for Z, with -1 for a path that has no drive letter.
    int32_t drive_page = 101, drive = 0;
    int32_t type_gyp = 0, type_gyw = 0, type_all = 0, type_any = 0;
    int32_t preview = 0;
    OffscreenBitmap* preview_bitmap = nullptr;
    char* pattern = nullptr;  // host string: file_type_any
    // Paths.
    char* full = nullptr;  // host string: the full path the panel shows
    // These two parts are the real path, and `full` is the text shown for it. Code that changes a
    // part has to set `full` again, or the panel goes on showing the old path.
    std::string folder_part, file_part;
    std::string message;
    // The lists.
    Widget* folders = nullptr;
    // Both lists are null before the first build and after selector_destroy_lists, and stay null
    // when the host cannot create them, so code that reaches into a widget tests for that first.
    Widget* files = nullptr;
    // Kept in the same order as the entries of `files`, because the widget's selection is used as
    // an index into this vector when a heading is clicked.
    std::vector<std::string> file_lines;
    // One direction for each ListKey value, 1 meaning descending. A heading flips its own entry
    // before sorting, so its first click sorts downwards.
    int sort_dir[3] = {0, 0, 0};
    int rows = 0, columns = 0;
    int x = 0, y = 0;  // where the panel stands
};

// Anything split_drawing_path does not class as Ftp counts as local here, so a new path class
// would be handled as a local one until this test is changed.
bool selector_local(const std::string& path)
{
    PathParts p;
    return split_drawing_path(path, p) != PathClass::Ftp;
}

// The parts are joined with nothing between them, so folder_part has to bring its own closing
// backslash: "A:\WORK\" and "X.GYW" give "A:\WORK\X.GYW".
std::string selector_full(const Selector& s) { return s.folder_part + s.file_part; }

// Splits a whole path into the two parts and renews the shown text from them. The shown form goes
// through shown_path and can differ from the stored one, so a path typed over it has to come back
// through stored_path first. The control itself is not repainted here.
void selector_set_full(Selector& s, const std::string& full)
{
    PathParts p;
    split_drawing_path(full, p);
    s.folder_part = p.drive + p.folder;
    s.file_part = p.name + p.ext;
    set_host_string(s.full, plugkit::shown_path(selector_full(s)));
}

// Empties login, password and mask once the path is local; for a server path it does nothing. The
// main loop calls it before each wait for input, so going from a server to a drive drops the login
// whichever button led there.
void selector_forget_login_when_local(Selector& s)
{
    CommandState& c = state();
    if (!selector_local(selector_full(s))) return;
    set_host_string(c.login, "");
    plugkit::wipe_secret(c.password);
    set_host_string(c.mask, "");
    // The host call takes an int, a double or a text address. The two typed null pointers say that
    // the text control bound to this address is the one to refresh.
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                         &c.login);
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                         &c.mask);
}

// The mask is derived from the password and stored apart from it, so it has to be made again after
// each change of the password.
void selector_remake_mask()
{
    CommandState& c = state();
    set_host_string(c.mask, password_mask(c.password));
}

// A typed password becomes the password; the field keeps nothing of it.
void selector_take_entry()
{
    CommandState& c = state();
    // An empty field means that nothing new was typed, and the present password stays. This lets
    // the refresh button call the function without first asking whether there was an entry.
    if (c.entry == nullptr || c.entry[0] == 0) return;
    plugkit::wipe_secret(c.password);
    c.password = c.entry;
    // The typed characters are overwritten in their own buffer first, because setting the string
    // to empty need not touch the bytes behind its new end.
    std::memset(c.entry, 0, std::strlen(c.entry));
    set_host_string(c.entry, "");
    selector_remake_mask();
}

// Adds one text control bound to the address of a host string pointer, so the control still finds
// its text after set_host_string has changed the pointer. The host's flag runs the other way from
// `editable`: 0 for a field that can be typed in, 1 for one that just shows. The path field is of
// the second sort, and its key 201 leads to selector_edit_path, which does the typing.
void selector_text_field(int row, int first, int last, char** text, int kind, bool editable, int key)
{
    plugkit::host<&Xproc::panel_add_control>(row, first, last, 11, 1, "", static_cast<double>(kind),
                                             editable ? 0.0 : 1.0, 0.0, 0.0, static_cast<int*>(nullptr),
                                             static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                             static_cast<double*>(nullptr), text, key, -1.0, -1.0, -1.0, -1.0);
}

// Replaces the whole content of a list widget. It does not set the selection, so callers do that
// afterwards, by name through selector_select or by index after a sort.
void selector_list_lines(Widget* w, const std::vector<std::string>& lines)
{
    plugkit::host<&Xproc::host_widget_list_command>(w, "CLARE", "", "");
    for (const std::string& l : lines)
        plugkit::host<&Xproc::host_widget_list_command>(w, "ADD", l.c_str(), "");
}

// Selects the first entry equal to the name without regard to case, or none (-1) with the list at
// its top. From the third entry on the list is scrolled so that two entries stand above the chosen
// one: index 5 gives position 3. Both lists have at least three rows, so the chosen entry is in
// view.
void selector_select(Widget* w, const std::vector<std::string>& names, const std::string& name)
{
    if (w == nullptr) return;
    w->selection = -1;
    w->list_position = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        if (compare_without_case(names[k], name) != 0) continue;
        w->selection = static_cast<int>(k);
        if (k > 1) w->list_position = static_cast<int>(k) - 2;
        break;
    }
}

// Orders the names without regard to case. ".." gets no special place: it comes before letters and
// digits because of its character code, but a name starting with a lower code such as "#" or "!"
// goes ahead of it.
void selector_sort_names(std::vector<std::string>& names)
{
    for (size_t l = 0; l < names.size(); ++l)
        for (size_t i = l + 1; i < names.size(); ++i)
            if (compare_without_case(names[l], names[i]) > 0) std::swap(names[l], names[i]);
}

// The literals are broken wherever the next character could be read as a hex digit: in "\x83""A"
// the letter would otherwise become part of the escape. Keep the breaks when changing such a text.
const char* selector_no_server() { return "\x83T\x81[\x83o\x82\xC9\x83""A\x83N\x83Z\x83X\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B" /* サーバにアクセスできませんでした。 */; }
const char* selector_no_folder() { return "\x8AY\x93\x96\x82\xB7\x82\xE9\x83""f\x83""B\x83\x8C\x83N\x83g\x83\x8A\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81""B" /* 該当するディレクトリがありませんでした。 */; }
// Why a folder of a server could not be read: the stop of the action
// (its deadline, the user's 中止, data from elsewhere) when that was it.
std::string selector_unreached(FtpReach r)
{
    // The stop message is asked for first, since a stopped action also makes the folder
    // unreachable and the plain server text would then hide the real reason.
    const std::string why = ftp_stop_message(true);
    if (!why.empty()) return why;
    return r == FtpReach::NoFolder ? selector_no_folder() : selector_no_server();
}

// The folders of the folder part, "name to select" chosen.
void selector_fill_folders(Selector& s, const std::string& select)
{
    if (s.folders == nullptr) return;
    std::vector<std::string> names;
    const std::string folder = s.folder_part;
    PathParts p;
    if (split_drawing_path(folder, p) != PathClass::Ftp) {
        // The branches that work on a local folder forget the connected host, here as in the
        // listing, deleting and creating code below. A new local branch should do the same.
        state().connected_host.clear();
        // The widget serves as a work area here: the host puts the found names into its entries,
        // they are copied out without ".", and selector_list_lines later clears the widget and
        // writes them back sorted. The copies have to be made before that clearing.
        plugkit::host<&Xproc::host_widget_list_command>(s.folders, "FIND.DIR", folder.c_str(), "*.*");
        for (int i = 0; i < s.folders->entry_count; ++i)
            if (s.folders->entries[i] != nullptr && std::strcmp(s.folders->entries[i], ".") != 0)
                names.emplace_back(s.folders->entries[i]);
    } else {
        const FtpReach r = reach_ftp_folder(p);
        if (r == FtpReach::Ready) {
            // The way up is added by hand for a server, before the search, so that it is there
            // even when the folder holds no other folders.
            names.emplace_back("..");
            show_message_line("\x83""f\x83""B\x83\x8C\x83N\x83g\x83\x8A\x82\xF0\x92T\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* ディレクトリを探しています。 */);
            // A first find that fails without a stop message counts as a folder with nothing in
            // it, and the list then shows just "..". With a stop message the reason goes to the
            // message line, and the names gathered so far are still listed.
            if (FtpEasyFindFirst("*.*") == 1) {
                char name[256];
                int length = 0, date = 0, time = 0;
                int64_t size = 0;
                while (FtpEasyFindNext(name, &length, &date, &time, &size, 1) == 1) names.emplace_back(name);
            } else if (const std::string why = ftp_stop_message(true); !why.empty()) {
                s.message = why;
            }
            leave_ftp();
        } else {
            // With the folder out of reach `names` is still empty, so the list is cleared below
            // and no longer offers the folders of the place just left.
            s.message = selector_unreached(r);
        }
    }
    selector_sort_names(names);
    selector_list_lines(s.folders, names);
    selector_select(s.folders, names, select);
}

// Appends a line for each file that matches one pattern; sorting and removing doubles is left to
// selector_fill_files. `reached` is shared by the calls for all patterns: once a server fails it
// turns false and the remaining patterns return at once, so one dead server is not tried again for
// each of them. Local folders neither read nor change it.
void selector_add_files(Selector& s, const std::string& pattern, bool& reached)
{
    PathParts p;
    const std::string folder = s.folder_part;
    if (split_drawing_path(folder, p) != PathClass::Ftp) {
        state().connected_host.clear();
        std::vector<char*> names(kSelectorMaxFiles, nullptr);
        std::vector<int> dates(kSelectorMaxFiles, 0), sizes(kSelectorMaxFiles, 0);
        int found = -1;
        int n = plugkit::host<&Xproc::host_list_directory>(kSelectorMaxFiles, names.data(), dates.data(), sizes.data(),
                                                           folder.c_str(), pattern.c_str(), "", &found);
        // The count is cut to the room in the arrays before it is used as an index limit. A
        // negative result needs no test, as the loop then does not run.
        if (n > kSelectorMaxFiles) n = kSelectorMaxFiles;
        for (int i = 0; i < n; ++i) {
            const std::string name = names[i] != nullptr ? names[i] : "";
            const PathParts f = standard_split(name);
            s.file_lines.push_back(format_list_line(name, s.name_width, listed_count(f.ext, sizes[i]), dates[i]));
        }
        // The loop goes over all the slots and not just the first n, so a name stored beyond the
        // count is released too; unused slots are still null.
        for (char*& name : names) free_host_string(name);
        return;
    }
    if (!reached) return;
    const FtpReach r = reach_ftp_folder(p);
    if (r != FtpReach::Ready) {
        s.message = selector_unreached(r);
        reached = false;
        return;
    }
    show_message_line("\x83t\x83@\x83""C\x83\x8B\x82\xF0\x92T\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* ファイルを探しています。 */);
    if (FtpEasyFindFirst(pattern.c_str()) == 1) {
        char name[256];
        int length = 0, date = 0, time = 0;
        int64_t size = 0;
        // The last argument is 0 for files, where the folder search passes 1. The size arrives
        // here as 64 bits, while the local listing delivers an int.
        while (FtpEasyFindNext(name, &length, &date, &time, &size, 0) == 1) {
            const PathParts f = standard_split(name);
            s.file_lines.push_back(format_list_line(name, s.name_width, listed_count(f.ext, size), date));
        }
    } else if (const std::string why = ftp_stop_message(true); !why.empty()) {
        s.message = why;
        reached = false;  // the other patterns would only fail as fast
    }
    leave_ftp();
}

// Gives one name for each line, in the same order. A line that does not parse is passed on whole
// instead of being left out, since a gap would shift the indexes that selector_select finds and
// mark the wrong row.
std::vector<std::string> selector_line_names(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    for (const std::string& l : lines) {
        ListLine parsed;
        names.push_back(parse_list_line(l, parsed) ? parsed.name : l);
    }
    return names;
}

// Collects the wanted patterns, reads the folder once for each and merges the results. The
// patterns may overlap: with GYP and "all" both on, a .gyp file is found twice, and its two equal
// lines are reduced to one. At the end the line of the current file name is selected, if it is
// listed.
void selector_fill_files(Selector& s)
{
    if (s.files == nullptr) return;
    s.file_lines.clear();
    std::vector<std::string> patterns;
    if (s.type_gyp) patterns.emplace_back("*.gyp");
    if (s.type_gyw) patterns.emplace_back("*.gyw");
    if (s.type_all) patterns.emplace_back("*.*");
    if (s.type_any) patterns.push_back(host_string_text(s.pattern));
    // The types of the second column count just while the panel is wide, which is when their check
    // boxes exist. Their switches keep their values in the narrow panel and take effect again once
    // it is widened.
    if (s.wide) {
        if (s.type_gyz) {
            patterns.emplace_back("*.gyx");
            patterns.emplace_back("*.gyz");
        }
        if (s.type_dwg) patterns.emplace_back("*.dwg");
        if (s.type_jwc) patterns.emplace_back("*.jwc");
        if (s.type_dxf) patterns.emplace_back("*.dxf");
    }
    bool reached = true;
    // One action spans all the patterns. A caller such as selector_refill may already hold one of
    // its own around this.
    const FtpAction action(true);
    for (const std::string& pattern : patterns) {
        // The free pattern may have been emptied by the user; it then adds nothing, and the other
        // types are still read.
        if (pattern.empty()) continue;
        selector_add_files(s, pattern, reached);
        int chosen = -1;
        // drop_repeated_lines moves the last line into each gap, so the order has to be restored
        // by the second sort. No line is followed here: -1 equals no index, and the selection is
        // found again by name below.
        sort_list_lines(s.file_lines, ListKey::Name, false, chosen);
        drop_repeated_lines(s.file_lines);
        sort_list_lines(s.file_lines, ListKey::Name, false, chosen);
    }
    selector_list_lines(s.files, s.file_lines);
    selector_select(s.files, selector_line_names(s.file_lines), s.file_part);
}

void selector_draw_lists(Selector& s)
{
    if (s.folders != nullptr) plugkit::host<&Xproc::widget_draw>(s.folders, 0);
    if (s.files != nullptr) plugkit::host<&Xproc::widget_draw>(s.files, 0);
}

// One refresh of both lists is one action of the user: one deadline, one
// listing of the folder, and the 中止 that stops it.
void selector_refill(Selector& s, const std::string& select_folder = "")
{
    {
        // The block ends the action before the lists are drawn, so that drawing is no part of the
        // server's time.
        const FtpAction action(true);
        selector_fill_folders(s, select_folder);
        selector_fill_files(s);
    }
    selector_draw_lists(s);
}

// The fallbacks keep sizes and positions above zero while the host reports no cell size. The sizes
// are also asked for before this panel is built, when the preview bitmap is made.
int selector_cw() { return plugkit::panel_cell_width() > 0 ? plugkit::panel_cell_width() : 8; }
int selector_rh() { return plugkit::panel_row_height() > 0 ? plugkit::panel_row_height() : 16; }

// The panel row where the preview's frame stands, below the file list.
int selector_preview_row(const Selector& s) { return s.file_rows + s.dir_rows + 4; }

// The preview bitmap copied into its frame on the panel.
void selector_show_preview(const Selector& s)
{
    const FloatBar* bar = plugkit::xv()->panel_bar;
    if (!s.preview || s.preview_bitmap == nullptr || bar == nullptr) return;
    // The panel's image is drawn into through its own device context when it has one, else through
    // the one belonging to the bitmap behind it.
    HostDC panel = bar->image_dc != nullptr ? bar->image_dc : offscreen_bitmap_dc(bar->image);
    HostDC picture = offscreen_bitmap_dc(s.preview_bitmap);
    if (panel == nullptr || picture == nullptr) return;
    const auto* head = reinterpret_cast<const OffscreenBitmapHead*>(s.preview_bitmap);
    // Source and target have the same size, so nothing is scaled. The picture starts 2 pixels
    // inside the frame and is 4 pixels smaller each way: with cells of 8 by 16 the frame is 96 by
    // 64 and the bitmap 92 by 60.
    plugkit::host<&Xproc::stretch_blit>(panel, 2, selector_preview_row(s) * selector_rh() + 2, head->width,
                                        head->height, picture, 0, 0, head->width, head->height,
                                        kSelectorSourceCopy);
}

// A drawing file drawn whole into the preview; any other file, or one
// that does not open, leaves it in the background colour.
void selector_draw_preview(const Selector& s, const std::string& path)
{
    if (!s.preview || s.preview_bitmap == nullptr) return;
    ZumenRecord* z = plugkit::drawing();
    const int back = static_cast<int>(z->back_color);
    // Cleared before anything is tried, so that each failure further down leaves an empty frame
    // and not the picture of the file chosen before.
    plugkit::host<&Xproc::offscreen_clear>(s.preview_bitmap, back);
    // Two kinds of file stop here: those for which file_info_bytes gives 0, and those on a server,
    // which are not fetched for a preview.
    if (file_info_bytes(path, 0) > 0 && selector_local(path)) {
        // The file is read into a drawing of its own, so the user's drawing is left as it is. Open
        // and close, and lock and unlock, have to stay paired on each way out, including the one
        // where locking fails and the handle alone is closed.
        ZumenHandle h = plugkit::host<&Xproc::ymor_open>();
        ZumenRecord* t = h != nullptr ? plugkit::host<&Xproc::ymor_lock>(h) : nullptr;
        if (t != nullptr) {
            plugkit::host<&Xproc::xtov_equ>(t, z);
            // The stroke fonts are the user's drawing's, lent for the drawing.
            t->font_store = z->font_store;
            t->control_text_read = plugkit::xv()->control_text_read;
            if (plugkit::host<&Xproc::xtov_read>(t, path.c_str(), 0) == 1) {
                const auto* head = reinterpret_cast<const OffscreenBitmapHead*>(s.preview_bitmap);
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                // The extents of the drawing are fitted to the bitmap's width and height, which is
                // what makes the whole drawing visible whatever its size.
                plugkit::host<&Xproc::xtov_gmxmn>(t, 0, &x1, &y1, &x2, &y2);
                plugkit::host<&Xproc::xtov_make_window_d>(t, 5, x1, y1, x2, y2, 0.0, 0.0, double(head->width),
                                                          double(head->height));
                plugkit::host<&Xproc::offscreen_clear>(s.preview_bitmap, back);
                plugkit::host<&Xproc::xtov_gdisp>(t, offscreen_bitmap_dc(s.preview_bitmap), 0, kSelectorPreviewRop,
                                                  plugkit::temp_draw_width());
            }
            // The lent font store is taken out before the record is closed, so that closing it
            // cannot reach fonts that the user's drawing still uses.
            t->font_store = nullptr;
            plugkit::host<&Xproc::ymor_unlock>(h);
        }
        if (h != nullptr) plugkit::host<&Xproc::ymor_close>(h);
    }
    selector_show_preview(s);
}

// The message of one listed file: its date, count, comment and whether it
// carries control texts (read from a local file's own bytes).
std::string selector_file_info(const std::string& path, const ListLine& line)
{
    DrawingFileInfo info;
    // A file on a server is not opened. Its message is made of the date and count already in the
    // list line, with a fixed text in place of the comment.
    if (!selector_local(path)) {
        info.comment = "\x83""C\x83\x93\x83^\x81[\x83l\x83""b\x83g\x81@FTP" /* インターネット　FTP */;
    } else if (file_info_bytes(path, 0) == 0) {
        info = read_drawing_file_info(path, nullptr, 0, 0);  // no drawing: nothing to tell
    } else {
        // A drawing too large to read that far tells its comment only.
        const bool huge = file_info_bytes(path, line.count) > kSelectorInfoBytes;
        const int64_t last = huge ? 0 : line.count;
        const size_t want = file_info_bytes(path, last);
        std::vector<uint8_t> bytes(want);
        const int got = plugkit::host<&Xproc::host_read_file_into>(reinterpret_cast<char*>(bytes.data()),
                                                                   path.c_str(), static_cast<int>(want));
        // A failed read is passed on as 0 bytes and a short one with its real length, so the
        // reader does not take the zeros at the end of the buffer for file content.
        info = read_drawing_file_info(path, bytes.data(), got > 0 ? static_cast<size_t>(got) : 0, last);
        // With no elements looked at, "absent" would be a claim about a part of the file that was
        // not read, so it becomes "unknown".
        if (huge && info.controls == ControlTexts::Absent) info.controls = ControlTexts::Unknown;
    }
    const ZumenRecord* z = plugkit::drawing();
    // When the listed file is the drawing now open, the comment held in memory replaces the one on
    // disk, so a comment changed but not yet saved is what the message shows.
    if (compare_without_case(path, z->file_path) == 0) info.comment = z->drawing_comment;
    return file_info_message(line.date, comma_number(line.count), info.comment, info.controls);
}

// Creates the widget, or takes over the old one, and then sets its geometry in pixels. Right and
// bottom are inclusive. The bar fields count from the widget's own corner: a list of 312 by 64
// with cells of 8 by 16 has its bar at 304 to 311, the up button at 0 to 15, the track at 16 to 47
// and the down button at 48 to 63. Returns null when the host creates nothing.
Widget* selector_make_list(Widget* old, int left, int top, int width, int height)
{
    const int rh = selector_rh(), cw = selector_cw();
    Widget* w = old;
    if (w == nullptr) w = plugkit::host<&Xproc::widget_create>(static_cast<Widget*>(nullptr), 0.0, 0.0, 1.0, 1.0, 7, -1, -1);
    if (w == nullptr) return nullptr;
    w->left = left;
    w->top = top;
    w->width = width;
    w->height = height;
    w->right = left + width - 1;
    w->bottom = top + height - 1;
    w->anchor_mode = 2;
    w->text_height = rh;
    w->scroll_left = width - cw;
    w->scroll_right = width - 1;
    w->up_top = 0;
    w->up_bottom = rh - 1;
    w->track_top = rh;
    w->track_bottom = height - rh - 1;
    w->down_top = height - rh;
    w->down_bottom = height - 1;
    return w;
}

void selector_destroy_lists(Selector& s)
{
    if (s.folders != nullptr) plugkit::host<&Xproc::widget_destroy>(s.folders);
    if (s.files != nullptr) plugkit::host<&Xproc::widget_destroy>(s.files);
    // The pointers are cleared so that selector_make_list creates new widgets and a second call
    // finds nothing to destroy.
    s.folders = s.files = nullptr;
}

// Lays out the panel anew from the current settings. With new_lists the list widgets are replaced
// and both folders' contents read again. Without it the widgets and the loaded lines are kept and
// merely fitted to the new layout, so changing a width or a number of rows costs no reading from a
// server.
void selector_build(Selector& s, bool new_lists)
{
    using namespace plugkit;
    CommandState& c = state();
    host<&Xproc::panel_reset>();
    s.message.clear();
    selector_remake_mask();
    // The lower limits come from the buttons at the left. Rows 3 to 5 hold three of them beside
    // the folder list, so it needs 3 rows; rows D + 4 to D + 10 hold seven beside the file list,
    // so it needs 7. Smaller values would let the controls run into each other or out of the
    // panel.
    if (s.dir_rows < 3) s.dir_rows = 3;
    if (s.file_rows < 7) s.file_rows = 7;
    const int L = s.wide ? 8 : 4, w = s.name_width, D = s.dir_rows;
    // A file line takes the name width and 24 more characters; the other 3 columns leave room for
    // the scroll bar. A name width of 12 in the wide panel gives 12 + 8 + 27 = 47 columns.
    s.columns = w + L + 27;
    // Three rows stand above the folder list and one row of headings between the lists, which
    // makes 4; the preview frame adds 4 more. With 7 file rows and 4 folder rows that is 15 rows,
    // or 19 with the preview, whose frame then starts at row 15.
    s.rows = s.file_rows + D + (s.preview ? 8 : 4);
    const int W = s.columns;
    host<&Xproc::panel_clear_controls>();
    host<&Xproc::panel_begin>(s.rows, s.columns, s.x, s.y);
    add_control(0, 0, 3, kStepper, 1, "Driv", 1, 1, 101, 102, &s.drive_page, nullptr, 100);
    // The two rows of drive buttons lie on the same cells and share `drive`; the first counts from
    // 0 and the second from 13. Their keys 101 and 102 are the values of drive_page, and the row
    // not in use is disabled after the panel has been drawn.
    host<&Xproc::panel_add_option_buttons>(
        0, 5, 30, &s.drive, 0, 101, "\x82`", "\x82""a", "\x82""b", "\x82""c", "\x82""d", "\x82""e", "\x82""f",
        "\x82g", "\x82h", "\x82i", "\x82j", "\x82k", "\x82l" /* Ａ..Ｍ */, static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    host<&Xproc::panel_add_option_buttons>(
        0, 5, 30, &s.drive, 13, 102, "\x82m", "\x82n", "\x82o", "\x82p", "\x82q", "\x82r", "\x82s", "\x82t",
        "\x82u", "\x82v", "\x82w", "\x82x", "\x82y" /* Ｎ..Ｚ */, static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr),
        static_cast<const char*>(nullptr), static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    add_control(0, 32, 35, kPushButton, 1, "<\x82l>" /* <Ｍ> */, 0, 0, 0, 0, nullptr, nullptr, 104);
    selector_text_field(1, 0, W - 5, &s.full, 0, false, 201);
    add_control(1, W - 4, W - 1, kPushButton, 1, "\x8EQ\x8F\xC6" /* 参照 */, 0, 0, 0, 0, nullptr, nullptr, 200);
    add_control(2, 0, 4, kPushButton, 98, "\xDB\xB8\xDE\xB2\xDD" /* ﾛｸﾞｲﾝ */, 0, 0, 0, 0, nullptr, nullptr, 0);
    selector_text_field(2, 5, 16, &c.login, 11, true, 251);
    add_control(2, 17, 20, kPushButton, 98, "Pswd", 0, 0, 0, 0, nullptr, nullptr, 0);
    // The field for typing a password and the mask that stands for the stored one share the same
    // cells but have separate strings and keys, so the password itself is not bound to a control.
    selector_text_field(2, 21, 30, &c.entry, 13, true, 252);
    selector_text_field(2, 21, 30, &c.mask, 0, false, 253);
    add_control(2, 32, 35, kPushButton, 1, "\x8DX\x90V" /* 更新 */, 0, 0, 0, 0, nullptr, nullptr, 255);
    // Stops the lists' reading from a server while it goes on (a click
    // between actions does nothing).
    add_control(2, 37, 40, kPushButton, 1, "\x92\x86\x8E\x7E" /* 中止 */, 0, 0, 0, 0, nullptr, nullptr, 256);
    add_control(3, 0, 3, kPushButton, 1, "\x8F\xE3\x82\xD6" /* 上へ */, 0, 0, 0, 0, nullptr, nullptr, 401);
    add_control(4, 0, 3, kPushButton, 1, "\x8D\xEC\x90\xAC" /* 作成 */, 0, 0, 0, 0, nullptr, nullptr, 402);
    // The limits of this and the other steppers are repeated in selector_load, which checks the
    // saved values against them. The field has already changed when the key arrives, and the loop
    // just has to rebuild.
    add_control(5, 0, 1, kStepper, 0, nullptr, 1, 1, 3, 32, &s.dir_rows, nullptr, 403);
    add_control(D + 3, L - 2, L - 1, kStepper, 0, "\x81\xCC" /* ⇔ */, 1, 1, 12, 64, &s.name_width, nullptr, 111);
    // The headings stand over the columns that format_list_line lays out: the name, a blank, 12
    // places for the count, a blank and the date. Their keys are 1010 plus the ListKey value,
    // which the loop turns back by subtraction.
    add_control(D + 3, L, L + w - 1, kPushButton, 1, "\x96\xBC\x91O" /* 名前 */, 0, 0, 0, 0, nullptr, nullptr, 1010);
    add_control(D + 3, L + w + 1, L + w + 12, kPushButton, 1, "\x83T\x83""C\x83Y" /* サイズ */, 0, 0, 0, 0, nullptr, nullptr, 1011);
    add_control(D + 3, L + w + 14, L + w + 24, kPushButton, 1, "\x93\xFA\x95t" /* 日付 */, 0, 0, 0, 0, nullptr, nullptr, 1012);
    // The type boxes share key 301, since a change of any of them calls for the same thing:
    // reading the file list again.
    add_control(D + 4, 0, 3, kCheckBox, 1, "GYP", 0, 0, 0, 1, &s.type_gyp, nullptr, 301);
    add_control(D + 5, 0, 3, kCheckBox, 1, "GYW", 0, 0, 0, 1, &s.type_gyw, nullptr, 301);
    add_control(D + 6, 0, 3, kCheckBox, 1, "\x91S\x82\xC4" /* 全て */, 0, 0, 0, 1, &s.type_all, nullptr, 301);
    add_control(D + 7, 0, 3, kCheckBox, 1, "\x94""C\x88\xD3" /* 任意 */, 0, 0, 0, 1, &s.type_any, nullptr, 301);
    selector_text_field(D + 8, 0, 3, &s.pattern, 0, true, 304);
    add_control(D + 9, 0, 1, kStepper, 0, nullptr, 1, 1, 7, 32, &s.file_rows, nullptr, 303);
    add_control(D + 9, 2, 3, kStepper, 0, s.wide ? "\x81\xA9" /* ← */ : "\x81\xA8" /* → */, 1, 1, 0, 1, &s.wide, nullptr, 110);
    add_control(D + 10, 0, 3, kCheckBox, 1, "VIEW", 0, 0, 0, 1, &s.preview, nullptr, 305);
    if (s.wide) {
        Xval* x = xv();
        add_control(D + 4, 4, 7, kCheckBox, 1, "GYZ", 0, 0, 0, 1, &s.type_gyz, nullptr, 301);
        add_control(D + 5, 4, 7, kCheckBox, 1, "DWG", 0, 0, 0, 1, &s.type_dwg, nullptr, 301);
        add_control(D + 6, 4, 7, kCheckBox, 1, "JWC", 0, 0, 0, 1, &s.type_jwc, nullptr, 301);
        add_control(D + 7, 4, 7, kCheckBox, 1, "DXF", 0, 0, 0, 1, &s.type_dxf, nullptr, 301);
        // This switch and the next belong to the host and not to the selector, so they are changed
        // there at once and are not saved with the selector's settings. Their key 0 has no branch
        // in the loop.
        add_control(D + 8, 4, 7, kCheckBox, 1, "\x8AgDXF" /* 拡DXF */, 0, 0, 0, 1, &x->dxf_extention_sw, nullptr, 0);
        add_control(D + 9, 4, 7, kCheckBox, 1, "\x82""f\x95\xCF" /* Ｇ変 */, 0, 0, 0, 1, &x->read_ext_change_sw, nullptr, 0);
    }
    const int cw = selector_cw(), rh = selector_rh();
    if (s.preview) {
        const int row = selector_preview_row(s);
        // A button serves as the frame of the preview; the loop has no branch for its key 888.
        add_control(row, 0, W - 2, kPushButton, -1, "", 0, 0, 0, 0, nullptr, nullptr, 888, 0, double(row * rh),
                    double(6 * rh), double(4 * rh));
    }
    // Destroying sets both pointers to null, which is what makes the two calls below create new
    // widgets; otherwise they move the present ones.
    if (new_lists) selector_destroy_lists(s);
    s.folders = selector_make_list(s.folders, L * cw, 3 * rh, (w + 27) * cw, D * rh);
    s.files = selector_make_list(s.files, L * cw, (D + 4) * rh, (w + 27) * cw, s.file_rows * rh);
    // The panel is painted before the lists and the preview, because these are drawn on top of it
    // and would be covered by a later full redraw.
    host<&Xproc::panel_redraw_all>();
    host<&Xproc::panel_disable_controls>(s.drive_page == 101 ? 102 : 101, 1);
    // The cells have to be those of the stop button added above, as the position is given here a
    // second time.
    stop_button_at(2, 37, 40);
    if (new_lists) {
        const FtpAction action(true);
        selector_fill_folders(s, "");
        selector_fill_files(s);
    } else {
        // The lines anew in the current name width.
        for (std::string& l : s.file_lines) {
            // A line is taken apart and put together again with the new name width. One that does
            // not parse stays as it is, so the number and order of the lines do not change.
            ListLine parsed;
            if (parse_list_line(l, parsed)) l = format_list_line(parsed.name, s.name_width, parsed.count, parsed.date);
        }
        selector_list_lines(s.files, s.file_lines);
        selector_select(s.files, selector_line_names(s.file_lines), s.file_part);
    }
    selector_draw_lists(s);
    selector_draw_preview(s, selector_full(s));
    plugkit::panel_refresh_all_rows();
    // What the lists' reading had to say stays; else the selector's name.
    if (s.message.empty()) s.message = "\x83t\x83@\x83""C\x83\x8B\x91I\x91\xF0" /* ファイル選択 */;
}

// Tells whether the mouse position is on the list. The last argument is 1 for this question; the
// click functions call the host again with 0 and then read from the widget what was chosen.
bool selector_over(Widget* w)
{
    return w != nullptr && plugkit::host<&Xproc::widget_handle_click>(w, plugkit::xv()->cursor_x,
                                                                      plugkit::xv()->cursor_y, 1) == 1;
}

// The text of the entry just clicked, or an empty string when the click chose none. The selection
// is checked against both ends, because it is -1 while nothing is selected.
std::string selector_chosen(Widget* w)
{
    if (w == nullptr || w->chosen != 1 || w->selection < 0 || w->selection >= w->entry_count) return {};
    return host_string_text(w->entries[w->selection]);
}

// Resolves a local folder path through the host and makes sure of the closing backslash that
// joining with file_part depends on. When the host returns null the given path is used unchanged.
std::string selector_normalised(const std::string& folder)
{
    char* n = plugkit::host<&Xproc::path_normalize>(static_cast<char*>(nullptr), folder.c_str());
    std::string out = n != nullptr ? std::string(n) : folder;
    free_host_string(n);
    if (!out.empty() && out.back() != '\\') out += '\\';
    return out;
}

// A click on the folder list.
void selector_folder_click(Selector& s)
{
    plugkit::host<&Xproc::widget_handle_click>(s.folders, plugkit::xv()->cursor_x, plugkit::xv()->cursor_y, 0);
    const std::string name = selector_chosen(s.folders);
    if (name.empty()) return;
    // The right button asks for deletion; any other click goes on to enter the folder.
    if (plugkit::input_result() == 2) {
        if (name == "..") {
            plugkit::host<&Xproc::prompt_wait_input>("[..]\x82\xCD\x8D\xED\x8F\x9C\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81""B" /* [..]は削除できません。 */);
            return;
        }
        char text[600];
        std::snprintf(text, sizeof text, "[%s]\n\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x81""B" /* [%s]\nを削除します。 */, name.c_str());
        if (plugkit::host<&Xproc::host_message_box>(text, "\x83z\x83\x8B\x83_\x81[\x82\xCC\x8D\xED\x8F\x9C" /* ホルダーの削除 */, 1) != 1) return;
        bool removed = false;
        PathParts p;
        if (split_drawing_path(s.folder_part, p) != PathClass::Ftp) {
            state().connected_host.clear();
            removed = plugkit::remove_local_folder(s.folder_part + name);
        } else {
            const FtpReach r = reach_ftp_folder(p);
            if (r == FtpReach::NoServer) plugkit::host<&Xproc::prompt_wait_input>(selector_no_server());
            // The server is already in the parent folder at this point, so the bare name is sent.
            // The local branch has to give the whole path.
            if (r == FtpReach::Ready) removed = FtpEasyRemoveDir(name.c_str()) == 1;
            leave_ftp();
        }
        if (!removed) plugkit::host<&Xproc::prompt_wait_input>("\xCE\xD9\xC0\xDE\xB0\x82\xCC\x8D\xED\x8F\x9C\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* ﾎﾙﾀﾞｰの削除に失敗しました。 */);
        // The folder list is read again after a failure too, so that it shows what is really
        // there. The file list is not concerned.
        selector_fill_folders(s, "");
        selector_draw_lists(s);
        return;
    }
    PathParts p;
    split_drawing_path(s.folder_part, p);
    // Taken before the path changes: after going up, this name is looked for in the parent's list,
    // so the folder just left stands selected there.
    const std::string left_name = last_folder_name(p.folder);
    if (p.drive.size() >= 2 && p.drive[1] == ':') {
        s.folder_part = selector_normalised(s.folder_part + name + "\\");
    } else if (name == "..") {
        // Up on a server: the folder part never rises above the host.
        std::string f = p.folder;
        // The closing backslash is removed first, so that the search finds the one before it:
        // "\PUB\DRAW\" becomes "\PUB\". The root "\" has length 1 and stays.
        if (f.size() > 1) {
            f.pop_back();
            const auto cut = f.rfind('\\');
            f = cut == std::string::npos ? "\\" : f.substr(0, cut + 1);
        }
        s.folder_part = p.drive + (f.empty() ? "\\" : f);
    } else {
        s.folder_part = p.drive + (p.folder.empty() ? "\\" : p.folder) + name + "\\";
    }
    set_host_string(s.full, plugkit::shown_path(selector_full(s)));
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                         &s.full);
    // file_part is kept when the folder changes. If the new folder holds a file of the same name,
    // it is selected in the list and shown in the preview.
    selector_refill(s, name == ".." ? left_name : "");
    selector_draw_preview(s, selector_full(s));
}

// A click on the file list.
void selector_file_click(Selector& s)
{
    plugkit::host<&Xproc::widget_handle_click>(s.files, plugkit::xv()->cursor_x, plugkit::xv()->cursor_y, 0);
    const std::string line = selector_chosen(s.files);
    if (line.empty()) return;
    ListLine parsed;
    // A line without a readable name, count and date is not taken as a choice, and the earlier
    // file name stays.
    if (!parse_list_line(line, parsed)) return;
    s.file_part = parsed.name;
    set_host_string(s.full, plugkit::shown_path(selector_full(s)));
    plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                         &s.full);
    const std::string path = selector_full(s);
    // Made before the question about deleting, because the message is needed as well when the user
    // declines; the click then counts as a plain choice of the file.
    const std::string info = selector_file_info(path, parsed);
    if (plugkit::input_result() != 2) {
        s.message = info;
        selector_draw_preview(s, path);
        return;
    }
    char text[1200];
    std::snprintf(text, sizeof text, "[%s]\n\x82\xF0\x8D\xED\x8F\x9C" /* [%s]\nを削除 */, plugkit::shown_path(path).c_str());
    if (plugkit::host<&Xproc::host_message_box>(text, "\x83t\x83@\x83""C\x83\x8B\x82\xCC\x8D\xED\x8F\x9C" /* ファイルの削除 */, 1) != 1) {
        s.message = info;
        selector_draw_preview(s, path);
        return;
    }
    bool deleted = false;
    PathParts p;
    if (split_drawing_path(path, p) != PathClass::Ftp) {
        state().connected_host.clear();
        // The local call gets the whole path, while the server gets the bare name after its folder
        // has been reached. If it cannot be reached, `deleted` stays false and the failure text
        // below appears.
        deleted = plugkit::host<&Xproc::host_delete_file>(path.c_str()) == 1;
    } else if (reach_ftp_folder(p) == FtpReach::Ready) {
        show_message_line("\x83t\x83@\x83""C\x83\x8B\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* ファイルを削除しています。 */);
        deleted = FtpEasyDelete(s.file_part.c_str()) == 1;
        leave_ftp();
    }
    if (!deleted) plugkit::host<&Xproc::prompt_wait_input>("\x83t\x83@\x83""C\x83\x8B\x8D\xED\x8F\x9C\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* ファイル削除に失敗しました。 */);
    // The name is dropped whether or not the file could be deleted, and the list and preview are
    // then renewed without a chosen file.
    s.file_part.clear();
    set_host_string(s.full, plugkit::shown_path(selector_full(s)));
    selector_fill_files(s);
    selector_draw_lists(s);
    selector_draw_preview(s, selector_full(s));
}

void selector_new_folder(Selector& s)
{
    Xval* x = plugkit::xv();
    plugkit::copy_whole_characters(x->prompt_text2, sizeof x->prompt_text2, "\xCE\xD9\xC0\xDE\xB0\x90V\x8BK\x8D\xEC\x90\xAC->" /* ﾎﾙﾀﾞｰ新規作成-> */);
    plugkit::set_prompt("\x90V\x82\xB5\x82\xA2\xCC\xAB\xD9\xC0\xDE" /* 新しいﾌｫﾙﾀﾞ */);
    x->message_input_kind = 0;
    plugkit::host<&Xproc::input_value_in_message_line>(-1, -1, -1, -1);
    // The answer is copied out before the prompt text is emptied on the next line.
    const std::string name = plugkit::prompt_text();
    plugkit::set_prompt("");
    if (plugkit::input_result() == 2 || name.empty()) return;
    // The name has to be a single folder name, since it is appended to the folder path or sent to
    // the server as it stands. A separator or ".." would put the new folder somewhere other than
    // in the folder shown. The check is the same for local folders and servers.
    if (!ftp_text_is_safe(name) || name.find('\\') != std::string::npos || name.find('/') != std::string::npos ||
        name == "." || name == "..") {
        plugkit::host<&Xproc::prompt_wait_input>("\xCE\xD9\xC0\xDE\xB0\x82\xCC\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* ﾎﾙﾀﾞｰの作成に失敗しました。 */);
        return;
    }
    PathParts p;
    bool made = false;
    if (split_drawing_path(s.folder_part, p) != PathClass::Ftp) {
        state().connected_host.clear();
        made = plugkit::make_local_folder(s.folder_part + name);
        // The selector moves into the new folder, but just when it was really made; after a
        // failure the path stays and the lists are read again below all the same.
        if (made) s.folder_part += name + "\\";
    } else if (reach_ftp_folder(p) == FtpReach::Ready) {
        show_message_line("\x83""f\x83""B\x83\x8C\x83N\x83g\x83\x8A\x82\xF0\x8D\xEC\x90\xAC\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81""B" /* ディレクトリを作成しています。 */);
        made = FtpEasyCreateDir(name.c_str()) == 1;
        leave_ftp();
        if (made) s.folder_part = p.drive + (p.folder.empty() ? "\\" : p.folder) + name + "\\";
    }
    if (!made) plugkit::host<&Xproc::prompt_wait_input>("\xCE\xD9\xC0\xDE\xB0\x82\xCC\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* ﾎﾙﾀﾞｰの作成に失敗しました。 */);
    set_host_string(s.full, plugkit::shown_path(selector_full(s)));
    selector_refill(s);
}

void selector_edit_path(Selector& s)
{
    Xval* x = plugkit::xv();
    // A right click on the path drops the file name and keeps the folder, so the folder list needs
    // no reading.
    if (plugkit::input_result() == 2) {
        s.file_part.clear();
        set_host_string(s.full, plugkit::shown_path(selector_full(s)));
        selector_fill_files(s);
        selector_draw_lists(s);
        return;
    }
    // The shown form is offered for editing, and the answer is compared with this same form. An
    // unchanged text is therefore not converted back and does not cause another reading of the
    // folder.
    const std::string before = host_string_text(s.full);
    plugkit::set_prompt(before.c_str());
    x->message_input_kind = 0;
    const int cw = selector_cw(), rh = selector_rh();
    // The input is laid over the path field in the panel's second row. It is 4 columns narrower
    // than the panel, which leaves the browse button beside it uncovered.
    plugkit::host<&Xproc::input_value_in_message_line>(x->panel_rect[0], x->panel_rect[1] + rh,
                                                       (s.columns - 4) * cw, rh);
    const std::string typed = plugkit::prompt_text();
    plugkit::set_prompt("");
    if (typed.empty() || typed == before) return;
    selector_set_full(s, plugkit::stored_path(typed));
    selector_refill(s);
}

void selector_dialog(Selector& s)
{
    Xval* x = plugkit::xv();
    const PathParts f = standard_split(s.file_part);
    // The host's sel_ fields carry the proposal into the dialog and its result back out. Without a
    // current name, the placeholder name and .GYW are proposed together.
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, f.name.empty() ? "xxxxx" : f.name.c_str());
    plugkit::copy_whole_characters(x->sel_ext, sizeof x->sel_ext, f.name.empty() ? ".GYW" : f.ext.c_str());
    if (!choose_folder_dialog(s.folder_part, x->sel_ext)) return;
    selector_set_full(s, std::string(x->sel_folder) + x->sel_file + x->sel_ext);
    selector_refill(s);
}

// Reads the saved settings into the selector. A size outside its limits is replaced by the default
// and not by the nearest limit: a name width of 70 becomes 12. The path is just placed in `full`
// here; ftp_file_selector splits it into the two parts afterwards.
void selector_load(Selector& s)
{
    const char* sec = kSelectorSection;
    s.name_width = read_setting_int("m_name_width", sec, 12);
    if (s.name_width < 12 || s.name_width > 64) s.name_width = 12;
    s.dir_rows = read_setting_int("dir_jsize", sec, 4);
    if (s.dir_rows < 3 || s.dir_rows > 32) s.dir_rows = 4;
    s.file_rows = read_setting_int("fil_jsize", sec, 7);
    if (s.file_rows < 7 || s.file_rows > 32) s.file_rows = 7;
    s.wide = read_setting_int("left_size_sw", sec, 1) == 0 ? 0 : 1;
    s.type_gyz = read_setting_int("file_type_gyz", sec, 0) != 0;
    s.type_dwg = read_setting_int("file_type_dwg", sec, 0) != 0;
    s.type_jwc = read_setting_int("file_type_jwc", sec, 0) != 0;
    s.type_dxf = read_setting_int("file_type_dxf", sec, 0) != 0;
    s.drive_page = read_setting_int("drv_page", sec, 101) == 102 ? 102 : 101;
    // Not checked here, because the loop works the drive out again from the path before the first
    // input.
    s.drive = read_setting_int("drv_num", sec, 0);
    // Four switches in one number, bit 0 for GYP, then GYW, all and free pattern: 5 turns on GYP
    // and all. selector_save uses the same weights.
    const int types = read_setting_int("file_type_sw", sec, 0);
    s.type_gyp = types & 1;
    s.type_gyw = (types >> 1) & 1;
    s.type_all = (types >> 2) & 1;
    s.type_any = (types >> 3) & 1;
    s.preview = read_setting_int("preview_sw", sec, 0) != 0;
    set_host_string(s.pattern, read_setting_text("file_type_any", sec, "*.*"));
    set_host_string(s.full, read_setting_text("full_name", sec, "A:\\"));
}

void selector_save(Selector& s)
{
    const char* sec = kSelectorSection;
    write_setting_int("m_name_width", s.name_width, sec);
    write_setting_int("dir_jsize", s.dir_rows, sec);
    write_setting_int("fil_jsize", s.file_rows, sec);
    write_setting_int("left_size_sw", s.wide, sec);
    write_setting_int("file_type_gyz", s.type_gyz, sec);
    write_setting_int("file_type_dwg", s.type_dwg, sec);
    write_setting_int("file_type_jwc", s.type_jwc, sec);
    write_setting_int("file_type_dxf", s.type_dxf, sec);
    write_setting_int("drv_page", s.drive_page, sec);
    write_setting_int("drv_num", s.drive, sec);
    write_setting_int("preview_sw", s.preview, sec);
    write_setting_int("file_type_sw", s.type_gyp + 2 * s.type_gyw + 4 * s.type_all + 8 * s.type_any, sec);
    write_setting_text("file_type_any", host_string_text(s.pattern), sec);
    // The stored path is joined from the parts, and the shown form in `full` is not written.
    write_setting_text("full_name", selector_full(s), sec);
}

}  // namespace

// Runs the selector from start to end. The given path parts replace those of the saved path where
// they are not empty. True means that the path was taken, and just then do the host's sel_ fields
// receive it; the settings and selector_path are kept after a cancel as well.
bool ftp_file_selector(int x, int y, const std::string& drive, const std::string& folder, const std::string& name,
                       const std::string& ext)
{
    auto* s = new Selector;
    s->x = x;
    s->y = y;
    selector_load(*s);
    // Made even while the preview is off, since its box can be switched on later and the panel is
    // then rebuilt without creating a bitmap.
    s->preview_bitmap = plugkit::host<&Xproc::offscreen_create>(static_cast<OffscreenBitmap*>(nullptr),
                                                                12 * selector_cw() - 4, 4 * selector_rh() - 4,
                                                                static_cast<int>(plugkit::drawing()->back_color), 0);
    PathParts p;
    split_drawing_path(host_string_text(s->full), p);
    if (!drive.empty()) p.drive = drive;
    if (!folder.empty()) p.folder = folder;
    if (!name.empty()) p.name = name;
    if (!ext.empty()) p.ext = ext;
    selector_set_full(*s, joined(p));
    // Done before the panel is built, so that a local path does not show a login left over from a
    // server.
    selector_forget_login_when_local(*s);
    selector_build(*s, true);
    bool accepted = false;
    for (;;) {
        const std::string full = selector_full(*s);
        // The drive button follows the path before each wait: "C:\" gives 2, and a server path
        // gives -1, which marks no button. A character other than a letter before the colon falls
        // outside 0 to 25 and becomes -1 as well.
        s->drive = full.size() >= 2 && full[1] == ':' ? (std::toupper(static_cast<unsigned char>(full[0])) - 'A') : -1;
        if (s->drive < -1 || s->drive > 25) s->drive = -1;
        plugkit::refresh_bound(&s->drive);
        selector_forget_login_when_local(*s);
        // The input ends with false on a click outside the panel, and the button used then decides
        // between taking and cancelling.
        if (!plugkit::panel_input(s->message.c_str())) {
            accepted = plugkit::input_result() == 1;
            break;
        }
        // A message lasts for one wait. It is cleared before the branches run, so that each of
        // them can leave a new one for the next turn.
        s->message.clear();
        const int key = plugkit::panel_key();
        // The lists are widgets of their own and not panel controls, so the mouse position is
        // tested against them before the key is looked at.
        if (selector_over(s->folders)) {
            selector_folder_click(*s);
        } else if (selector_over(s->files)) {
            selector_file_click(*s);
        } else if (key == 100) {
            plugkit::host<&Xproc::panel_disable_controls>(101, 1);
            plugkit::host<&Xproc::panel_disable_controls>(102, 1);
            plugkit::host<&Xproc::panel_enable_controls>(s->drive_page, 1);
        } else if (key == 101 || key == 102) {
            // With no drive chosen the click has no effect. Otherwise the path goes to the root of
            // the drive, 2 giving "C:\", and the file name is kept.
            if (s->drive >= 0 && s->drive <= 25) {
                s->folder_part = std::string(1, static_cast<char>('A' + s->drive)) + ":\\";
                set_host_string(s->full, plugkit::shown_path(selector_full(*s)));
                selector_refill(*s);
            }
        } else if (key == 104) {
            // The server memories put up a panel of their own, so the lists and the present panel
            // are taken down first and everything is built again afterwards. A remembered path
            // without both a name and an extension changes the folder and leaves the file name.
            selector_destroy_lists(*s);
            plugkit::host<&Xproc::panel_reset>();
            const std::string chosen = ftp_server_memories(selector_full(*s), x, y);
            PathParts m;
            split_drawing_path(chosen, m);
            s->folder_part = m.drive + m.folder;
            if (!m.name.empty() && !m.ext.empty()) s->file_part = m.name + m.ext;
            set_host_string(s->full, plugkit::shown_path(selector_full(*s)));
            selector_build(*s, true);
        } else if (key == 110 || key == 111 || key == 303 || key == 305 || key == 403) {
            selector_build(*s, false);
        } else if (key == 200) {
            selector_dialog(*s);
        } else if (key == 201) {
            selector_edit_path(*s);
        } else if (key == 251) {
            // A password belongs to a login, so emptying the login also forgets the password and
            // its mask.
            if (state().login == nullptr || state().login[0] == 0) {
                plugkit::wipe_secret(state().password);
                set_host_string(state().mask, "");
            }
            plugkit::host<&Xproc::panel_set_controls_enabled>(1, 253, 1);
        } else if (key == 252 || key == 253) {
            selector_take_entry();
            plugkit::host<&Xproc::panel_set_controls_enabled>(1, 253, 1);
        } else if (key == 255) {
            // A password still standing in the entry field is taken first, so that the reading
            // below works with it.
            selector_take_entry();
            plugkit::host<&Xproc::panel_set_controls_enabled>(1, 253, 1);
            // This text equals no host name, so the earlier host is no longer remembered when the
            // refill starts.
            state().connected_host = "*.*";
            selector_set_full(*s, selector_full(*s));
            selector_refill(*s);
        } else if (key == 301) {
            selector_fill_files(*s);
            selector_draw_lists(*s);
        } else if (key == 304) {
            // A pattern that was really entered switches its own box on, so that it takes effect
            // without a second click.
            if (plugkit::input_result() == 1) {
                s->type_any = 1;
                plugkit::refresh_bound(&s->type_any);
                selector_fill_files(*s);
                selector_draw_lists(*s);
            }
        } else if (key == 401) {
            // Goes up one folder in the same way as a click on ".." in the list, and selects the
            // folder just left. The two pieces of code have to be kept in step.
            PathParts cur;
            split_drawing_path(s->folder_part, cur);
            const std::string left_name = last_folder_name(cur.folder);
            if (cur.drive.size() >= 2 && cur.drive[1] == ':') {
                s->folder_part = selector_normalised(s->folder_part + "..\\");
            } else {
                std::string f = cur.folder;
                if (f.size() > 1) {
                    f.pop_back();
                    const auto cut = f.rfind('\\');
                    f = cut == std::string::npos ? "\\" : f.substr(0, cut + 1);
                }
                s->folder_part = cur.drive + (f.empty() ? "\\" : f);
            }
            set_host_string(s->full, plugkit::shown_path(selector_full(*s)));
            selector_refill(*s, left_name);
        } else if (key == 402) {
            selector_new_folder(*s);
        } else if (key >= 1010 && key <= 1012) {
            // Gives 0, 1 or 2, which is both the ListKey and the index of the direction kept for
            // that heading. Reading the folder again puts the list back in ascending name order,
            // whatever the directions say.
            const int k = key - 1010;
            s->sort_dir[k] = s->sort_dir[k] == 0 ? 1 : 0;
            // The sort is handed the selected index and changes it as the line moves, so the same
            // file is still marked afterwards. It is put into the widget after the lines have been
            // written anew.
            int chosen = s->files != nullptr ? s->files->selection : -1;
            sort_list_lines(s->file_lines, static_cast<ListKey>(k), s->sort_dir[k] == 1, chosen);
            selector_list_lines(s->files, s->file_lines);
            if (s->files != nullptr) s->files->selection = chosen;
            selector_draw_lists(*s);
        }
        plugkit::host<&Xproc::panel_refresh_bound_controls>(static_cast<int*>(nullptr), static_cast<double*>(nullptr),
                                                             &s->full);
        for (int r = 0; r < s->rows; ++r) plugkit::host<&Xproc::panel_refresh_row>(r);
    }
    selector_destroy_lists(*s);
    // The panel lets go of its controls before the fields and strings they point to are released
    // further down.
    plugkit::host<&Xproc::panel_reset>();
    // Saving has to come before the strings are released, because the free pattern is read from
    // one of them.
    selector_save(*s);
    state().selector_path = selector_full(*s);
    if (accepted) {
        Xval* xv = plugkit::xv();
        // The host keeps name and extension in separate fields, so the file part is split once
        // more.
        const PathParts f = standard_split(s->file_part);
        plugkit::copy_whole_characters(xv->sel_folder, sizeof xv->sel_folder, s->folder_part.c_str());
        plugkit::copy_whole_characters(xv->sel_file, sizeof xv->sel_file, f.name.c_str());
        plugkit::copy_whole_characters(xv->sel_ext, sizeof xv->sel_ext, f.ext.c_str());
    }
    free_host_string(s->pattern);
    free_host_string(s->full);
    s->preview_bitmap = plugkit::host<&Xproc::offscreen_free>(s->preview_bitmap);
    delete s;
    return accepted;
}

}  // namespace netpick
