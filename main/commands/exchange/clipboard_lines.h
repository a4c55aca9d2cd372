// "文字で線を引": the clipboard text as a list of typed points, one a line
// ("_", CR or a zero byte end a line; LF is ignored), each point drawn as a
// line from the one before, counted from a base point.  Every line must be
// a typed point ("x,y" from the previous point, "*x,y" from the base point,
// "/d,a" polar, plain numbers); one that is not refuses the whole text
// before anything is drawn, and nothing of the text is ever run as a
// command.
#pragma once

#include <string>
#include <vector>

// One typed point of the clipboard text.
struct TypedPoint {
    enum Mode { kRelative, kAbsolute, kPolar } mode = kRelative;
    double a = 0, b = 0;
};

// Splits clipboard text into its lines as the typed line would take them
// (at most 250 bytes a line; empty lines dropped).
std::vector<std::string> clipboard_point_lines(const std::string& text);
// Reads one line as a typed point; false when it is not one.
bool parse_typed_point(const std::string& line, TypedPoint* point);

// Draws the clipboard's points; `ask_base` asks a base point each round,
// else the drawing origin is the base point and one round is run.
void paste_lines_from_text(bool ask_base);
