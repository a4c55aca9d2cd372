/*
 * Carries the layer-set table between memory, its text file and the selection state in the
 * settings. Reading lays the defaults first, parses the file over them through the LayerSetLines
 * interface, then takes selection, page and edit mode from the settings section named after the
 * file. Writing goes the other way and puts the state out before the file. The parser and the line
 * writer must visit the fields in the same order, since a line has nothing but its position to
 * tell what it holds.
 */
#include "plugins/utility/textdraft/layers/layer_set_file.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"
#include "plugins/utility/common/text_bytes.h"

namespace textdraft {

namespace {

// The host's line reader hands over at most 1023 bytes of a line; the rest
// of a longer line comes as the next reads.
constexpr size_t kLayerSetReadBytes = 1023;

}  // namespace

void layer_set_defaults(LayerSetTable& t)
{
    // Strings are reset as well, so a table used before keeps nothing. Page 2, item 3 gets layer
    // 10 * 2 + 3 + 1 = 24 and colour 4.
    for (int p = 0; p < kLayerSetPages; ++p) {
        LayerSetPage& page = t.pages[p];
        page.selected = 0;
        char title[8];
        std::snprintf(title, sizeof title, " M%1d", p);
        page.title = title;
        for (int i = 0; i < kLayerSetItems; ++i) {
            LayerSetItem& item = page.items[i];
            item = LayerSetItem{};
            item.layer = 10 * p + i + 1;
            item.colour = i + 1;
        }
    }
}

// Stops at the first byte that is not a digit and yields 0 when there is no digit, so "12.000000"
// gives 12 and "-x" gives 0.
int layer_set_leading_integer(const std::string& line)
{
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    long long v = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        v = v * 10 + (line[i++] - '0');
        // The cap is one above INT_MAX so that "-2147483648" still comes out exact. Capping at
        // each digit also keeps v * 10 within long long however many digits follow.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

void layer_set_parse(LayerSetTable& t, LayerSetLines& lines)
{
    // One line of the file: a longer one than the reader hands over at once
    // is read to its end and cut.
    auto next = [&](std::string& out, size_t limit) {
        if (!lines.read(out)) return false;
        std::string more;
        std::string piece = out;
        // A full piece means that the line goes on in the next read, and a shorter one ends it.
        // The tail beyond the size limit is still read, though no longer kept, or it would be
        // taken for the next field.
        while (piece.size() >= kLayerSetReadBytes && !lines.at_end() && lines.read(more)) {
            if (out.size() < 4 * kLayerSetReadBytes) out += more;
            piece = more;
        }
        if (out.size() > limit) out = utilkit::cut_to_fit(out, limit + 1);
        return true;
    };
    auto number = [&](int& field) {
        std::string line;
        // When no line is left the field is not touched, which is what keeps its default.
        if (!next(line, kLayerSetFieldBytes)) return false;
        field = layer_set_leading_integer(line);
        return true;
    };
    auto text = [&](std::string& field) { return next(field, kLayerSetFieldBytes); };
    for (int p = 0; p < kLayerSetPages; ++p) {
        LayerSetPage& page = t.pages[p];
        std::string title;
        if (!next(title, kLayerSetTitleBytes)) return;
        page.title = title;
        for (int i = 0; i < kLayerSetItems; ++i) {
            LayerSetItem& item = page.items[i];
            // The order of this chain is the file format. It stops at the first failed read, so
            // the items after it keep their defaults too.
            if (!text(item.name) || !number(item.layer) || !text(item.group) || !number(item.colour) ||
                !number(item.line_type) || !text(item.command) || !number(item.arg_type) || !text(item.args))
                return;
            if (lines.at_end()) return;
        }
    }
}

// Makes 5 * (1 + 10 * 8) = 405 calls. The flag marks the numeric fields, which arrive as plain
// integers such as "24"; the callback chooses their form on disk.
void layer_set_each_line(const LayerSetTable& t, void (*line)(void* context, const std::string& text, bool number),
                         void* context)
{
    auto num = [&](int v) { line(context, std::to_string(v), true); };
    for (const LayerSetPage& page : t.pages) {
        line(context, page.title, false);
        for (const LayerSetItem& item : page.items) {
            line(context, item.name, false);
            num(item.layer);
            line(context, item.group, false);
            num(item.colour);
            num(item.line_type);
            line(context, item.command, false);
            num(item.arg_type);
            line(context, item.args, false);
        }
    }
}

namespace {

// Borrows the handle: layer_set_read opens it and closes it after parsing.
class LayerSetHostLines final : public LayerSetLines {
public:
    explicit LayerSetHostLines(int handle) : handle_(handle) {}
    bool read(std::string& line) override
    {
        if (at_end()) return false;
        // Room for the reader's 1023 bytes and the terminator; zeroed, so the buffer is a valid
        // string before the call.
        char buffer[1024] = {};
        plugkit::host<&Xproc::host_input_line_into>(buffer, "", handle_);
        line = buffer;
        return true;
    }
    bool at_end() override { return plugkit::host<&Xproc::host_file_at_end>(handle_) != 0; }

private:
    int handle_;
};

std::string layer_set_key(int p) { return "sel_num[" + std::to_string(p) + "]"; }

double layer_set_state(const char* key, const std::string& section)
{
    // A host without this call reads as 0, the same value as a missing key.
    if (!plugkit::served<&Xproc::host_ini_read_double>()) return 0;
    return plugkit::table()->host_ini_read_double(key, nullptr, section.c_str(), 0.0);
}

void layer_set_put_state(const char* key, double value, const std::string& section)
{
    plugkit::host<&Xproc::host_ini_write_double>(key, value, static_cast<const char*>(nullptr), section.c_str());
}

}  // namespace

void layer_set_read(LayerSetTable& t, const std::string& folder, const std::string& name, int& page, int& edit_mode)
{
    layer_set_defaults(t);
    const std::string path = folder + name;
    const int handle = plugkit::host<&Xproc::host_open_text_file>(path.c_str(), "for input as", -1);
    if (handle >= 0) {
        LayerSetHostLines lines(handle);
        layer_set_parse(t, lines);
        plugkit::host<&Xproc::host_close_file>(handle);
    }
    // The state is read even if the file did not open, and its section is the bare file name
    // without the folder.
    for (int p = 0; p < kLayerSetPages; ++p) {
        const int v = plugkit::truncated(layer_set_state(layer_set_key(p).c_str(), name));
        // A hand-edited state outside the items reads as the first item.
        t.pages[p].selected = v >= 0 && v < kLayerSetItems ? v : 0;
    }
    page = plugkit::truncated(layer_set_state("Page", name));
    if (page < 0 || page >= kLayerSetPages) page = 0;
    edit_mode = plugkit::truncated(layer_set_state("E_Mode", name));
}

void layer_set_write(const LayerSetTable& t, const std::string& folder, const std::string& name, int page,
                     int edit_mode)
{
    layer_set_put_state("E_Mode", edit_mode, name);
    layer_set_put_state("Page", page, name);
    for (int p = 0; p < kLayerSetPages; ++p) layer_set_put_state(layer_set_key(p).c_str(), t.pages[p].selected, name);
    const std::string path = folder + name;
    const int handle = plugkit::host<&Xproc::host_open_text_file>(path.c_str(), "for output as", -1);
    // The state is already stored at this point, so it survives a table file that cannot be
    // opened.
    if (handle < 0) return;
    // Every line ends with CR LF on disk, as the table's other reader
    // expects, whatever the system's own line end is.
    layer_set_each_line(
        t,
        [](void* context, const std::string& text, bool number) {
            // The callback is a plain function pointer and cannot capture, so the handle travels
            // through the context.
            const int h = *static_cast<int*>(context);
            // The integer text goes back through a double, which holds any int exactly: "24" is
            // written as "24.000000".
            if (number)
                plugkit::host<&Xproc::host_write_number_to_file>(h, std::strtod(text.c_str(), nullptr), "%f\r\n");
            else
                plugkit::host<&Xproc::host_write_string_to_file>(h, text.c_str(), "%s");
            if (!number) plugkit::host<&Xproc::host_write_string_to_file>(h, "\r\n", "%s");
        },
        const_cast<int*>(&handle));
    plugkit::host<&Xproc::host_close_file>(handle);
}

}  // namespace textdraft
