// What MASS's commands share: their settings in the plug-in's settings file
// (the running command's section unless named), host strings bound to
// panel text fields, the slots of the current drawing as they read them,
// picks at the clicked point and the panel pieces they all build.
#pragma once

#include <cstdint>
#include <string>

#include "main/host/table/xproc.h"
#include "plugins/detail/mass/mark_shapes.h"

namespace mass {

// Settings; a null section is the running command's.
double mass_read(const char* key, double fallback, const char* section = nullptr);
void mass_write(const char* key, double value, const char* section = nullptr);
// A text setting, at most `limit` bytes of it.
std::string mass_read_text(const char* key, size_t limit, const char* section = nullptr);
void mass_write_text(const char* key, const std::string& value, const char* section = nullptr);

// Host strings.
void mass_assign(char*& field, const std::string& text);
void mass_release(char*& field);

// ---- the current drawing ----
// The type word's low 16 bits as a signed value: > 0 live, 0 deleted, -1
// the end.
int mass_type16(int index);
int mass_kind(int index);
int mass_layer(int index);
// The index of the end marker.
int mass_end();
constexpr int kLineKind = 2, kArcKind = 3;
struct MassArc {
    MarkPoint centre;
    double radius = 0;
    double from = 0, to = 0;  // degrees
};
// An arc or circle as its two slots hold it.
MassArc mass_arc(int index);
MarkPoint mass_line_start(int index);
MarkPoint mass_line_end(int index);

// The tracker's codes of a pick (4, 1, no rubber band) and the pick
// itself; true for a left click.
bool mass_ask_pick(const char* prompt);
// The nearest line (lines) or arc (otherwise) at the clicked point; -1
// when none.
int mass_pick_at_click(bool lines);

// The view's device context that drawings on the view go to (the back
// buffer while the view is double-buffered), as the host's own drawing
// services take it.
HostDC mass_view_dc();

// ---- panel pieces ----
void mass_caption(int row, int first, int last, const char* text);
void mass_text_field(int row, int first, int last, char** text, int key, bool editable = true);
// The selection-type controls at row 0, column 0.
void mass_selection_modes();

// The word in front of the selection prompts: "範囲指定".
extern const char* const kRangeWord;

}  // namespace mass
