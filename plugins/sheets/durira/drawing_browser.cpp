// MIRU: the drawings of the current drawing's folder with its extension in
// a list; choosing one opens it at once into the current drawing (the
// drawing area is the preview), with the whole drawing, the window as it
// was, or the window the file recorded.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "main/host/table/panel_records.h"
#include "plugins/common/host_steps.h"
#include "plugins/common/panel.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/durira/drawing_list.h"
#include "plugins/sheets/durira/durira_run.h"

namespace durira {

namespace {

constexpr int kBrowserMaxFiles = 1200;
constexpr int kBrowserColumns = 45;
constexpr int kBrowserListKey = 51, kBrowserRowsKey = 110, kBrowserIndexKey = 111, kBrowserViewKey = 112;
constexpr int kBrowserNumberField = 11;
// The window a drawing file records, as its reader keeps it in the header
// block: x min, y min, x max from this double on.
constexpr int kBrowserStoredWindow = 47;

// The panel's controls are bound to rows, view_mode, selected, count and row_texts by address, so
// the object must stay in place until the panel is closed. count equals files.size(), and selected
// is -1 while the list is empty.
struct Browser {
    int32_t rows = 5;       // h_size
    int32_t view_mode = 0;  // read_view_mode
    int32_t selected = -1;
    int32_t count = 0;
    std::string folder;
    std::vector<ListedFile> files;
    // The row texts as host strings, for the list control.
    char* row_texts[kBrowserMaxFiles] = {};
};

void browser_free_rows(Browser& b)
{
    for (char*& t : b.row_texts) {
        if (t != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(t));
        t = nullptr;
    }
}

void browser_set_rows(Browser& b)
{
    // The old pointer goes in and the returned one replaces it, so a new listing or a sort refills
    // the same slots. Slots past count keep earlier texts until browser_free_rows.
    for (int i = 0; i < b.count; ++i)
        b.row_texts[i] = plugkit::host<&Xproc::host_string_assign>(b.row_texts[i], b.files[i].row.c_str(),
                                                                   static_cast<const char*>(nullptr), 0);
}

// The folder of the current drawing listed anew.
void browser_list(Browser& b)
{
    ZumenRecord* z = plugkit::drawing();
    b.folder = std::string(z->file_drive) + z->file_dir;
    const std::string current = std::string(z->file_name) + z->file_ext;
    const std::string pattern = std::string("*") + z->file_ext;
    // Emptied before the checks below, so an extension of no known kind leaves an empty list and
    // not the previous one.
    b.files.clear();
    b.count = 0;
    b.selected = -1;
    const int kind = drawing_file_kind(z->file_ext);
    if (kind < 0 || !plugkit::served<&Xproc::host_list_directory>()) return;
    std::vector<char*> names(kBrowserMaxFiles, nullptr);
    std::vector<int> dates(kBrowserMaxFiles, 0), sizes(kBrowserMaxFiles, 0);
    int selected = -1;
    int n = plugkit::table()->host_list_directory(kBrowserMaxFiles, names.data(), dates.data(), sizes.data(),
                                                  b.folder.c_str(), pattern.c_str(), current.c_str(), &selected);
    // The result is brought into 0..kBrowserMaxFiles because it bounds the loop over the three
    // arrays and, as count, the use of row_texts.
    if (n < 0) n = 0;
    if (n > kBrowserMaxFiles) n = kBrowserMaxFiles;
    for (int i = 0; i < n; ++i) {
        ListedFile f;
        f.name = names[i] != nullptr ? names[i] : "";
        f.date = dates[i];
        f.size = listed_size(kind, sizes[i]);
        // The number is fixed here, so after a sort a row still shows its place in the first
        // listing.
        f.row = listed_row(i + 1, f);
        b.files.push_back(f);
    }
    // Runs over the whole array, not just the first n entries, so that each string handed over is
    // freed; the names used were copied above.
    for (char* name : names)
        if (name != nullptr) plugkit::host<&Xproc::host_string_free>(static_cast<void*>(name));
    b.count = n;
    // Without a usable index from the host the first file is selected, or -1 when there is none.
    b.selected = selected >= 0 && selected < n ? selected : (n > 0 ? 0 : -1);
    browser_set_rows(b);
}

int browser_first_shown(const Browser& b)
{
    // Puts the selected row in the middle: with 5 rows and selection 7 the list starts at 5 and
    // shows 5 to 9. Near the start, or with nothing selected, the result is held at 0.
    const int first = b.selected - (b.rows - 1) / 2;
    return first > 0 ? first : 0;
}

void browser_build(Browser& b)
{
    using namespace plugkit;
    // Each build lists the folder again, so a change of the row count also drops a chosen sort
    // order and takes the selection from the host anew.
    browser_list(b);
    host<&Xproc::panel_clear_controls>();
    // One row more than the list has, for the line of buttons and fields below it.
    host<&Xproc::panel_begin>(b.rows + 1, kBrowserColumns, 5000, 5000);
    const int last_column = panel_columns() - 2;
    host<&Xproc::panel_add_control>(0, 1, last_column, 19, 1, static_cast<const char*>(nullptr),
                                    static_cast<double>(browser_first_shown(b)), static_cast<double>(b.rows), 0.0,
                                    static_cast<double>(b.count - 1), &b.selected, static_cast<int*>(nullptr),
                                    static_cast<double*>(nullptr), static_cast<double*>(nullptr), b.row_texts,
                                    kBrowserListKey, -1.0, -1.0, -1.0, -1.0);
    const int row = b.rows;
    add_control(row, 1, 2, kStepper, 1, nullptr, 1, 1, 1, 100, &b.rows, nullptr, kBrowserRowsKey);
    add_control(row, 3, 8, kPushButton, 1, "\xCC\xA7\xB2\xD9\x96\xBC" /* ﾌｧｲﾙ名 */, 0, 0, 0, 0, nullptr, nullptr, 101);
    add_control(row, 9, 14, kPushButton, 1, "\xBB\xB2\xBD\xDE" /* ｻｲｽﾞ */, 0, 0, 0, 0, nullptr, nullptr, 102);
    add_control(row, 15, 20, kPushButton, 1, "\x93\xFA\x95t" /* 日付 */, 0, 0, 0, 0, nullptr, nullptr, 103);
    add_control(row, 21, 23, kBrowserNumberField, 1, nullptr, kPlainNumber, 0, 0, 1199, &b.count, nullptr, 0);
    // The upper limit is held at 0 for an empty list, where count - 1 would be -1.
    add_control(row, 24, 25, kStepper, 1, nullptr, 1, 1, 0, b.count > 0 ? b.count - 1 : 0, &b.selected, nullptr,
                kBrowserIndexKey);
    add_options(row, 26, 37, &b.view_mode, 0, kBrowserViewKey,
                {"\x8D\xC5\x91\xE5" /* 最大 */, "\x8C\xBB\x8D\xDD" /* 現在 */, "\x8BL\x98^" /* 記録 */});
    panel_show();
}

// The selected file into the current drawing, shown as the view mode says.
void browser_open(Browser& b)
{
    ZumenRecord* z = plugkit::drawing();
    if (b.selected < 0 || b.selected >= b.count) return;
    const std::string path = b.folder + b.files[static_cast<size_t>(b.selected)].name;
    z->control_text_read = plugkit::xv()->control_text_read;
    // Taken before the open, which can change the window; view mode 1 puts these values back
    // afterwards.
    const double window[4] = {z->dwxmin, z->dwymin, z->dwxmax, z->dwymax};
    const int result = plugkit::host<&Xproc::file_open_drawing>(z, path.c_str(), 0, 0);
    if (result == 1) {
        // Fetched again, as the window and header used below must be those of the record that is
        // current after the open.
        z = plugkit::drawing();
        const double* h = z->header + kBrowserStoredWindow;
        if (b.view_mode == 1) {
            plugkit::host<&Xproc::host_set_view_window>(z, window[0], window[1], window[2], window[3], 0);
        } else if (b.view_mode == 2 && h[2] - h[0] > 1) {
            // Its width from its lower left corner (the height follows
            // the view's shape).
            plugkit::host<&Xproc::host_set_view_window>(z, h[0], h[1], h[2], h[1], 0);
        } else {
            // Also reached in view mode 2 when the recorded width is 1 or less, and for a view
            // mode other than 1 and 2.
            plugkit::host<&Xproc::host_fit_view_to_drawing>();
        }
        plugkit::host<&Xproc::host_redraw_view>();
        return;
    }
    if (result == 200) return;  // the user kept the drawing
    plugkit::warning_sound();
    plugkit::set_prompt_with(
        "[%s]\x82\xCC\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81""B" /* [%s]の呼び出しに失敗しました。 */,
        plugkit::shown_path(path).c_str());
    plugkit::host<&Xproc::prompt_wait_current>();
}

}  // namespace

void run_miru()
{
    if (plugkit::xv() == nullptr || plugkit::drawing() == nullptr) return;
    plugkit::host<&Xproc::host_refresh_panels>();
    auto* b = new Browser;
    // One table serves loading and saving, so the values the controls leave in the fields are what
    // is stored at the end.
    const plugkit::Setting keys[] = {{"h_size", nullptr, &b->rows, 5}, {"read_view_mode", nullptr, &b->view_mode, 0}};
    plugkit::load_settings(keys, 2, -1);
    // The stored count is outside input and sets the panel's height; 500, for example, becomes 5.
    if (b->rows < 1 || b->rows > 100) b->rows = 5;
    bool again = true;
    // The outer loop builds the panel, the inner one handles its inputs. Only a new row count sets
    // again; an input outside the panel ends both.
    while (again) {
        again = false;
        browser_build(*b);
        for (;;) {
            // Kept before the input because the controls write straight into selected.
            const int before = b->selected;
            if (!plugkit::panel_input("")) break;
            const int key = plugkit::panel_key();
            if (key >= 101 && key <= 103) {
                // The selected file keeps its selection although its index may change. The
                // continue below keeps that new index from being taken for a choice and opening
                // the file.
                sort_listed(b->files, key == 101 ? ListOrder::Name : key == 102 ? ListOrder::Size : ListOrder::Date,
                            b->selected);
                browser_set_rows(*b);
                plugkit::refresh_bound(&b->selected);
                continue;
            }
            if (key == kBrowserRowsKey) {
                if (b->rows < 1 || b->rows > 100) b->rows = 5;
                // The panel's height depends on rows, so it is closed here and built anew by the
                // outer loop.
                plugkit::panel_close();
                again = true;
                break;
            }
            if (key == kBrowserIndexKey) {
                // The stepper can move the selection out of the rows shown, so the list is
                // scrolled to bring it back to the middle.
                if (PanelControl* list = plugkit::host<&Xproc::panel_find_control>(kBrowserListKey, 1))
                    list->list_position = browser_first_shown(*b);
                plugkit::refresh_bound(&b->selected);
            }
            // A click on the row already selected opens nothing, and a change of view mode takes
            // effect at the next open.
            if ((key == kBrowserListKey || key == kBrowserIndexKey) && b->selected != before) browser_open(*b);
        }
    }
    plugkit::panel_close();
    plugkit::save_settings(keys, 2, -1);
    // Only after the panel is closed, since its list control was given these texts.
    browser_free_rows(*b);
    delete b;
    plugkit::host<&Xproc::host_panel_at_cursor>();
}

}  // namespace durira
