// The settings of TATEGUI: the record one run works on, the attributes of
// the eleven drawing elements with their defaults (what "ｼｽﾃﾑ既定値"
// restores), and the ".TTG" attribute file: eleven "ATTRIB" lines, one per
// element, and a "MOJIH" line with the text height and no line end.
// Values read from a file are clamped to the panel's ranges, so a hand-made
// file never puts a layer 300 or a colour 99 into a primitive.
#pragma once

#include <string>

namespace textdraft {

constexpr int kFittingElements = 11;

// Attributes of one element (index 1 .. 11; 0 is the working wall).
struct FittingElement {
    int laysw = 0;  // 0 the active layer, otherwise `layer`
    int layer = 0;  // 1 .. 200
    int grpsw = 0;  // 0 the active group, 1 `group`, 2 a fresh unused group
    int group = 0;  // 1 .. 32000
    int color = 0;  // 1 .. 15
    int style = 0;  // 1 .. 8
};

struct FittingSettings {
    int sec_snap_sw = 0;
    int sec_snap = 2;
    int trd_snap_sw = 0;
    int trd_snap = 0;
    int f_type = 0;
    double f_width = 900;
    double f_height = 2000;
    double f_offset = 0;
    int f_offsw = 0;
    int f_origin = 0;    // 0 端合わせ, 1 中心合わせ
    int f_houraku = 0;   // 0 包絡する, 1 包絡しない
    int f_kakikomi = 0;  // 0 ＷＨ書込, 1 しない
    double f_kakikomi_height = 0;
    double scale = 0;
    int f_scale_mode = 0;  // 0 the drawing's, 1 50, 2 100, 3 f_scale_ninni
    double f_scale_ninni = 100;
    double depth = 0;
    int f_settei_sw = 0;
    FittingElement elements[kFittingElements + 1];
};

// The default attributes of element i (1 .. 11).
FittingElement fitting_default_element(int i);
// Elements 1 .. 11 to their defaults; the text height is kept.
void fitting_restore_defaults(FittingSettings& s);
// A value clamped to the panel's range of one of the six element fields
// (0 laysw .. 5 style).
int fitting_clamp_element_field(int field, int value);
void fitting_set_element_field(FittingElement& e, int field, int value);
int fitting_element_field(const FittingElement& e, int field);

// The settings keys of the six element fields, "f_laysw[%d]" .. "f_style[%d]".
std::string fitting_element_key(int field, int i);

// The eleven "ATTRIB\t..." lines without line ends, and the "MOJIH\t%f" line.
std::string fitting_attrib_line(const FittingSettings& s, int i);
std::string fitting_height_line(const FittingSettings& s);

// Where the reader takes its lines and how it splits them into tokens (the
// host's token service: the token taken off the front of the line).
class FittingLines {
public:
    virtual ~FittingLines() = default;
    virtual bool at_end() = 0;
    virtual std::string read() = 0;
};
using FittingTakeToken = int (*)(char* line, char* token);
void fitting_parse(FittingSettings& s, FittingLines& lines, FittingTakeToken take);

// With the host's text files: 1 after writing or reading, 0 when the file
// cannot be opened (nothing changed then).
int fitting_write_file(const char* path, const FittingSettings& s);
int fitting_read_file(const char* path, FittingSettings& s);

// The plug-in settings of section "TATEGUI": every key but "settei_file".
void fitting_load_settings(FittingSettings& s);
void fitting_save_settings(const FittingSettings& s);

}  // namespace textdraft
