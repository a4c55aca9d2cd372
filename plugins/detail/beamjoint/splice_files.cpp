/*
 * Keeps the splice lists in files beside the settings file and carries out the panel's file and
 * record commands. Typed file names pass through splice_file_name before they become a path, so
 * they stay in that folder. Reading fills the slots of the state's list, and the record commands
 * change only these slots; write_splice_list brings them to disk. The file commands rebuild the
 * list of files and then refresh the shown texts, in that order. The commands return false when
 * the user cancels or the input is refused.
 */
#include "plugins/detail/beamjoint/splice_files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "plugins/common/host_steps.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"

namespace beamjoint {

namespace {

using plugkit::host;

// Style of the message box with OK and Cancel; the callers take only the answer 1 as OK.
constexpr int kSpliceOkCancel = 1;
constexpr size_t kSpliceReadLine = 1024;
// Rows and columns of the controls the edit boxes open over.
constexpr int kSpliceFileRow = 0, kSpliceRecordRow = 1;
constexpr double kSpliceFileColumn = 9, kSpliceRecordColumn = 12.5, kSpliceListWidth = 8;

// True for the first byte of a two-byte CP932 character. The second byte can have the value of a
// backslash, as in 0x83 0x5C, so path and name scans must step over both bytes together.
bool splice_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Names compared without regard to ASCII case, as the host lists them.
bool splice_same_name(const std::string& a, const std::string& b)
{
    // Only the letters a to z are folded, so names of different length can never be equal.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string splice_path(const std::string& name) { return splice_folder() + name; }

int splice_ask(const std::string& text, const char* caption)
{
    return host<&Xproc::host_message_box>(text.c_str(), caption, kSpliceOkCancel);
}

std::string splice_with(const char* pattern, const std::string& value)
{
    // The text takes the place of the pattern's "%s", so both lengths plus the terminator are
    // always enough. The pattern must hold exactly one "%s"; percent signs in the value are
    // harmless, as it is passed as an argument.
    std::vector<char> text(std::strlen(pattern) + value.size() + 1);
    std::snprintf(text.data(), text.size(), pattern, value.c_str());
    return text.data();
}

const char* const kSpliceListCaption = "\x82\xCD\x82\xE8\x8Cp\x82\xAC\x8E\xE8\x83\x8A\x83X\x83g" /* はり継ぎ手リスト */;

// The user's text in an edit box over a panel control; false when it was
// left empty or ended with the right button.
bool splice_edit(int row, double column, const std::string& initial, std::string& typed)
{
    Xval* x = plugkit::xv();
    const int cw = plugkit::panel_cell_width(), rh = plugkit::panel_row_height();
    char* text = host<&Xproc::host_string_assign>(static_cast<char*>(nullptr), initial.c_str(),
                                                  static_cast<const char*>(nullptr), 0);
    x->input_modes[0] = x->input_modes[1];
    char* result = host<&Xproc::input_text_in_edit_box>(text, x->panel_rect[0] + static_cast<int>(column * cw),
                                                        x->panel_rect[1] + row * rh,
                                                        static_cast<int>(kSpliceListWidth * cw), rh);
    x->input_modes[1] = x->input_modes[2];
    const bool ok = x->input_result == 1 && result != nullptr && result[0] != '\0';
    typed = result != nullptr ? result : "";
    // The text is copied into typed first, because its buffer is released here. If the edit box
    // returned nothing, the buffer handed to it is released instead.
    host<&Xproc::host_string_free>(static_cast<void*>(result != nullptr ? result : text));
    return ok;
}

// A name typed for a record: refused with the warning sound when the list
// file could not hold it.
bool splice_record_name(const std::string& initial, std::string& typed)
{
    if (!splice_edit(kSpliceRecordRow, kSpliceRecordColumn, initial, typed)) return false;
    if (splice_name_storable(typed)) return true;
    plugkit::warning_sound();
    return false;
}

// A list file name typed over the file list, with ".HTF".
bool splice_list_name(const SpliceState& s, std::string& name)
{
    std::string typed;
    if (!splice_edit(kSpliceFileRow, kSpliceFileColumn, selected_file_name(s), typed)) return false;
    name = splice_file_name(typed);
    if (!name.empty()) return true;
    plugkit::warning_sound();
    return false;
}

bool splice_overwrite_ok(const std::string& name, const char* caption)
{
    // A name not yet in use needs no question.
    if (host<&Xproc::host_file_exists>(splice_path(name).c_str()) != 1) return true;
    return splice_ask(splice_with("%s\x0A\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81" "B\x0A\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xC4\x82\xE6\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H" /* %s\nはすでに存在します。\n上書きしてよいですか？ */, name), caption) == 1;
}

}  // namespace

std::string splice_folder()
{
    // The scan runs from the start, since a byte looked at from the end could not be told from the
    // second half of a two-byte character.
    const char* ini = plugkit::ini_path();
    size_t cut = 0;
    for (size_t i = 0; ini[i] != '\0'; ++i) {
        if (splice_lead_byte(static_cast<unsigned char>(ini[i])) && ini[i + 1] != '\0') {
            ++i;
            continue;
        }
        // The cut lies behind the separator, so "a/b/x.ini" gives "a/b/". Without a separator the
        // folder is empty.
        if (ini[i] == '\\' || ini[i] == '/') cut = i + 1;
    }
    return std::string(ini, cut);
}

// Returns an empty string for a refused name. The length limit leaves room for ".HTF" and the
// terminator within kSpliceFileName.
std::string splice_file_name(const std::string& name)
{
    // Only a plain name below the folder: no folder part, drive or device.
    if (name.empty() || name.size() >= kSpliceFileName - 5) return "";
    // Remembers the last dot, where the typed extension starts: "LIST.OLD.txt" becomes
    // "LIST.OLD.HTF".
    size_t dot = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (splice_lead_byte(c) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':' || c == '"' || c < 0x20) return "";
        if (c == '.') dot = i;
    }
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    // Refuses names such as ".HTF" or "..", which have nothing but dots and spaces before the
    // extension.
    if (stem.empty() || stem.find_first_not_of(". ") == std::string::npos) return "";
    return stem + ".HTF";
}

std::string selected_file_name(const SpliceState& s)
{
    if (s.selected_file < 0 || s.selected_file >= s.file_count) return "";
    return s.files[s.selected_file];
}

void list_splice_files(SpliceState& s, const std::string& name)
{
    // Starts as null pointers, so entries the host does not fill are neither copied nor freed.
    char* names[kSpliceFiles] = {};
    int selected = -1;
    const std::string folder = splice_folder();
    int found = host<&Xproc::host_list_directory>(kSpliceFiles, names, static_cast<int*>(nullptr),
                                                  static_cast<int*>(nullptr), folder.c_str(), "*.HTF",
                                                  name.c_str(), &selected);
    if (found < 0) found = 0;
    if (found > kSpliceFiles) found = kSpliceFiles;
    for (int i = 0; i < kSpliceFiles; ++i) {
        s.files[i] = i < found && names[i] != nullptr ? names[i] : "";
        // The host's strings belong to this function once returned; each is copied and then freed,
        // including any beyond the reported count.
        if (names[i] != nullptr) host<&Xproc::host_string_free>(static_cast<void*>(names[i]));
    }
    s.file_count = found;
    // The host compares names without regard to case.
    if (selected < 0 || selected >= found) {
        selected = -1;
        for (int i = 0; i < found; ++i)
            if (splice_same_name(s.files[i], name)) selected = i;
    }
    if (selected < 0) {
        // A name not on disk is still listed and selected: behind the found files, or in place of
        // the first when the table is full. An empty name gets an empty entry this way, and
        // selected_file_name then returns "".
        selected = found == kSpliceFiles ? 0 : found;
        s.files[selected] = name;
        if (found < kSpliceFiles) s.file_count = found + 1;
    }
    s.selected_file = selected;
}

void read_splice_list(SpliceState& s, const std::string& name)
{
    // Cleared before the file is opened, so a missing or unreadable file gives an empty list
    // rather than the previous records.
    clear_splice_slots(s.list);
    std::vector<std::string> lines;
    const std::string path = splice_path(name);
    const int h = name.empty() ? -1 : host<&Xproc::host_open_text_file>(path.c_str(), "for input as", 0);
    if (h >= 0) {
        // The slot count is tested first, so lines beyond kSpliceSlots are never read.
        while (static_cast<int>(lines.size()) < kSpliceSlots && host<&Xproc::host_file_at_end>(h) == 0) {
            char line[kSpliceReadLine] = {};
            host<&Xproc::host_input_line_into>(line, static_cast<const char*>(nullptr), h);
            line[sizeof line - 1] = '\0';
            lines.emplace_back(line);
        }
        host<&Xproc::host_close_file>(h);
    }
    fill_splice_slots(s.list, lines, host_text_kit());
    list_splice_files(s, name);
    if (s.list.selected < 0 || s.list.selected >= kSpliceSlots) s.list.selected = 0;
    // Sorting moves records to other slots, so the selected one's name and note are put into the
    // current record before sort_and_select is called.
    s.current.name = s.list.slots[s.list.selected].name;
    s.current.note = s.list.slots[s.list.selected].note;
    sort_and_select(s.list, s.current);
    refresh_shown_texts(s);
}

// Outside list mode nothing is written unless forced, and that counts as success; so does an empty
// name. False means that opening, writing or closing failed.
bool write_splice_list(SpliceState& s, const std::string& name, bool forced)
{
    if ((!forced && !s.list_mode) || name.empty()) return true;
    const std::string path = splice_path(name);
    const int h = host<&Xproc::host_open_text_file>(path.c_str(), "for output as", 0);
    bool written = h >= 0;
    if (written) {
        // The host call stands left of the &&, so the remaining lines are still written after a
        // failure, while written stays false.
        for (const std::string& line : splice_file_lines(s.list))
            written = host<&Xproc::host_write_string_to_file>(h, line.c_str(), "%s\r\n") == 1 && written;
        // An opened file is closed even after a failed line, and a failing close also counts as
        // not written.
        written = host<&Xproc::host_close_file>(h) == 1 && written;
    }
    if (!written) {
        // The records stay in memory; the user is told they were not stored.
        plugkit::warning_sound();
        host<&Xproc::host_message_box>(splice_with("[%s]\x0A\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B" /* [%s]\nに書き込めませんでした。 */, name).c_str(),
                                       kSpliceListCaption, 0);
    }
    list_splice_files(s, name);
    refresh_shown_texts(s);
    return written;
}

bool save_list_as(SpliceState& s)
{
    std::string name;
    if (!splice_list_name(s, name)) return false;
    if (!splice_overwrite_ok(name, "\x82\xCD\x82\xE8\x8Cp\x82\xAC\x8E\xE8\x83\x8A\x83X\x83g\x83t\x83@\x83" "C\x83\x8B\x81u\x96\xBC\x91O\x82\xF0\x95t\x82\xAF\x82\xC4\x95\xDB\x91\xB6\x81v" /* はり継ぎ手リストファイル「名前を付けて保存」 */)) return false;
    // Forced, because the user asked for this file whether list mode is on or not.
    write_splice_list(s, name, true);
    return true;
}

bool new_list_file(SpliceState& s)
{
    std::string name;
    if (!splice_list_name(s, name)) return false;
    if (!splice_overwrite_ok(name, "\x82\xCD\x82\xE8\x8Cp\x82\xAC\x8E\xE8\x83\x8A\x83X\x83g\x83t\x83@\x83" "C\x83\x8B\x81u\x90V\x8BK\x8D\xEC\x90\xAC\x81v" /* はり継ぎ手リストファイル「新規作成」 */)) return false;
    // The records are cleared only after the name and the overwriting are settled, so a cancelled
    // command leaves them untouched.
    clear_splice_slots(s.list);
    write_splice_list(s, name, true);
    return true;
}

bool delete_list_file(SpliceState& s)
{
    const std::string name = selected_file_name(s);
    if (name.empty() || host<&Xproc::host_file_exists>(splice_path(name).c_str()) != 1) return false;
    if (splice_ask(splice_with("%s\x0A\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* %s\nを削除します。 */, name), kSpliceListCaption) != 1) return false;
    host<&Xproc::host_delete_file>(splice_path(name).c_str());
    // Only the file is gone; the records stay in memory. With the empty name no file is selected
    // any more, so a later command cannot write to the deleted one by accident.
    list_splice_files(s, "");
    refresh_shown_texts(s);
    return true;
}

bool search_record(SpliceState& s)
{
    std::string typed;
    if (!splice_edit(kSpliceRecordRow, kSpliceRecordColumn, s.current.name, typed)) return false;
    // The selection must be set before load_splice_record, which gets only the list and the
    // current record and so depends on it.
    s.list.selected = search_splice_slot(s.list, typed);
    load_splice_record(s.list, s.current, host_text_kit());
    refresh_shown_texts(s);
    return true;
}

bool register_record(SpliceState& s)
{
    std::string typed;
    if (!splice_record_name(s.current.name, typed)) return false;
    int slot = -1;
    const int same = find_splice_name(s.list, typed);
    if (same >= 0) {
        plugkit::warning_sound();
        // The lock is read from the stored line of the record to be replaced, not from the values
        // on the panel.
        const bool locked = parse_splice_line(s.list.slots[same].line, host_text_kit()).locked == 1;
        const char* pattern = locked ? "%s\x0A\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x91\xB6\x8D\xDD\x82\xB7\x82\xE9\x8F\xE3\x82\xC9\x83\x8D\x83" "b\x83N\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\x0A\x82\xBB\x82\xEA\x82\xC5\x82\xE0\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* %s\nはすでに存在する上にロックされています。\nそれでも上書きしますか？ */
                                     : "%s\x0A\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81" "B\x0A\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H" /* %s\nはすでに存在します。\n上書きしますか？ */;
        if (splice_ask(splice_with(pattern, typed), kSpliceListCaption) != 1) return false;
        s.list.slots[same] = SpliceSlot{};
        // Replacing a locked record locks the new one too, even if the panel's values were
        // unlocked.
        if (locked) s.current.locked = 1;
        slot = same;
    } else {
        // A new name needs a free slot; a negative result means the list is full.
        slot = free_splice_slot(s.list);
    }
    if (slot < 0) {
        // A full list keeps its records: nothing is overwritten.
        plugkit::warning_sound();
        host<&Xproc::host_message_box>("\x83\x8A\x83X\x83g\x82\xAA\x82\xA2\x82\xC1\x82\xCF\x82\xA2\x82\xC5\x82\xB7\x81i100\x8C\x8F\x81j\x81" "B" /* リストがいっぱいです（100件）。 */, kSpliceListCaption, 0);
        return false;
    }
    register_splice_record(s.list, s.current, slot, typed, host_text_kit());
    refresh_shown_texts(s);
    return true;
}

bool delete_record(SpliceState& s)
{
    if (splice_ask(splice_with("%s\x0A\x82\xF0\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB7\x81" "B" /* %s\nを削除します。 */, s.current.name), kSpliceListCaption) != 1) return false;
    if (s.list.selected < 0 || s.list.selected >= kSpliceSlots) return false;
    s.list.slots[s.list.selected].name.clear();
    store_splice_record(s.list, s.current, host_text_kit());
    // Removing a record shifts the others, so the list is sorted and the selection settled before
    // the shown texts are rebuilt.
    sort_and_select(s.list, s.current);
    refresh_shown_texts(s);
    return true;
}

}  // namespace beamjoint
