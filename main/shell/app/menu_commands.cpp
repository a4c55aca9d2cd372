/*
 * Turns the id of a menu item, accelerator or tool-bar button into work for the host. The item
 * tables serve twice: they build the menu entries given to the window, and they are searched by id
 * when an item is run or updated. menu_command queues an item's command string, feeds bar buttons
 * to the type-ahead buffer and carries out the remaining ids by direct calls. The later part deals
 * with the drawing's name: view_set_window_title writes the path into the current drawing, builds
 * the title and remembers both path and mark in g_shown, which view_title_follow_drawing compares
 * afterwards. Functions installed through the setters may be null and are tested before use.
 */
#include "main/shell/app/menu_commands.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "main/drawlib/store/file_identity.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/base/basic_utils.h"
#include "main/host/runner/command_runner.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_state.h"
#include "main/host/state/host_texts.h"
#include "main/host/input/type_ahead.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/app/application_object.h"
#include "main/shell/bars/icon_pages.h"
#include "main/shell/surface/message_line.h"
#include "main/shell/app/shell_window.h"
#include "main/shell/app/update_command.h"
#include "platform/text/cp932.h"
#include "platform/system/message_box.h"
#include "platform/process/open_url.h"
#include "platform/files/file_system.h"
#include "platform/files/user_folders.h"
#include "platform/files/win_paths.h"
#include "platform/widgets/window_system.h"

namespace {

void (*g_queue)(const char*) = nullptr;
ToolBarControl g_bars;

void queue(const char* command)
{
    if (g_queue != nullptr)
        g_queue(command);
    else
        host_queue_command(command);
}

// Without a host state this answers false, so items that depend on it are grey before start-up and
// after shut-down.
bool idle()
{
    const Xval* x = host_xval();
    return x != nullptr && x->command_depth == 0;
}

// Whether host command n may be started. A missing table or a number outside it means no
// restriction, so the answer is true; inside the table only the value 1 enables, and without a
// host state nothing is enabled.
bool command_enabled(int n)
{
    const Xval* x = host_xval();
    if (x == nullptr) return false;
    if (x->command_enable == nullptr || n < 0 || n >= x->command_enable_count) return true;
    return x->command_enable[n] == 1;
}

// TOGGLE makes the menu entry checkable, with its tick supplied by menu_update; LIST marks the
// place of the recent-file list. PLAIN entries have neither flag.
enum ItemKind { PLAIN, TOGGLE, LIST };

// One menu line. Id 0 with an empty label is a separator. A null command means that menu_command
// must handle the id itself, so a new item needs either a string here or a case there.
struct Item {
    int id;
    const char* label;
    const char* command;  // queued string, or null
    ItemKind kind = PLAIN;
};

const Item kFile[] = {
    {CMD_NEW, "新規作成(&N)\tCtrl+N", nullptr},
    {CMD_OPEN, "開く(&O)...\tCtrl+O", nullptr},
    {CMD_SAVE, "上書き保存(&S)\tCtrl+S", "J258_"},
    {CMD_SAVE_AS, "名前を付けて保存(&A)...", nullptr},
    {0, "", nullptr},
    {CMD_SETTINGS, "環境設定\t[J96]", "J96_"},
    {0, "", nullptr},
    {CMD_PRINT, "印刷(&P)...\tCtrl+P", nullptr},
    {CMD_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)", nullptr},
    {CMD_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)...", nullptr},
    {0, "", nullptr},
    {CMD_RECENT_FIRST, "最新のﾌｧｲﾙ", nullptr, LIST},
    {0, "", nullptr},
    {CMD_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", nullptr},
};
const Item kEdit[] = {
    {CMD_UNDO, "元に戻す(&U)\tCtrl+Z", "J203_"},
    {CMD_REDO, "やり直し(&A)\tCtrl+A", "J204_"},
    {0, "", nullptr},
    {CMD_CUT, "切り取り(&T)\tCtrl+X", nullptr},
    {CMD_COPY, "ｺﾋﾟｰ(&C)\tCtrl+C", "J201_"},
    {CMD_PASTE, "貼り付け(&P)\tCtrl+V", "J202_"},
};
// For the entries with a J number that menu_update checks through command_enabled, the number
// there must match the string here: "J274_" goes with command_enabled(274).
const Item kView[] = {
    {CMD_POPUP, "ﾎﾟｯﾌﾟｱｯﾌﾟﾒﾆｭ-[J274]", "J274_", TOGGLE},
    {CMD_INFO_SHEET, "情報ｼｰﾄ        [J17]", "J17_", TOGGLE},
    {CMD_SNAP_ICON, "ｽﾅｯﾌﾟICON     [J28]", "J28_", TOGGLE},
    {0, "", nullptr},
    {CMD_GBAR1, "Ｇバー（ツールバー１）表示", nullptr, TOGGLE},
    {CMD_GBAR2, "Ｇバー２（Pop 31）表示", nullptr, TOGGLE},
    {CMD_GBAR3, "Ｇバー３（Pop 32）表示", nullptr, TOGGLE},
    {CMD_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)", nullptr, TOGGLE},
    {CMD_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", nullptr, TOGGLE},
    {0, "", nullptr},
    {CMD_POPUP_FIXED, "ﾎﾟｯﾌﾟｱｯﾌﾟ固定[J275]", "J275_", TOGGLE},
    {CMD_POPUP_EXTEND, "拡張ﾎﾟｯﾌﾟｱｯﾌﾟ[J264]", "J264_", TOGGLE},
    {0, "", nullptr},
    {CMD_OPEN_FOLDER, "このデータのフォルダーを開く[J289]", "J289_"},
    {CMD_DOUBLE_BUFFER, "描画 VISTA Windows7 対応", "J290_", TOGGLE},
};
const Item kHelp[] = {
    {CMD_VERSION_INFO, "バージョンとユーザ情報", "J199_"},
    {CMD_MANUAL, "マニュアル", nullptr},
    {0, "", nullptr},
    {CMD_UPDATE, "最新版へアップデート", nullptr},
    {CMD_HOME_PAGE, "ホームページ", nullptr},
    {CMD_ABOUT, "会社案内 (&A)", nullptr},
};

// Takes the table as an array reference so that its length N is deduced; a pointer would lose it.
// The order of the table is the order in the menu.
template <size_t N>
platform::MenuEntry menu_of(const char* label, const Item (&items)[N])
{
    platform::MenuEntry m;
    m.label = label;
    for (const Item& i : items) {
        platform::MenuEntry e;
        e.id = i.id;
        e.label = i.label;
        e.checkable = i.kind == TOGGLE;
        e.list = i.kind == LIST;
        m.items.push_back(e);
    }
    return m;
}

// Finds the table entry of an id, or null when no menu holds it. The result points into a constant
// table and stays valid for the whole run.
const Item* find_item(int id)
{
    for (const auto* table : {static_cast<const Item*>(kFile), static_cast<const Item*>(kEdit),
                              static_cast<const Item*>(kView), static_cast<const Item*>(kHelp)}) {
        // The tables are walked as plain pointers, which carry no length, so the length is picked
        // again by comparing addresses. The last branch stands for kHelp: a further table needs
        // its own branch here as well as a place in the list above and in main_menu.
        const size_t n = table == kFile   ? std::size(kFile)
                         : table == kEdit ? std::size(kEdit)
                         : table == kView ? std::size(kView)
                                          : std::size(kHelp);
        // Separators share id 0, so that id is refused instead of matching the first separator.
        for (size_t i = 0; i < n; ++i)
            if (table[i].id == id && id != 0) return &table[i];
    }
    return nullptr;
}

// The position in the table is the button number, and the ids do not run in step with it: 32803 is
// button 0, 32775 is button 1. Reordering entries changes what the buttons do.
const int kGbar1[20] = {32803, 32775, 32776, 32777, 32778, 32779, 32780, 32781, 32782, 32783,
                        32784, 32785, 32786, 32787, 32788, 32789, 32800, 32799, 32801, 32802};
// Id 32848 sits at position 14, between 32822 and 32823, so button numbers cannot be had by
// subtracting the first id.
const int kGbar2[20] = {32809, 32810, 32811, 32812, 32813, 32814, 32815, 32816, 32817, 32818,
                        32819, 32820, 32821, 32822, 32848, 32823, 32824, 32825, 32826, 32827};

int index_in(const int (&table)[20], int id)
{
    for (int i = 0; i < 20; ++i)
        if (table[i] == id) return i;
    return -1;
}

// The ids of this bar are consecutive: 32828 gives 0 and 32847 gives 19. The upper bound matters
// because the next id, 32848, belongs to kGbar2.
int gbar3_index(int id) { return id >= 32828 && id <= 32847 ? id - 32828 : -1; }

bool bar_visible(int bar) { return g_bars.visible != nullptr && g_bars.visible(bar); }

// A bar whose state cannot be read counts as hidden, so toggling it asks for it to be shown.
void toggle_bar(int bar)
{
    if (g_bars.set_visible != nullptr) g_bars.set_visible(bar, !bar_visible(bar));
}

const char* text_of(const char* s) { return s != nullptr ? s : ""; }

// The shortest decimal text of a number without a sign blank.
std::string scale_text(double value)
{
    char buffer[64];
    host_format_number_into(value, 1, buffer);
    return buffer;
}

void show_message(const char* utf8, const char* caption_utf8)
{
    platform::message_box(host_text(utf8), host_text(caption_utf8), platform::MB_OK_ONLY);
}

}  // namespace

std::vector<platform::MenuEntry> main_menu()
{
    return {menu_of("ファイル(&F)", kFile), menu_of("編集(&E)", kEdit), menu_of("表示(&V)", kView),
            menu_of("ヘルプ(&H)", kHelp)};
}

std::vector<platform::Accelerator> main_accelerators()
{
    return {{"Ctrl+C", CMD_COPY},      {"Ctrl+Insert", CMD_COPY},     {"Ctrl+N", CMD_NEW},
            {"Ctrl+O", CMD_OPEN},      {"Ctrl+P", CMD_PRINT},         {"Ctrl+S", CMD_SAVE},
            {"Ctrl+V", CMD_PASTE},     {"Shift+Insert", CMD_PASTE},   {"Ctrl+X", CMD_CUT},
            {"Shift+Del", CMD_CUT},    {"Ctrl+Z", CMD_UNDO},          {"Alt+Backspace", CMD_UNDO}};
}

std::vector<int> tool_bar_buttons(int bar)
{
    switch (bar) {
    // The same buttons in the same order as the standard bar in main_tool_bars, without its
    // separator; a change to one list belongs in the other too.
    case 0: return {CMD_NEW, CMD_OPEN, CMD_SAVE, CMD_CUT, CMD_COPY, CMD_PASTE, CMD_PRINT, CMD_ABOUT};
    case 1: return std::vector<int>(std::begin(kGbar1), std::end(kGbar1));
    case 2: return std::vector<int>(std::begin(kGbar2), std::end(kGbar2));
    case 3: {
        std::vector<int> ids;
        for (int i = 0; i < 20; ++i) ids.push_back(32828 + i);
        return ids;
    }
    default: return {};
    }
}

std::vector<platform::ToolBarEntry> main_tool_bars()
{
    std::vector<platform::ToolBarEntry> bars(TOOL_BAR_COUNT);
    bars[0].name = "標準";
    // Commands and tips are parallel lists. The 0 at position 4 is a separator and has an empty
    // tip at the same position, which keeps the later tips on their own buttons.
    bars[0].commands = {CMD_NEW, CMD_OPEN, CMD_SAVE, CMD_CUT, 0, CMD_COPY, CMD_PASTE, CMD_PRINT, CMD_ABOUT};
    bars[0].tips = {"新規作成", "開く", "上書き保存", "切り取り", "", "コピー", "貼り付け", "印刷", "会社案内"};
    // One name for each bar after the standard one, read as names[b - 1]; raising TOOL_BAR_COUNT
    // requires another name here, or the loop reads past the array.
    const char* names[3] = {"Ｇバー１", "Ｇバー２", "Ｇバー３"};
    for (int b = 1; b < TOOL_BAR_COUNT; ++b) {
        bars[b].name = names[b - 1];
        bars[b].commands = tool_bar_buttons(b);
        // The tips of the G bars are the button numbers from "00" to "19", one for each of the 20
        // ids.
        for (int i = 0; i < 20; ++i) {
            char tip[16];
            std::snprintf(tip, sizeof tip, "%02d", i);
            bars[b].tips.push_back(tip);
        }
    }
    return bars;
}

// An empty result covers both an unknown id and an item without a string; menu_command takes it as
// the sign to handle the id itself.
std::string menu_command_string(int id)
{
    const Item* item = find_item(id);
    return item != nullptr && item->command != nullptr ? item->command : std::string();
}

void menu_set_command_queue(void (*q)(const char*)) { g_queue = q; }
void menu_queue_command(const char* command)
{
    if (command != nullptr) queue(command);
}
void menu_set_tool_bar_control(const ToolBarControl& control) { g_bars = control; }

namespace {
// Every hook is null until printing installs its own; until then the print items only show a
// message.
PrintMenuHooks g_print_hooks;
}  // namespace

void menu_set_print_hooks(const PrintMenuHooks& hooks) { g_print_hooks = hooks; }

void icon_bar_button(int page, int n)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    // Buttons of all pages lie in one array, page after page, so the page number is turned into an
    // offset before the button number is added.
    const int index = page * ICON_PAGE_BUTTONS + n;
    if (index < 0 || index >= icon_buttons_in_use()) return;
    const IconButton* b = x->icon_buttons[index];
    if (b == nullptr || b->name == nullptr || b->keys[0] == nullptr || b->keys[0][0] == '\0') return;
    // Both request fields are written even when the button names no DLL. The empty text then
    // clears what an earlier button left, which would otherwise go along with these keys.
    xval_set_text(x->request_dll_folder, text_of(b->dll_folder));
    xval_set_text(x->request_dll_file, text_of(b->dll_file));
    std::string keys = std::string(b->keys[0]) + "\r";
    for (char& c : keys)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The keys go straight into the type-ahead buffer, not through the queue function that menu
    // items use. A key text "LINE" arrives as "line" and a carriage return.
    host_append_typeahead(keys.c_str(), 1);
}

// Unlike icon_bar_button, this passes the text on as stored: no carriage return is added and
// capitals stay. A number outside the key table or an entry without text does nothing.
void gbar1_button(int n)
{
    Xval* x = host_xval();
    if (x == nullptr || x->group_keys == nullptr || n < 0 || n >= x->group_key_count) return;
    if (x->group_keys[n] != nullptr) host_append_typeahead(x->group_keys[n], 1);
}

// The order decides the route: an item with a command string is queued first, then the three bars'
// button ids are tried, and only what is left reaches the switch.
void menu_command(int id)
{
    Xval* x = host_xval();
    const std::string command = menu_command_string(id);
    if (!command.empty()) {
        queue(command.c_str());
        return;
    }
    const int g1 = index_in(kGbar1, id), g2 = index_in(kGbar2, id), g3 = gbar3_index(id);
    if (g1 >= 0) return gbar1_button(g1);
    // The page is read at the moment of the click, so the same button can send other keys after
    // the bar has changed to another page. The constants serve only when there is no host state,
    // and icon_bar_button then does nothing anyway.
    if (g2 >= 0) return icon_bar_button(x != nullptr ? x->bar1_page : GBAR2_PAGE, g2);
    if (g3 >= 0) return icon_bar_button(x != nullptr ? x->bar2_page : GBAR3_PAGE, g3);
    switch (id) {
    case CMD_NEW: app_new_document(); break;
    case CMD_OPEN: app_file_open(); break;
    case CMD_SAVE_AS: menu_save_as(); break;
    case CMD_EXIT:
        if (shell_window().post_close) shell_window().post_close();
        break;
    case CMD_GBAR1: toggle_bar(1); break;
    case CMD_GBAR2: toggle_bar(2); break;
    case CMD_GBAR3: toggle_bar(3); break;
    case CMD_TOOLBAR: toggle_bar(0); break;
    case CMD_STATUS_BAR:
        if (g_bars.set_status_visible != nullptr && g_bars.status_visible != nullptr)
            g_bars.set_status_visible(!g_bars.status_visible());
        break;
    case CMD_PRINT:
    case CMD_PRINT_DIRECT:
    case CMD_PRINT_PREVIEW:
    case CMD_PRINT_SETUP: {
        // Each print id is tested against the hook it will call, so a partly filled set works for
        // the items it covers. Direct printing shares the print hook with the ordinary item.
        const bool ready = id == CMD_PRINT_PREVIEW ? g_print_hooks.preview != nullptr
                           : id == CMD_PRINT_SETUP ? g_print_hooks.setup != nullptr
                                                   : g_print_hooks.print != nullptr;
        if (!ready) {
            show_message("印刷は、このプログラムではまだ使えません。", "Quorvel-CAD");
        } else if (id == CMD_PRINT_PREVIEW) {
            g_print_hooks.preview();
        } else if (id == CMD_PRINT_SETUP) {
            g_print_hooks.setup();
        } else {
            // CMD_PRINT passes true and asks for the dialog; CMD_PRINT_DIRECT passes false.
            g_print_hooks.print(id == CMD_PRINT);
        }
        break;
    }
    case CMD_UPDATE: update_command_run(platform::program_folder()); break;
    case CMD_HOME_PAGE: platform::open_url(app_home_page_address()); break;
    case CMD_MANUAL: app_open_manual(); break;
    case CMD_ABOUT: app_about_box(); break;
    default:
        if (id >= CMD_RECENT_FIRST && id < CMD_RECENT_FIRST + 32) app_open_recent(id - CMD_RECENT_FIRST);
        break;
    }
    // Reached only by ids handled in the switch; queued commands and bar buttons have returned
    // before and leave the input event alone.
    host_clear_input_event();
}

// Starts from enabled and unticked. Cases that return have given their final answer; an id that
// leaves the switch by default is then grey while a command runs if it stands in a menu table.
void menu_update(int id, bool& enabled, bool& checked)
{
    const Xval* x = host_xval();
    enabled = true;
    checked = false;
    const FloatBar* popup = x != nullptr ? x->popup_bar : nullptr;
    switch (id) {
    case CMD_CUT: enabled = false; return;
    case CMD_POPUP:
        enabled = command_enabled(274);
        // Bit 0 of the flags has the reverse sense: the tick shows while the bit is clear. No
        // pop-up bar means no tick.
        checked = popup != nullptr && (popup->flags & 1) == 0;
        return;
    case CMD_INFO_SHEET:
        enabled = command_enabled(17);
        checked = x != nullptr && x->infosheet_bar != nullptr && x->infosheet_bar->shown == 1;
        return;
    case CMD_SNAP_ICON:
        enabled = command_enabled(28);
        checked = x != nullptr && x->snap_bar != nullptr && x->snap_bar->shown == 1;
        return;
    case CMD_GBAR1: checked = bar_visible(1); return;
    case CMD_GBAR2: checked = bar_visible(2); return;
    case CMD_GBAR3: checked = bar_visible(3); return;
    case CMD_TOOLBAR: checked = bar_visible(0); return;
    case CMD_STATUS_BAR: checked = g_bars.status_visible != nullptr && g_bars.status_visible(); return;
    case CMD_POPUP_FIXED:
        enabled = command_enabled(275);
        checked = popup != nullptr && (popup->flags & 2) != 0;
        return;
    case CMD_POPUP_EXTEND:
        enabled = command_enabled(264);
        checked = popup != nullptr && (popup->extend_on & 1) != 0;
        return;
    case CMD_OPEN_FOLDER:
    case CMD_UPDATE:
    case CMD_HOME_PAGE: return;
    // While a command runs, a file chosen here goes to that command (the
    // image viewer shows it) and to the clipboard; no drawing is opened.
    case CMD_OPEN: return;
    case CMD_DOUBLE_BUFFER: checked = x != nullptr && x->back_screen_sw != 0; return;
    default: break;
    }
    // Ids outside the menu tables, such as those of the G bar buttons, skip this test and stay
    // enabled.
    if (find_item(id) != nullptr || id == CMD_ABOUT) enabled = idle();
}

std::string format_window_title(int sw, bool modified, const std::string& name, double print_scale,
                                const std::string& comment)
{
    const std::string prefix = std::string("Quorvel") + (modified ? " *" : "  ");
    // The last folder with its separator, the base name and the extension.
    size_t end = name.size();
    // Positions of the last two separators, -1 for none. The -1 is used in the arithmetic below:
    // with no separator, last_sep + 1 is 0 and the whole name is the file.
    int last_sep = -1, prev_sep = -1;
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // In CP932 the second byte of a character can have the value of a backslash. Skipping it
        // together with its lead byte keeps such a character from being taken as a separator.
        if (platform::cp932_is_lead(c) && i + 1 < end) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') {
            prev_sep = last_sep;
            last_sep = static_cast<int>(i);
        }
    }
    // For "/home/u/plan/a.gyw" the last separators are at 7 and 12, so this takes 5 characters
    // from position 8: "plan/". With a single separator prev_sep is still -1 and the text from the
    // start up to that separator is taken.
    const std::string folder = last_sep >= 0 ? name.substr(prev_sep + 1, last_sep - prev_sep) : std::string();
    const std::string file = name.substr(last_sep + 1);
    // A plain byte search is enough here, since a dot never occurs as the second byte of a CP932
    // character. The extension keeps its dot, so base and ext joined give the file name again.
    const size_t dot = file.find_last_of('.');
    const std::string base = dot == std::string::npos ? file : file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    const std::string scale = scale_text(print_scale);
    // The literal is UTF-8 while the name and comment are CP932, so it is converted before they
    // are joined; a title of mixed encodings would be unreadable.
    const std::string shuku = platform::utf8_to_cp932("縮尺1/");
    // With sw 2, the path "/home/u/plan/a.gyw", scale 50 and comment "test", the prefix and a
    // blank are followed by "plan/a.gyw [ 縮尺1/50 ][test] /home/u/plan/a.gyw". Value 0 and values
    // outside 1 to 5 show just the name.
    switch (sw) {
    case 1: return prefix + " " + name + " [ " + shuku + scale + " ][" + comment + "]";
    case 2: return prefix + " " + folder + base + ext + " [ " + shuku + scale + " ][" + comment + "] " + name;
    case 3: return prefix + " [ " + shuku + scale + " ] " + folder + base + ext + " [" + comment + "] " + name;
    case 4: return prefix + " " + base + ext + " [ " + shuku + scale + " ][" + comment + "] " + name;
    case 5: return prefix + " [ " + shuku + scale + " ] " + base + ext + " [" + comment + "] " + name;
    default: return prefix + " " + name;
    }
}

std::string shell_shown_path(const std::string& stored)
{
    return platform::utf8_to_cp932(platform::to_posix_path(stored));
}

std::string shell_stored_from_shown(const std::string& shown)
{
    if (shown.empty() || shown[0] != '/') return shown;
    // Undoes shell_shown_path in reverse order: the text goes back to UTF-8 first, because the
    // path conversion works on that encoding.
    return platform::to_stored_path(platform::cp932_to_utf8(shown));
}

// "untitled.gyw" in the documents folder; when a file of that name is there
// already (a drawing saved under it before), the first of "untitled(2).gyw",
// "untitled(3).gyw", ... that names no file, so that saving a new drawing
// never replaces a drawing the user kept.
std::string shell_untitled_path()
{
    const std::string folder = platform::documents_folder();
    std::string name = folder + "untitled.gyw";
    // Each round tests the name built by the round before. With "untitled.gyw" and
    // "untitled(2).gyw" present, the third test finds "untitled(3).gyw" free and the loop ends.
    // The test needs the path of this system, so the stored form is made only afterwards.
    for (int n = 2; n < 10000 && platform::file_exists(name); ++n)
        name = folder + "untitled(" + std::to_string(n) + ").gyw";
    return platform::to_stored_path(name);
}

namespace {

// What the title shows now.
struct ShownTitle {
    std::string path;
    bool modified = false;
    // False until a title has been set once; view_title_follow_drawing does nothing before that.
    bool set = false;
};
ShownTitle g_shown;

// Either flag is enough, so code that marks a drawing as saved has to clear both.
bool drawing_modified(const Xval* x, const ZumenRecord* z)
{
    return z->edit_flag == 1 || x->changed_flag == 1;
}

}  // namespace

void view_set_window_title(const char* path, int add_to_recent)
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    // Copied at once because callers pass the drawing's own file_path, the very field that may be
    // rewritten below.
    std::string name = path != nullptr ? path : "";
    if (name.empty()) name = shell_untitled_path();
    if (name != z->file_path) xtov_set_open_file(z, name.c_str(), nullptr, nullptr, nullptr, nullptr);
    ShellWindow& w = shell_window();
    if (w.set_document_path) w.set_document_path(name, add_to_recent != 0);
    const bool modified = drawing_modified(x, z);
    // The user knows the file by its path on this system.
    const std::string shown = shell_shown_path(name);
    const std::string title =
        format_window_title(x->disp_scale_sw, modified, shown, z->print_scale, xval_text(z->drawing_comment));
    if (w.set_title) w.set_title(title);
    // The path is taken from the drawing and not from name, since view_title_follow_drawing
    // compares with that field. If the two differed in any way, the title would be set again after
    // every event.
    g_shown = ShownTitle{z->file_path, modified, true};
    // The classroom link (when it runs) tells the other copies.
    if (x->winsock_use == 1 && host_neighbours().lan_title_changed != nullptr)
        host_neighbours().lan_title_changed(z->file_path, modified ? 1 : 0);
}

void view_title_follow_drawing()
{
    const Xval* x = host_xval();
    const ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr || z->file_path[0] == '\0' || !g_shown.set) return;
    // This runs after each event, so the usual case of no change must end here, before the title
    // and the document path are set again.
    if (g_shown.path == z->file_path && g_shown.modified == drawing_modified(x, z)) return;
    view_set_window_title(z->file_path, 0);
}

std::string menu_save_as_start_path()
{
    const ZumenRecord* z = host_current_drawing();
    if (z == nullptr) return {};
    // Both sources are in stored form, so either one passes through the same conversion for the
    // dialog.
    return platform::to_posix_path(z->file_path[0] != '\0' ? std::string(z->file_path) : shell_untitled_path());
}

void menu_save_as()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    std::string chosen;
    const bool ok = platform::file_dialog(true, "名前を付けて保存", menu_save_as_start_path(),
                                          host_text(kDrawingFilter), chosen);
    // Done before the answer is looked at, so that it happens after a cancelled dialog too.
    host_clear_input_event();
    if (!ok) return;
    const std::string stored = platform::to_stored_path(chosen);
    // A stored path longer than 512 bytes ends the command here: nothing is written and the title
    // stays.
    if (stored.size() > 512) return;
    // The host's current setting is copied into the drawing before the save, since the drawing is
    // what the save functions receive.
    z->control_text_write = x->control_text_write;
    Xproc* t = host_xproc();
    int result = 0;
    if (t != nullptr && t->file_save_drawing != nullptr)
        result = t->file_save_drawing(z, stored.c_str(), 0, -1, 0);
    else
        result = xtov_write(z, stored.c_str(), 0, 0.0);
    // Copied right after the save, before the sound and the message line run, so that the text
    // belongs to this save.
    const std::string reason = drawing_file_last_error().message;
    if (result == 1) {
        // After a direct xtov_write the new path is recorded here. When the installed service did
        // the save, the path is left to it, and the title below shows whatever file_path then
        // holds.
        if (t == nullptr || t->file_save_drawing == nullptr)
            xtov_set_open_file(z, stored.c_str(), nullptr, nullptr, nullptr, nullptr);
        // Both flags are cleared before the title is set, otherwise drawing_modified would still
        // report a change and the title would keep its mark.
        x->changed_flag = 0;
        z->edit_flag = 0;
    } else if (result != 200) {  // 200: the user cancelled a question of the save
        if (t != nullptr && t->play_error_sound != nullptr) t->play_error_sound();
        char text[1200];
        std::snprintf(text, sizeof text, host_text("「%s」の登録に失敗しました").c_str(),
                      shell_shown_path(stored).c_str());
        xval_set_text(x->prompt_text, text);
        message_line_show_prompt();
        // Why, when the file layer knows (a read-only file, a full disk ...).
        if (!reason.empty())
            platform::message_box(std::string(text) + "\n" + reason, host_text("エラー"),
                                  platform::MB_OK_ONLY | platform::MB_ICON_ERROR);
    }
    // Also reached after a failed or cancelled save. It uses the drawing's own path and not the
    // chosen one, so the title does not show a name that was never recorded.
    view_set_window_title(z->file_path, 1);
}
