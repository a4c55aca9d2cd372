/*
 * Moves the frame settings between a FittingSettings object and two stores: the plugin's numeric
 * settings and a text file written and read through the host. The text file takes one line for
 * each element and then the text height, while the numeric store also holds the sizes, options and
 * snap modes. One key table drives both loading and saving of the plain fields, so a field added
 * there is handled in both directions. The elements follow, each field under a key built from its
 * field number and element number.
 */
#include "plugins/utility/textdraft/fitting/fitting_settings.h"

#include "plugins/common/plugin_core.h"
#include "plugins/common/settings.h"
#include "plugins/utility/textdraft/fitting/frame_geometry.h"

namespace textdraft {

namespace {

// Lets the parser pull lines from an open host file without knowing about handles. It only borrows
// the handle: the function that opened the file closes it.
class FittingHostLines final : public FittingLines {
public:
    explicit FittingHostLines(int handle) : handle_(handle) {}
    bool at_end() override { return plugkit::host<&Xproc::host_file_at_end>(handle_) != 0; }
    std::string read() override
    {
        char buffer[1024] = {};
        plugkit::host<&Xproc::host_input_line_into>(buffer, "", handle_);
        // The last byte is forced to zero, so the conversion to std::string stops inside the
        // buffer however long the line was.
        buffer[sizeof buffer - 1] = '\0';
        return buffer;
    }

private:
    int handle_;
};

int fitting_host_take_token(char* line, char* token)
{
    return plugkit::host<&Xproc::host_take_token>(line, token);
}

}  // namespace

int fitting_write_file(const char* path, const FittingSettings& s)
{
    const int handle = plugkit::host<&Xproc::host_open_text_file>(path, "for output as", -1);
    if (handle < 0) return 0;
    for (int i = 1; i <= kFittingElements; ++i)
        plugkit::host<&Xproc::host_write_string_to_file>(handle, fitting_attrib_line(s, i).c_str(), "%s\n");
    plugkit::host<&Xproc::host_write_number_to_file>(handle, s.f_kakikomi_height, "MOJIH\t%f");
    plugkit::host<&Xproc::host_close_file>(handle);
    return 1;
}

// Returns 1 once the file could be opened, whatever the parser found in it. The parser works
// directly on s, so a caller that may need the old values passes a copy.
int fitting_read_file(const char* path, FittingSettings& s)
{
    const int handle = plugkit::host<&Xproc::host_open_text_file>(path, "for input as", -1);
    if (handle < 0) return 0;
    FittingHostLines lines(handle);
    fitting_parse(s, lines, fitting_host_take_token);
    plugkit::host<&Xproc::host_close_file>(handle);
    return 1;
}

namespace {

// Exactly one of the two member pointers is set in a row; loading and saving test `integer` and
// otherwise follow `real`, so a row with neither would dereference a null member pointer.
struct FittingKey {
    const char* key;
    int FittingSettings::*integer;
    double FittingSettings::*real;
    double fallback;
};

// In the order they are written back.
const FittingKey kFittingKeys[] = {
    {"sec_snap_sw", &FittingSettings::sec_snap_sw, nullptr, 0},
    {"sec_snap", &FittingSettings::sec_snap, nullptr, 2},
    {"trd_snap_sw", &FittingSettings::trd_snap_sw, nullptr, 0},
    {"trd_snap", &FittingSettings::trd_snap, nullptr, 0},
    {"f_type", &FittingSettings::f_type, nullptr, 0},
    {"f_width", nullptr, &FittingSettings::f_width, 900},
    {"f_height", nullptr, &FittingSettings::f_height, 2000},
    {"f_offset", nullptr, &FittingSettings::f_offset, 0},
    {"f_offsw", &FittingSettings::f_offsw, nullptr, 0},
    {"f_origin", &FittingSettings::f_origin, nullptr, 0},
    {"f_houraku", &FittingSettings::f_houraku, nullptr, 0},
    {"f_kakikomi", &FittingSettings::f_kakikomi, nullptr, 0},
    {"f_kakikomi_height", nullptr, &FittingSettings::f_kakikomi_height, 0},
    {"f_scale_mode", &FittingSettings::f_scale_mode, nullptr, 0},
    {"f_scale_ninni", nullptr, &FittingSettings::f_scale_ninni, 100},
    {"f_settei_sw", &FittingSettings::f_settei_sw, nullptr, 0},
};

}  // namespace

void fitting_load_settings(FittingSettings& s)
{
    for (const FittingKey& k : kFittingKeys) {
        const double v = plugkit::read_number(k.key, k.fallback);
        if (k.integer != nullptr)
            s.*k.integer = plugkit::truncated(v);
        else
            s.*k.real = v;
    }
    for (int i = 1; i <= kFittingElements; ++i) {
        // The fallback for a missing key is the same field of the built-in element, so an element
        // stored only in part is completed field by field.
        const FittingElement d = fitting_default_element(i);
        for (int f = 0; f < 6; ++f)
            fitting_set_element_field(
                s.elements[i], f,
                plugkit::truncated(plugkit::read_number(fitting_element_key(f, i), fitting_element_field(d, f))));
    }
    s.elements[0] = FittingElement{};
    // A hand-edited kind outside the five would cut the wall open with no
    // frame in it: the first kind instead.
    if (s.f_type < 0 || s.f_type >= kFrameKinds) s.f_type = 0;
}

void fitting_save_settings(const FittingSettings& s)
{
    for (const FittingKey& k : kFittingKeys)
        plugkit::write_number(k.key, k.integer != nullptr ? static_cast<double>(s.*k.integer) : s.*k.real);
    for (int i = 1; i <= kFittingElements; ++i)
        for (int f = 0; f < 6; ++f)
            plugkit::write_number(fitting_element_key(f, i), fitting_element_field(s.elements[i], f));
}

}  // namespace textdraft
