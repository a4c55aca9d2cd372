// A layer-set table file (".LAT") may be anything the user picks or edits
// by hand: the reader of textdraft, fed by the program's own text-file
// services, must take any bytes, keep titles within 15 bytes and fields
// within 1016, and a table it read
// must be written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "platform/files/win_paths.h"
#include "plugins/utility/textdraft/layers/layer_set_file.h"

namespace {

// The reader's lines through the program's text-file services, as the
// plug-in's command gets them through the callback table.
class ProgramLines final : public textdraft::LayerSetLines {
public:
    explicit ProgramLines(int handle) : handle_(handle) {}
    bool read(std::string& line) override
    {
        if (at_end()) return false;
        char buffer[1024] = {};
        host_input_line_into(buffer, "", handle_);
        line = buffer;
        return true;
    }
    bool at_end() override { return host_file_at_end(handle_) != 0; }

private:
    int handle_;
};

textdraft::LayerSetTable read_path(const std::string& path)
{
    textdraft::LayerSetTable t;
    textdraft::layer_set_defaults(t);
    const int handle = host_open_text_file(path.c_str(), "for input as", -1);
    // A file that was just written always opens: else the reader is never reached.
    FUZZ_CHECK(handle >= 0);
    if (handle >= 0) {
        ProgramLines lines(handle);
        textdraft::layer_set_parse(t, lines);
        host_close_file(handle);
    }
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The text-file handles of a started host.
    static const bool state = [] {
        host_allocate_state();
        for (TextFile*& f : host_xval()->FILE_LIST) f = static_cast<TextFile*>(std::calloc(1, sizeof(TextFile)));
        return true;
    }();
    (void)state;
    const std::string path = platform::to_stored_path(fuzz::scratch_file("lat_file_fuzz.LAT", data, size));
    const textdraft::LayerSetTable t = read_path(path);
    std::string written;
    for (const textdraft::LayerSetPage& p : t.pages) {
        FUZZ_CHECK(p.title.size() <= textdraft::kLayerSetTitleBytes);
        for (const textdraft::LayerSetItem& item : p.items)
            for (const std::string* f : {&item.name, &item.group, &item.command, &item.args})
                FUZZ_CHECK(f->size() <= textdraft::kLayerSetFieldBytes);
    }
    textdraft::layer_set_each_line(
        t,
        [](void* context, const std::string& text, bool number) {
            std::string& out = *static_cast<std::string*>(context);
            out += number ? std::to_string(textdraft::layer_set_leading_integer(text)) + ".000000" : text;
            out += "\r\n";
        },
        &written);
    const std::string again = platform::to_stored_path(fuzz::scratch_file(
        "lat_file_fuzz_again.LAT", reinterpret_cast<const uint8_t*>(written.data()), written.size()));
    const textdraft::LayerSetTable back = read_path(again);
    for (int p = 0; p < textdraft::kLayerSetPages; ++p) {
        // Lines holding a CR of their own read back as two lines; the rest
        // reads back the same.
        FUZZ_CHECK(back.pages[p].title == t.pages[p].title || t.pages[p].title.find('\r') != std::string::npos);
        for (int i = 0; i < textdraft::kLayerSetItems; ++i) {
            const textdraft::LayerSetItem& a = t.pages[p].items[i];
            const textdraft::LayerSetItem& b = back.pages[p].items[i];
            FUZZ_CHECK(a.layer == b.layer && a.colour == b.colour && a.line_type == b.line_type &&
                       a.arg_type == b.arg_type);
            FUZZ_CHECK(a.name == b.name && a.group == b.group && a.command == b.command && a.args == b.args);
        }
    }
    return 0;
}
