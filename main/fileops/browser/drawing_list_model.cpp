/*
 * Fills a fixed table of slots with the drawings of one folder, and sorts it, exports it as text
 * and saves edited comments back to disk. A scan resets the table, reads date, count and comment
 * from each file, lets MENU-DAT.DAT override the comments of ".GYP" drawings, and finishes with a
 * sort by name. A slot with an empty name is free, so loops run over all slots and skip those.
 * Edits are tracked by the `changed` state of each entry, which the flush at the end works off
 * through the single-file comment writer. That flush joins `folder` and name directly, so `folder`
 * must end with a separator.
 */
#include "main/fileops/browser/drawing_list_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "main/base/basic_utils.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/fileops/browser/drawing_summary.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/small_services.h"
#include "main/host/state/host_texts.h"
#include "platform/files/file_system.h"
#include "platform/files/win_paths.h"
#include "platform/text/cp932.h"

namespace {

// Counted in bytes and includes the folder line at the top of the text.
constexpr size_t kClipboardLimit = 64000;
// One byte is set aside as in a C read buffer, so at most 1023 bytes go into one line.
constexpr size_t kMenuDatLine = 1024;

bool same_nocase(const std::string& a, const std::string& b) { return host_compare_nocase(a.c_str(), b.c_str()) == 0; }

std::string without_extension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The lines of a text as a reader with a buffer of `size` bytes sees them,
// each cut at its first CR or LF.
std::vector<std::string> lines_of(const std::string& bytes, size_t size)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = at;
        // Stops after a line feed or after size - 1 bytes, so an overlong line goes on as a
        // further entry of the result. `size` must be at least 2, otherwise `end` never moves and
        // the outer loop does not finish.
        while (end < bytes.size() && end - at < size - 1)
            if (bytes[end++] == '\n') break;
        std::string line = bytes.substr(at, end - at);
        const size_t cut = line.find_first_of("\r\n");
        if (cut != std::string::npos) line.resize(cut);
        lines.push_back(std::move(line));
        at = end;
    }
    return lines;
}

// The key of an entry for a sort column; false when the slot has none.
bool key_of(const DrawingListEntry& e, int column, std::string& key)
{
    switch (column) {
    case 0: key = e.name; return !e.name.empty();
    // An empty comment that was read still counts as a key; only an entry without a comment field
    // has none.
    case 1: key = e.comment; return e.has_comment;
    case 2: key = e.date; return !e.date.empty();
    default: key = e.count; return !e.count.empty();
    }
}

int compare_keys(const std::string& a, const std::string& b, int column)
{
    // Counts are held as text but compared as numbers, so "9" comes before "10"; a text comparison
    // would put "10" first.
    if (column == 3) {
        const long long x = std::atoll(a.c_str()), y = std::atoll(b.c_str());
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return host_compare_nocase(a.c_str(), b.c_str());
}

}  // namespace

int drawing_list_wrap(int index)
{
    // The remainder keeps the sign of `index` in C++, so -1 gives -1 and becomes kSlots - 1, the
    // last slot.
    const int m = index % DrawingList::kSlots;
    return m < 0 ? m + DrawingList::kSlots : m;
}

std::vector<std::pair<std::string, std::string>> menu_dat_parse(const std::string& bytes)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::vector<std::string> lines = lines_of(bytes, kMenuDatLine);
    // Lines go in pairs, name then comment; a last name without a comment line is dropped.
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::string name = lines[i];
        // The name ends at its first blank, so "ABC  1" gives "ABC". A name line that is empty
        // after this cut ends the whole parse, not just its pair.
        const size_t blank = name.find(' ');
        if (blank != std::string::npos) name.resize(blank);
        if (name.empty()) break;
        pairs.emplace_back(name, lines[i + 1]);
    }
    return pairs;
}

void menu_dat_apply(DrawingList& list, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    for (const auto& [name, comment] : pairs) {
        // The file stores names without extension, so the list's extension is put back before
        // comparing.
        const std::string full = name + list.extension;
        for (DrawingListEntry& e : list.entries) {
            if (e.name.empty() || !same_nocase(e.name, full)) continue;
            // An empty comment in the file leaves the one read from the drawing in place.
            if (!comment.empty()) {
                e.comment = comment;
                e.has_comment = true;
            }
            break;
        }
    }
}

std::string menu_dat_text(const DrawingList& list)
{
    std::string out;
    for (const DrawingListEntry& e : list.entries) {
        if (e.name.empty()) continue;
        out += without_extension(e.name) + "\r\n" + e.comment + "\r\n";
    }
    return out;
}

int drawing_list_scan(DrawingList& list, const std::string& current_name)
{
    // Clearing every slot, not just the first `count`, matters because sorting and lookups walk
    // the whole table.
    for (DrawingListEntry& e : list.entries) e = DrawingListEntry{};
    list.count = 0;
    std::string posix_folder = platform::resolve_stored_path(list.folder);
    for (const platform::DirEntry& d : platform::list_matching(posix_folder + "/*" + list.extension)) {
        if (list.count >= DrawingList::kSlots) break;
        if (d.is_dir || d.name == "." || d.name == "..") continue;
        const std::string name = platform::utf8_to_cp932(d.name);
        long date = 0, count = 0;
        int mark = 0;
        char comment[80] = {};
        // A slot is taken only after the summary succeeds, so unreadable files leave no gaps and
        // do not use up the limit.
        if (drawing_file_summary(list.folder.c_str(), name.c_str(), comment, &date, &count, &mark) != 1) continue;
        DrawingListEntry& e = list.entries[list.count++];
        e.name = name;
        e.mark = mark;
        e.date = std::to_string(date);
        e.count = std::to_string(count);
        // The comment only when the whole field could be read.
        std::FILE* f = std::fopen((posix_folder + "/" + d.name).c_str(), "rb");
        if (f != nullptr) {
            char bytes[80];
            const DrawingFileLayout l = drawing_file_layout(name);
            if (l.comment_offset >= 0 && std::fseek(f, l.comment_offset, SEEK_SET) == 0 &&
                std::fread(bytes, 1, 80, f) == 80) {
                // The field may fill all 80 bytes without a terminator, so the last byte is given
                // up and at most 79 are kept.
                bytes[79] = '\0';
                e.comment = bytes;
                e.has_comment = true;
            }
            std::fclose(f);
        }
    }
    // Set before the sort below, whose swaps carry `selected` along with its entry.
    list.selected = 0;
    list.current_index = -1;
    for (int i = 0; i < list.count; ++i) {
        if (!current_name.empty() && list.entries[i].name == current_name) {
            list.selected = list.current_index = i;
            break;
        }
    }
    if (host_compare_nocase(list.extension.c_str(), ".GYP") == 0) {
        std::string bytes;
        if (platform::read_file(posix_folder + "/MENU-DAT.DAT", bytes)) menu_dat_apply(list, menu_dat_parse(bytes));
    }
    // With the directions at 0 the sort below runs ascending and leaves column 0 at 1, so the next
    // sort by name descends.
    for (int& d : list.sort_direction) d = 0;
    drawing_list_sort(list, 0);
    list.top = 0;
    return list.count;
}

void drawing_list_swap_entries(DrawingList& list, int i, int j)
{
    std::swap(list.entries[i], list.entries[j]);
    // The selection stays on the same drawing, not on the same row.
    if (list.selected == i)
        list.selected = j;
    else if (list.selected == j)
        list.selected = i;
}

void drawing_list_sort(DrawingList& list, int column)
{
    // The flag tells the direction of this run and is flipped at the end, so repeated sorts of one
    // column alternate. Other columns keep their own flags.
    const bool descending = list.sort_direction[column] == 1;
    std::string ki, kj;
    for (int i = 0; i < DrawingList::kSlots - 1; ++i) {
        for (int j = i + 1; j < DrawingList::kSlots; ++j) {
            // An entry without a key never moves forward, and one standing at `i` gives way to any
            // entry with a key. Free slots therefore collect at the end in both directions.
            if (!key_of(list.entries[j], column, kj)) continue;
            const bool has_i = key_of(list.entries[i], column, ki);
            const int order = has_i ? compare_keys(ki, kj, column) : 0;
            if (!has_i || (!descending && order > 0) || (descending && order < 0))
                drawing_list_swap_entries(list, i, j);
        }
    }
    list.sort_direction[column] = descending ? 0 : 1;
}

bool drawing_list_set_typed_name(DrawingList& list, int index, const std::string& typed, std::string* refused)
{
    std::string folder, name;
    jump_split_path(typed, folder, name);
    // A typed folder is dropped and a typed extension replaced: with ".GYP", "PLAN.TXT" becomes
    // "PLAN.GYP".
    name = without_extension(name) + list.extension;
    for (int i = 0; i < DrawingList::kSlots; ++i) {
        // Duplicates are refused without regard to case and before anything is changed; the slot
        // being edited may keep its own name.
        if (i != index && !list.entries[i].name.empty() && same_nocase(list.entries[i].name, name)) {
            if (refused != nullptr) *refused = name;
            return false;
        }
    }
    DrawingListEntry& e = list.entries[drawing_list_wrap(index)];
    // Resetting the entry first keeps date, count and comment of its former drawing from staying
    // with the new name.
    e = DrawingListEntry{};
    e.name = name;
    e.mark = 3;
    return true;
}

std::string drawing_list_clipboard_text(const DrawingList& list, int* lines)
{
    std::string out = "0\t" + list.folder + "\r\n";
    int n = 0;
    for (const DrawingListEntry& e : list.entries) {
        // Only complete entries are copied, and numbering counts copied lines, so skipped ones
        // leave no gaps.
        if (e.name.empty() || !e.has_comment || e.date.empty() || e.count.empty()) continue;
        const std::string line =
            std::to_string(n + 1) + "\t" + e.name + "\t" + e.comment + "\t" + e.date + "\t" + e.count + "\r\n";
        // Stops before the first line that would pass the limit, so the text always ends with a
        // whole line.
        if (out.size() + line.size() > kClipboardLimit) break;
        out += line;
        ++n;
    }
    if (lines != nullptr) *lines = n;
    return out;
}

std::string drawing_comment_fitted(const std::string& comment)
{
    size_t end = 0;
    while (end < comment.size()) {
        // A double-byte character is taken whole or not at all: after 78 single bytes it would
        // reach 80, so the cut falls at 78. If a lone lead byte ends the text, `end` passes the
        // size by one and substr clamps it.
        const size_t step = platform::cp932_is_lead(static_cast<unsigned char>(comment[end])) ? 2 : 1;
        if (end + step > 79) break;
        end += step;
    }
    return comment.substr(0, end);
}

// Returns 1 when written, 0 when the drawing could not be read and -1 when writing failed; the
// flush picks its message by this.
int drawing_file_write_comment(const std::string& path, const std::string& comment)
{
    const std::string fitted = drawing_comment_fitted(comment);
    ZumenRecord* current = host_current_drawing();
    // If the file is the drawing now open, its record in memory gets the comment too, otherwise a
    // later save from it would bring the old one back. This happens before the file is touched and
    // stays even if that fails.
    if (current != nullptr && same_nocase(path, current->file_path)) {
        std::snprintf(current->drawing_comment, sizeof current->drawing_comment, "%s", fitted.c_str());
        host_update_document_title(0);
    }
    // The file is rewritten through a temporary record, which is released on every result.
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    z->control_text_read = 1;
    z->del_equ_arc = 0;
    int result = 0;
    if (xtov_read(z, path.c_str(), 0) == 1) {
        std::snprintf(z->drawing_comment, sizeof z->drawing_comment, "%s", fitted.c_str());
        int mark = 0;
        long count = drawing_file_count(path, 0);
        platform::DirEntry info;
        if (platform::file_info(platform::resolve_stored_path(path), info))
            count = drawing_file_count(path, static_cast<int64_t>(info.size));
        // Only the mark is wanted here, hence the null comment; it is passed on to the write so
        // that the file's existing mark is used.
        drawing_file_read_comment_and_mark(nullptr, path.c_str(), count, &mark);
        z->control_text_write = mark;
        result = xtov_write(z, path.c_str(), 0, -1.0) == 1 ? 1 : -1;
    }
    ymor_unlock(h);
    ymor_close(h);
    return result;
}

int drawing_list_flush_comments(DrawingList& list, const std::function<bool(const std::string&)>& ask,
                                const std::function<void(const std::string&)>& tell)
{
    bool any = false;
    for (const DrawingListEntry& e : list.entries) any = any || (!e.name.empty() && e.changed != 0);
    if (!any) return 1;
    auto write_back = [&](DrawingListEntry& e) {
        const std::string path = list.folder + e.name;
        const int r = drawing_file_write_comment(path, e.comment);
        if (r == 1) {
            e.changed = 0;
            return;
        }
        std::string message = host_text(r == 0 ? "[%s]は呼び出せません。" : "[%s]のｺﾒﾝﾄ変更に失敗しました。");
        // The path is inserted by replace rather than as a format, so a '%' in it does no harm.
        // The text must still contain "%s", since replace throws when find gives npos.
        message.replace(message.find("%s"), 2, path);
        tell(message);
    };
    const bool gyp = host_compare_nocase(list.extension.c_str(), ".GYP") == 0;
    if (!gyp) {
        for (DrawingListEntry& e : list.entries) {
            if (e.name.empty() || e.changed == 0) continue;
            // A declined entry keeps its `changed` state and is asked about again at the next
            // flush.
            if (ask(host_text("ｺﾒﾝﾄ書込 ") + e.name + " [" + e.comment + "]")) write_back(e);
        }
        return 1;
    }
    const std::string menu = list.folder + "MENU-DAT.DAT";
    // The file is rebuilt from all named entries, not just the edited ones, so unchanged comments
    // are carried over.
    if (!platform::write_file_atomic(platform::resolve_stored_path(menu), menu_dat_text(list))) {
        std::string message = host_text("[%s]を作成できませんでした。");
        message.replace(message.find("%s"), 2, menu);
        tell(message);
    } else {
        for (DrawingListEntry& e : list.entries)
            if (!e.name.empty() && e.changed == 1) e.changed = 2;  // kept in the file
    }
    if (ask(host_text("ｺﾒﾝﾄ変更を個々のGYP図面ﾃﾞｰﾀに反映させますか？"))) {
        for (DrawingListEntry& e : list.entries)
            if (!e.name.empty() && e.changed != 0) write_back(e);
    }
    // Comments kept in MENU-DAT.DAT are saved; only failed writes without
    // the file stay pending.
    for (DrawingListEntry& e : list.entries)
        if (e.changed == 2) e.changed = 0;
    return 1;
}
