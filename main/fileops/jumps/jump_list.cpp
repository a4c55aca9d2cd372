/*
 * Keeps jump list entries in the first count slots of a vector that stays kCapacity long, so
 * entries come and go by changing count and shifting or swapping slots. Registering a path splits
 * it, looks it up ignoring case, and then stamps the entry in place or takes it out and puts it in
 * again behind the current one. Removing and swapping are where current is adjusted, so sorting,
 * dropping repeats and making room go through them.
 */
#include "main/fileops/jumps/jump_list.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "main/base/basic_utils.h"
#include "platform/text/cp932.h"

JumpList* jump_list_new() { return new JumpList; }

void jump_list_free(JumpList* list) { delete list; }

int32_t* jump_list_options(JumpList* list) { return list != nullptr ? list->options : nullptr; }

// The padded fields give 19 characters, so comparing two stamps as text compares their times;
// sorting by open time and finding the oldest entry depend on it. Empty when the local time can't
// be worked out.
std::string jump_time_stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d#%02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

void jump_split_path(const std::string& path, std::string& folder, std::string& name)
{
    // For "C:\work\plan.gyw" the last separator is at 7, so cut ends as 8; without a separator it
    // stays 0 and the folder is empty.
    size_t cut = 0;  // just past the last separator
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        // The bytes 0x95 0x5C are one character whose second byte equals a backslash, so both are
        // stepped over. A lead byte ending the path has no partner and is tested like any other.
        if (platform::cp932_is_lead(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') cut = i + 1;
    }
    folder = path.substr(0, cut);
    name = path.substr(cut);
}

std::string jump_entry_path(const JumpList& list, int index)
{
    if (index < 0 || index >= list.count) return {};
    return list.entries[index].folder + list.entries[index].name;
}

int jump_list_find(const JumpList& list, const std::string& folder, const std::string& name)
{
    for (int i = 0; i < list.count; ++i) {
        const JumpListEntry& e = list.entries[i];
        if (host_compare_nocase(e.name.c_str(), name.c_str()) == 0 &&
            host_compare_nocase(e.folder.c_str(), folder.c_str()) == 0)
            return i;
    }
    return -1;
}

int jump_list_set_entry(JumpList& list, const std::string& path, int index)
{
    if (index < 0 || index >= list.count) return 0;
    JumpListEntry& e = list.entries[index];
    jump_split_path(path, e.folder, e.name);
    e.fix = 0;
    e.save_time.clear();
    e.open_time.clear();
    return 1;
}

int jump_list_remove_entry(JumpList& list, int index)
{
    if (index < 0 || index >= list.count || index == list.current) return 0;
    if (list.entries[index].fix != 0) return 0;
    for (int i = index; i + 1 < list.count; ++i) list.entries[i] = std::move(list.entries[i + 1]);
    --list.count;
    list.entries[list.count] = JumpListEntry{};
    // Entries behind the removed one moved down: with current 2, removing 0 makes it 1.
    if (index < list.current) --list.current;
    return 1;
}

int jump_list_swap_entries(JumpList& list, int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= list.count || b >= list.count) return 0;
    std::swap(list.entries[a], list.entries[b]);
    if (list.current == a)
        list.current = b;
    else if (list.current == b)
        list.current = a;
    return 1;
}

namespace {

void stamp(JumpListEntry& e, int which_stamp, const std::string& time)
{
    (which_stamp == 0 ? e.open_time : e.save_time) = time;
}

// The latest of an entry's two stamps; stamps order as text.
const std::string& latest_stamp(const JumpListEntry& e)
{
    return e.save_time > e.open_time ? e.save_time : e.open_time;
}

// Makes room in a full list: drops the entry touched longest ago (never
// stamped counts as oldest) that is neither current nor FIX.  False when
// there is none.
bool make_room(JumpList& list)
{
    int oldest = -1;
    for (int i = 0; i < list.count; ++i) {
        if (i == list.current || list.entries[i].fix != 0) continue;
        // Strictly less keeps the first of equals; an unstamped entry wins because an empty text
        // sorts before a stamp.
        if (oldest < 0 || latest_stamp(list.entries[i]) < latest_stamp(list.entries[oldest])) oldest = i;
    }
    return oldest >= 0 && jump_list_remove_entry(list, oldest) == 1;
}

}  // namespace

int jump_list_register(JumpList& list, const std::string& path, int placement, int which_stamp)
{
    const std::string time = jump_time_stamp();
    std::string folder, name;
    jump_split_path(path, folder, name);
    const int found = jump_list_find(list, folder, name);
    if (found >= 0) {
        if (placement == 0) {
            stamp(list.entries[found], which_stamp, time);
            return found;
        }
        // A current or FIX entry can't be taken out, so it keeps its place and its old stamp.
        if (jump_list_remove_entry(list, found) != 1) return found;
    }
    // Checked after the removal above, so moving a known path never pushes out another entry.
    if (list.count >= JumpList::kCapacity && !make_room(list)) return -1;
    // Count grows first because jump_list_set_entry refuses an index not below it.
    ++list.count;
    jump_list_set_entry(list, path, list.count - 1);
    if (placement == 0 || list.current + 1 >= list.count) {
        stamp(list.entries[list.count - 1], which_stamp, time);
        return list.count - 1;
    }
    // Current is read only now, since a removal above may have lowered it. The swap sends the
    // entry that stood here to the end: a, b, c with current a and new n becomes a, n, c, b.
    const int after = list.current + 1;
    jump_list_swap_entries(list, list.count - 1, after);
    stamp(list.entries[after], which_stamp, time);
    return after;
}

void jump_list_remove_duplicates(JumpList& list)
{
    for (int i = 0; i < list.count; ++i) {
        for (int j = i + 1; j < list.count;) {
            const JumpListEntry &a = list.entries[i], &b = list.entries[j];
            const bool same = host_compare_nocase(a.name.c_str(), b.name.c_str()) == 0 &&
                              host_compare_nocase(a.folder.c_str(), b.folder.c_str()) == 0;
            if (same && jump_list_remove_entry(list, j) == 1) continue;  // look at j again
            ++j;
        }
    }
}

void jump_list_sort(JumpList& list, int column, bool descending)
{
    auto key = [&](int i) -> const std::string& {
        const JumpListEntry& e = list.entries[i];
        return column == 0 ? e.name : column == 1 ? e.folder : e.open_time;
    };
    // Slot i ends up with the first key of those left. Entries with equal keys can change order,
    // since swaps reach across the list.
    for (int i = 0; i < list.count; ++i) {
        for (int j = i + 1; j < list.count; ++j) {
            const int order = host_compare_nocase(key(i).c_str(), key(j).c_str());
            if (descending ? order < 0 : order > 0) jump_list_swap_entries(list, i, j);
        }
    }
}
