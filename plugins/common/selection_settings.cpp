/*
 * Swaps the host's selection settings for the command's own during the object's lifetime, using
 * one table that ties each key to its state field and default. Constructor and destructor apply
 * the same scope test, so a field that was not saved is not restored either.
 */
#include "plugins/common/selection_settings.h"

#include "plugins/common/settings.h"
#include "plugins/common/state_fields.h"

namespace plugkit {

namespace {

struct SelectionKey {
    const char* key;
    int32_t& (*field)();
    double fallback;
};
const SelectionKey kSelectionKeys[8] = {
    {"TAGMD", &target_mode, 0},          {"TAGCH", &select_confirm, 0},
    {"TAGSEG", &select_group_no, 1},     {"TAGLAY", &select_layer_no, 1},
    {"TAG_L", &select_filter_line, 0},   {"TAG_C", &select_filter_colour, 0},
    {"TAG_S", &select_filter_style, 0},  {"TAGEXT", &select_extent, 0},
};

// 0 and 7 are the positions of TAGMD and TAGEXT in kSelectionKeys, so reordering that table means
// changing them here.
bool in_scope(SelectionSettings::Scope scope, int k) { return scope == SelectionSettings::kAll || k == 0 || k == 7; }

}  // namespace

SelectionSettings::SelectionSettings(Scope scope) : scope_(scope)
{
    if (xv() == nullptr) return;
    for (int k = 0; k < 8; ++k) {
        if (!in_scope(scope_, k)) continue;
        const SelectionKey& s = kSelectionKeys[k];
        saved_[k] = s.field();
        const double fallback = scope_ == kTypeAndExtent && k == 0 ? 1 : s.fallback;
        s.field() = truncated(read_number(s.key, fallback));
    }
}

SelectionSettings::~SelectionSettings()
{
    if (xv() == nullptr) return;
    for (int k = 0; k < 8; ++k) {
        if (!in_scope(scope_, k)) continue;
        const SelectionKey& s = kSelectionKeys[k];
        // The write has to come first, because the next line overwrites the command's value in the
        // field.
        write_number(s.key, s.field());
        s.field() = saved_[k];
    }
}

}  // namespace plugkit
