/*
 * Reads and writes the layer tools' files through host file calls and runs the host's file dialog.
 * Paths are put together from folder, name and a fixed extension, and the parsing and formatting
 * of the contents is left to the layer-name file functions. Readers replace the caller's table
 * only after the file could be opened. A failed open or write sounds an error and shows a message,
 * whereas a declined question or a cancelled dialog just returns false.
 */
#include "plugins/aids/tierbook/table_files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "plugins/aids/tierbook/layer_table.h"
#include "plugins/common/prompts.h"
#include "plugins/common/state_fields.h"

namespace tierbook {

namespace {

using plugkit::host;

constexpr int kFileSetLines = 405;
constexpr int kFileNameLimit = 4 << 20;  // far above 256 lines of 1000 bytes

// The pattern must hold exactly one %s, which takes the path in its displayed form. A message
// longer than 1023 bytes is cut by snprintf.
void files_report(const char* pattern, const std::string& path)
{
    host<&Xproc::play_error_sound>();
    char text[1024];
    std::snprintf(text, sizeof text, pattern, plugkit::shown_path(path).c_str());
    host<&Xproc::message_line_show>(static_cast<const char*>(text));
}

void files_unreadable(const std::string& path)
{
    files_report("%s \x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B" /* %s を読めませんでした。 */,
                 path);
}

// True when the host can open the file for reading.
bool files_openable(const std::string& path)
{
    const int h = host<&Xproc::host_open_text_file>(path.c_str(), "for input as", 0);
    if (h < 0) return false;
    host<&Xproc::host_close_file>(h);
    return true;
}

}  // namespace

// The file is opened once as a test, so a missing file is reported before the table is touched.
// The second access then reads it whole, up to the buffer's size.
bool read_name_file(const std::string& folder, const std::string& name, LayerNameTable& table)
{
    const std::string path = folder + name + ".LNF";
    if (!files_openable(path)) {
        files_unreadable(path);
        return false;
    }
    std::vector<char> buffer(kFileNameLimit);
    const int got = host<&Xproc::host_read_file_into>(buffer.data(), path.c_str(), kFileNameLimit);
    // A byte count of zero or less is passed on as an empty text, which keeps the cast to size_t
    // from turning a negative count into a huge length.
    table = read_layer_name_file(std::string(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0));
    return true;
}

// Stops at the end of the file or after 405 lines, whichever comes first, and leaves the rest
// unread. When the open fails, `lines` keeps its former contents.
bool set_file_lines(const std::string& path, std::vector<std::string>& lines)
{
    const int h = host<&Xproc::host_open_text_file>(path.c_str(), "for input as", 0);
    if (h < 0) return false;
    lines.clear();
    while (static_cast<int>(lines.size()) < kFileSetLines && host<&Xproc::host_file_at_end>(h) == 0) {
        char line[2048] = {};
        host<&Xproc::host_input_line_into>(line, static_cast<const char*>(nullptr), h);
        // The last byte is forced to zero so that building the string below cannot run past the
        // buffer.
        line[sizeof line - 1] = '\0';
        lines.emplace_back(line);
    }
    host<&Xproc::host_close_file>(h);
    return true;
}

bool read_set_file(const std::string& folder, const std::string& name, LayerNameTable& table)
{
    const std::string path = folder + name + ".LAT";
    std::vector<std::string> lines;
    if (!set_file_lines(path, lines)) {
        files_unreadable(path);
        return false;
    }
    table = read_layer_set_lines(lines);
    return true;
}

// False has two meanings here: the user declined to overwrite, which is silent, or the write
// failed, which is reported.
bool write_name_file(const std::string& folder, const std::string& name, const LayerNameTable& table)
{
    const std::string path = folder + name + ".LNF";
    if (host<&Xproc::host_file_exists>(path.c_str()) == 1) {
        char question[1024];
        std::snprintf(question, sizeof question,
                      "%s \x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81" "B\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xC4\x82\xE0\x82\xA2\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81H" /* %s は存在します。上書きしてもいいですか？ */,
                      plugkit::shown_path(path).c_str());
        if (host<&Xproc::prompt_wait_input>(static_cast<const char*>(question)) != 1) return false;
    }
    const std::string text = layer_name_file_text(table);
    bool written = false;
    if (text.empty()) {
        // An empty table is an empty file.
        const int h = host<&Xproc::host_open_text_file>(path.c_str(), "for output as", 0);
        // Opening for output and closing again leaves a file without contents. It counts as
        // written only when the close returns 1.
        if (h >= 0) written = host<&Xproc::host_close_file>(h) == 1;
    } else {
        written = host<&Xproc::host_write_file>(text.c_str(), path.c_str(), static_cast<int>(text.size())) == 1;
    }
    if (!written)
        files_report("%s \x82\xF0\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B" /* %s を書き込めませんでした。 */,
                     path);
    return written;
}

// The dialog talks through the sel_ fields of the shared state: the starting values are copied in,
// limited to each field's size, and the choice is read back afterwards. On a cancel the caller's
// strings stay unchanged.
bool choose_file(int mode, const char* filter, std::string& folder, std::string& name, std::string& extension)
{
    Xval* x = plugkit::xv();
    plugkit::copy_whole_characters(x->sel_folder, sizeof x->sel_folder, folder.c_str());
    plugkit::copy_whole_characters(x->sel_file, sizeof x->sel_file, name.c_str());
    plugkit::copy_whole_characters(x->sel_ext, sizeof x->sel_ext, ".LNF");
    plugkit::copy_whole_characters(x->sel_filter, sizeof x->sel_filter, filter);
    plugkit::copy_whole_characters(x->sel_title, sizeof x->sel_title,
                                   "\x83\x8C\x83" "C\x83\x84\x96\xBC\x8F\xCC\x8A\xC7\x97\x9D" /* レイヤ名称管理 */);
    x->sel_use_ini = 0;
    x->sel_mode = mode;
    // Cleared before the dialog runs, so a 1 left by an earlier dialog cannot pass for a new
    // choice.
    x->sel_result = 0;
    host<&Xproc::file_run_select_dialog>();
    if (x->sel_result != 1) return false;
    folder = x->sel_folder;
    name = x->sel_file;
    extension = x->sel_ext;
    return true;
}

}  // namespace tierbook
