// The settings memories of PLOT_BATCH and the file list of its folder.
#include <cstring>
#include <string>
#include <vector>

#include "plugins/common/host_services.h"
#include "plugins/common/plugin_core.h"
#include "plugins/common/prompts.h"
#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/sheets/plot_batch/batch_state.h"

namespace plot_batch {

namespace {

constexpr const char* kSettingsSection = "PLOT_BATCH";
// The literal is split before "B" because a hex escape takes in as many hex digits as follow it:
// "\x81B" would be read as one escape with the value 0x81B, too large for a char.
constexpr const char* kNoFolder =
    "\x8Ew\x92\xE8\x82\xCC\x83z\x83\x8B\x83_\x81[\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81""B";
// 指定のホルダーが見つかりません。

std::string settings_text(const char* text) { return text != nullptr ? text : ""; }

// The returned pointer takes the place of `old`, so the caller has to store it back into the same
// field and drop the old one. A field that has no string yet passes null.
char* settings_assign(char* old, const std::string& text)
{
    return plugkit::host<&Xproc::host_string_assign>(old, text.c_str(), static_cast<const char*>(nullptr), 0);
}

// The text is copied into a std::string before the host's string is freed, so the caller has
// nothing to release. A null from the read gives the fallback.
std::string settings_read_text(const std::string& key, const std::string& fallback)
{
    char* read = plugkit::host<&Xproc::host_ini_read_string_alloc>(
        static_cast<char*>(nullptr), key.c_str(), plugkit::ini_path(), kSettingsSection, fallback.c_str());
    const std::string text = read != nullptr ? read : fallback;
    plugkit::host<&Xproc::host_string_free>(static_cast<void*>(read));
    return text;
}

// Asks first whether the host serves the call and goes through the table after that, so a host
// without it yields `fallback`: paper_layer_number, for one, then comes out as 200.
double settings_read_number(const std::string& key, double fallback)
{
    if (!plugkit::served<&Xproc::host_ini_read_double>()) return fallback;
    return plugkit::table()->host_ini_read_double(key.c_str(), plugkit::ini_path(), kSettingsSection, fallback);
}

void settings_write_number(const std::string& key, double value)
{
    plugkit::host<&Xproc::host_ini_write_double>(key.c_str(), value, plugkit::ini_path(), kSettingsSection);
}

void settings_write_text(const std::string& key, const char* value)
{
    plugkit::host<&Xproc::host_ini_write_string>(key.c_str(), value != nullptr ? value : "", plugkit::ini_path(),
                                                 kSettingsSection);
}

int settings_clamp(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

// The plug-in's folder, where the folder of a memory starts.
std::string settings_plugin_folder()
{
    const char* f = plugkit::xv()->dll_folder;
    std::string folder = f != nullptr ? f : "";
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}

// An empty folder stays empty instead of turning into "\", so batch_list_build can still tell that
// none was given. "C:\plans" becomes "C:\plans\".
std::string settings_with_separator(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

}  // namespace

// The array is static, so callers share one copy that starts at zero. The returned reference lets
// them write into it and keeps its length in the type.
int32_t (&batch_sort_orders())[kColumnTotal]
{
    static int32_t orders[kColumnTotal] = {};
    return orders;
}

void batch_settings_free(BatchPrintSettings& s)
{
    // Goes over the addresses of the fields so that it can set them to null as well; a later
    // batch_settings_load then hands settings_assign a null and not a freed pointer.
    for (char** p : {&s.print_on_layer_char, &s.print_off_layer_char, &s.holder}) {
        plugkit::host<&Xproc::host_string_free>(static_cast<void*>(*p));
        *p = nullptr;
    }
}

// The ini file may hold odd values, so they are brought into range: a switch stored as 5 becomes
// 1, a paper_layer_number of 500 becomes 200, a view_div_x of 0 becomes 1. b.memory and
// layer_flags stay as they were; the flags need a batch_build_layer_flags call afterwards.
void batch_settings_load(BatchState& b, int memory)
{
    using plugkit::set_key;
    BatchPrintSettings& s = b.s;
    auto number = [&](const char* key, double fallback) { return settings_read_number(set_key(key, memory), fallback); };
    auto integer = [&](const char* key, double fallback) { return plugkit::truncated(number(key, fallback)); };
    s.paper_layer_sw = integer("m_renzoku->paper_layer_sw", 0) != 0 ? 1 : 0;
    s.paper_layer_number = settings_clamp(integer("m_renzoku->paper_layer_number", 200), 1, 200);
    s.print_on_layer_sw = integer("m_renzoku->print_on_layer_sw", 0) != 0 ? 1 : 0;
    s.print_off_layer_sw = integer("m_renzoku->print_off_layer_sw", 0) != 0 ? 1 : 0;
    s.print_on_layer_char =
        settings_assign(s.print_on_layer_char, settings_read_text(set_key("m_renzoku->print_on_layer_char", memory), ""));
    s.print_off_layer_char = settings_assign(
        s.print_off_layer_char, settings_read_text(set_key("m_renzoku->print_off_layer_char", memory), ""));
    s.holder = settings_assign(
        s.holder, settings_read_text(set_key("m_renzoku->holder", memory), settings_plugin_folder()));
    s.view_style = integer("m_renzoku->view_style", 0);
    s.view_div_x = settings_clamp(integer("m_renzoku->view_div_x", 2), 1, 10);
    s.view_div_y = settings_clamp(integer("m_renzoku->view_div_y", 2), 1, 10);
    for (int t = 0; t < kTypeCount; ++t) {
        // Types 0 and 1 are on when their key is missing, in step with the initial values in
        // BatchPrintSettings.
        const std::string key = "m_renzoku->ext_sw[" + std::to_string(t) + "]";
        s.ext_sw[t] = plugkit::truncated(settings_read_number(set_key(key.c_str(), memory), t < 2 ? 1 : 0)) != 0 ? 1 : 0;
    }
    s.zumen_settei_sw = integer("m_renzoku->zumen_settei_sw", 0) != 0 ? 1 : 0;
    s.print_bairitu_sw = settings_clamp(integer("m_renzoku->print_bairitu_sw", 0), 0, 2);
    s.print_bairitu = number("m_renzoku->print_bairitu", 0);
    // The negated test also catches NaN, for which `>= 0` is false; a plain `< 0` would let it
    // through.
    if (!(s.print_bairitu >= 0)) s.print_bairitu = 0;
}

// The key names must match those in batch_settings_load, or a value falls back to its default at
// the next load. layer_flags is left out because it is derived from the switches and texts.
void batch_settings_save(BatchState& b, int memory)
{
    using plugkit::set_key;
    const BatchPrintSettings& s = b.s;
    auto number = [&](const char* key, double v) { settings_write_number(set_key(key, memory), v); };
    number("m_renzoku->paper_layer_sw", s.paper_layer_sw);
    number("m_renzoku->paper_layer_number", s.paper_layer_number);
    number("m_renzoku->print_on_layer_sw", s.print_on_layer_sw);
    number("m_renzoku->print_off_layer_sw", s.print_off_layer_sw);
    settings_write_text(set_key("m_renzoku->print_on_layer_char", memory), s.print_on_layer_char);
    settings_write_text(set_key("m_renzoku->print_off_layer_char", memory), s.print_off_layer_char);
    settings_write_text(set_key("m_renzoku->holder", memory), s.holder);
    number("m_renzoku->view_style", s.view_style);
    number("m_renzoku->view_div_x", s.view_div_x);
    number("m_renzoku->view_div_y", s.view_div_y);
    for (int t = 0; t < kTypeCount; ++t) {
        const std::string key = "m_renzoku->ext_sw[" + std::to_string(t) + "]";
        settings_write_number(set_key(key.c_str(), memory), s.ext_sw[t]);
    }
    number("m_renzoku->zumen_settei_sw", s.zumen_settei_sw);
    number("m_renzoku->print_bairitu_sw", s.print_bairitu_sw);
    number("m_renzoku->print_bairitu", s.print_bairitu);
}

void batch_build_layer_flags(BatchState& b)
{
    auto parse = [](const char* text) { return plugkit::host<&Xproc::host_parse_number>(text); };
    // The flags do not follow the settings by themselves: call this again after a switch or a
    // layer text changes. A null text goes in as an empty one.
    batch_layer_flags(b.s.layer_flags, b.s.print_on_layer_sw == 1, settings_text(b.s.print_on_layer_char),
                      b.s.print_off_layer_sw == 1, settings_text(b.s.print_off_layer_char), parse);
}

int batch_list_build(BatchState& b)
{
    Xval* x = plugkit::xv();
    // A folder typed as the system shows it ("/home/a/") is kept stored.
    const std::string typed = settings_text(b.s.holder);
    const std::string stored = plugkit::stored_path(typed);
    if (stored != typed) b.s.holder = settings_assign(b.s.holder, stored);
    const std::string folder = settings_with_separator(stored);
    // Checked before the list is cleared. With a missing folder the old entries and scroll
    // position remain, so the 0 returned here does not mean that b.entries is empty.
    if (folder.empty() || !plugkit::folder_exists(folder)) {
        plugkit::host<&Xproc::play_error_sound>();
        plugkit::host<&Xproc::prompt_wait_input>(kNoFolder);
        return 0;
    }
    b.entries.clear();
    b.scroll = 0;
    const int found = plugkit::host<&Xproc::host_scan_folder_to_lists>(folder.c_str(), "*.*", 0);
    // kMaxBatchEntries limits the accepted files; names skipped below do not use up room.
    for (int i = 0; i < found && i < x->folder_file_count && b.entries.size() < kMaxBatchEntries; ++i) {
        const std::string file = x->folder_file_names[i] != nullptr ? x->folder_file_names[i] : "";
        const size_t dot = file.rfind('.');
        // The dot must have something before it: "plan.v2.gyw" gives the name "plan.v2" and the
        // extension "gyw", while "readme" and ".gyw" are passed over.
        if (dot == std::string::npos || dot == 0) continue;
        const int type = batch_type_of(file.substr(dot + 1));
        if (type < 0) continue;
        BatchEntry e;
        e.name = file.substr(0, dot);
        e.type = type;
        // Going through uint32_t before widening keeps the size from being negative: a 32-bit
        // -1294967296 becomes 3000000000.
        const int64_t size = static_cast<uint32_t>(x->folder_file_sizes[i]);
        e.count = batch_slot_count(type, size);
        e.date = batch_date_text(x->folder_file_dates[i]);
        if (type == kTypeGyp || type == kTypeGyw) {
            char head[776 + 80] = {};
            const std::string path = folder + file;
            const bool exists = plugkit::host<&Xproc::host_file_exists>(path.c_str()) == 1;
            // Asks for 80 bytes past the comment's offset, so that offset may be at most 776 for
            // the data to fit in `head`.
            const int got = exists ? plugkit::host<&Xproc::host_read_file_into>(head, path.c_str(),
                                                                               batch_comment_offset(type) + 80)
                                   : 0;
            e.comment = batch_comment_from(type, head, got, size, exists);
        } else {
            e.comment = batch_type_comment(type);
        }
        b.entries.push_back(std::move(e));
    }
    batch_sort(b.entries, kColumnName, false);
    // The remembered order of the name column is reset to agree with the sort just made; the other
    // columns keep theirs.
    batch_sort_orders()[kColumnName] = 0;
    return static_cast<int>(b.entries.size());
}

}  // namespace plot_batch
