/*
 * Fills list widgets with text entries, either one at a time or from the names found in a folder.
 * A folder fill gathers the names first, sorts them ignoring case, then clears the widget and adds
 * them back one by one. The text command picks one of these operations by its word. The entry
 * array and its strings belong to the widget.
 */
#include "main/base/basic_utils.h"
#include "main/shell/widgets/widget_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

bool is_list(const Widget* w) { return w != nullptr && w->type == 7; }

bool widget_lists_equal_nocase(const std::string& a, const std::string& b)
{
    return host_compare_nocase(a.c_str(), b.c_str()) == 0;
}

// The names in the folder matching the mask (CP932), files or folders.
std::vector<std::string> widget_lists_scan(const char* folder, const char* mask, bool folders)
{
    std::vector<std::string> names;
    // Folder and mask are joined as they stand, so the folder must end in its own separator: "dir"
    // with "*.txt" would look for "dir*.txt".
    const std::string stored = std::string(folder != nullptr ? folder : "") + (mask != nullptr ? mask : "");
    const std::string posix = platform::to_posix_path(stored);
    for (const platform::DirEntry& e : platform::list_matching(posix)) {
        // A folder scan drops "." but keeps "..", so the list still offers the way up.
        if (folders ? (!e.is_dir || e.name == ".") : e.is_dir) continue;
        std::string cp932;
        // A name that has no CP932 form is left out of the list.
        if (!platform::utf8_to_cp932(e.name, cp932).ok) continue;
        names.push_back(cp932);
    }
    return names;
}

int widget_lists_fill(Widget* w, const char* folder, const char* mask, const char* select, bool folders)
{
    std::vector<std::string> items;
    // The present entries are copied into strings of their own because widget_list_clear below
    // frees the originals; this is also how a fill without clearing merges old and new names.
    for (int i = 0; i < w->entry_count; ++i) items.emplace_back(w->entries[i] != nullptr ? w->entries[i] : "");
    for (std::string& n : widget_lists_scan(folder, mask, folders)) items.push_back(std::move(n));
    std::stable_sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        return host_compare_nocase(a.c_str(), b.c_str()) < 0;
    });
    if (!folders) {
        // std::unique compares neighbours, so it relies on the sort above using the same case
        // rule. The sort is stable, so of two names that differ in case the one already in the
        // list stays.
        items.erase(std::unique(items.begin(), items.end(), widget_lists_equal_nocase), items.end());
    }
    widget_list_clear(w);
    for (const std::string& n : items) widget_list_add(w, n.c_str());
    w->selection = -1;
    w->list_position = 0;
    if (select != nullptr && select[0] != '\0') {
        for (int k = 0; k < w->entry_count; ++k) {
            if (host_compare_nocase(w->entries[k], select) != 0) continue;
            w->selection = k;
            // Entry 3 gives position 1, so entries 1, 2 and 3 fill the first three rows; entries 0
            // and 1 leave the list at the top.
            if (k > 1) w->list_position = k - 2;
            break;
        }
    }
    return w->entry_count;
}

}  // namespace

int widget_list_add(Widget* w, const char* text)
{
    if (w == nullptr) return 0;
    if (text == nullptr) return w->entry_count;
    if (w->entries == nullptr || w->entry_count >= w->entry_capacity) {
        const int capacity = w->entry_capacity + 32;
        // The new slots start as null, which widget_list_clear needs, since it frees up to the
        // capacity and not up to the count.
        auto** grown = new char*[capacity]();
        if (w->entries != nullptr) std::copy(w->entries, w->entries + w->entry_count, grown);
        delete[] w->entries;
        w->entries = grown;
        w->entry_capacity = capacity;
    }
    w->entries[w->entry_count++] = host_string_assign(nullptr, text, nullptr, 0);
    return w->entry_count;
}

int widget_list_clear(Widget* w)
{
    if (!is_list(w)) return 0;
    for (int i = 0; i < w->entry_capacity && w->entries != nullptr; ++i) host_string_free(w->entries[i]);
    delete[] w->entries;
    w->entries = new char*[32]();
    w->entry_capacity = 32;
    w->entry_count = 0;
    w->chosen_text = static_cast<char*>(host_string_free(w->chosen_text));
    w->selection = -1;
    w->list_position = 0;
    return 1;
}

int host_widget_list_command(Widget* w, const char* command, const char* text, const char* pattern)
{
    if (!is_list(w) || command == nullptr) return -1;
    const std::string c(command);
    auto starts = [&](const char* word, size_t n) {
        return c.size() >= n && host_compare_nocase(c.substr(0, n).c_str(), std::string(word, n).c_str()) == 0;
    };
    if (host_compare_nocase(c.c_str(), "FIND.FILE") == 0) return widget_list_fill_files_cleared(w, text, pattern, nullptr);
    if (host_compare_nocase(c.c_str(), "FIND.DIR") == 0) return widget_list_fill_folders(w, text, pattern, nullptr);
    // These two words match as prefixes, so "CLEAR" works like "CL". An unknown word changes
    // nothing and still returns the count.
    if (starts("ADD", 3)) {
        widget_list_add(w, text);
    } else if (starts("CL", 2)) {
        widget_list_clear(w);
    }
    return w->entry_count;
}

int widget_list_fill_files(Widget* w, const char* folder, const char* mask, const char* select)
{
    if (!is_list(w)) return -1;
    return widget_lists_fill(w, folder, mask, select, false);
}

int widget_list_fill_files_cleared(Widget* w, const char* folder, const char* mask, const char* select)
{
    if (!is_list(w)) return -1;
    widget_list_clear(w);
    return widget_lists_fill(w, folder, mask, select, false);
}

int widget_list_fill_folders(Widget* w, const char* folder, const char* mask, const char* select)
{
    if (!is_list(w)) return -1;
    widget_list_clear(w);
    return widget_lists_fill(w, folder, mask, select, true);
}
