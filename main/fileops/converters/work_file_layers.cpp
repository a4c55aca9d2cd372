/*
 * Moves primitives between layers around a DWG or DXF conversion, in both directions. For a save,
 * WorkFileLayers hides the settings layer and puts the primitives of the single layer named "0" on
 * layer 0; its destructor undoes what the constructor recorded. After a read,
 * work_file_layer_zero_to_own_layer takes layer 0's primitives to a layer of the drawing's own.
 * Both walk the slots up to z->mat or a type of -1 and skip types of 0 or below.
 */
#include "main/fileops/converters/work_file_layers.h"

#include "main/drawlib/store/drawing_state.h"
#include "main/drawlib/store/drawing_store.h"

namespace {

bool work_file_layers_named(const ZumenRecord* z, int layer, const char* name)
{
    const char* own = z->layer_name[layer];
    return own != nullptr && std::string(own) == name;
}

// Sets the layer byte of the primitive's head slot.
void work_file_layers_put(ZumenRecord* z, int i, int layer)
{
    // The layer is the low byte of the word and the other 24 bits must stay: 0x00010205 put on
    // layer 3 becomes 0x00010203.
    z->slot_array[0][i] = static_cast<int32_t>((static_cast<uint32_t>(z->slot_array[0][i]) & ~0xFFu) |
                                               static_cast<uint32_t>(layer & 0xFF));
}

}  // namespace

WorkFileLayers::WorkFileLayers(ZumenRecord* z, int start, bool for_others) : z_(z), for_others_(for_others)
{
    if (!for_others_) return;
    settings_shown_ = z->disp_layer[kWorkFileSettingsLayer];
    z->disp_layer[kWorkFileSettingsLayer] = 0;

    // The one layer named "0", when the drawing's layer 0 is free (and has
    // no name but that one).
    if (z->layer_name[0] != nullptr && z->layer_name[0][0] != '\0' && !work_file_layers_named(z, 0, "0")) return;
    int named = -1;
    for (int l = 1; l < 256; ++l) {
        if (!work_file_layers_named(z, l, "0")) continue;
        if (named >= 0) return;  // two: neither goes
        named = l;
    }
    if (named < 0 || named == kWorkFileSettingsLayer) return;
    std::vector<int> slots;
    for (int i = start < 0 ? 0 : start; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int layer = zumen_layer(z, i);
        if (layer == 0) return;  // layer 0 holds something of its own
        if (layer == named) slots.push_back(i);
    }
    // Set only once the checks above have passed; while it is -1 the destructor restores just the
    // settings layer's visibility.
    named_zero_ = named;
    // Copied before the name is cleared below, since the destructor writes it back.
    named_zero_name_ = z->layer_name[named];
    moved_ = std::move(slots);
    for (const int i : moved_) work_file_layers_put(z, i, 0);
    xtov_set_layer_name(z, named, "");
}

WorkFileLayers::~WorkFileLayers()
{
    if (!for_others_) return;
    z_->disp_layer[kWorkFileSettingsLayer] = settings_shown_;
    if (named_zero_ < 0) return;
    for (const int i : moved_) work_file_layers_put(z_, i, named_zero_);
    xtov_set_layer_name(z_, named_zero_, named_zero_name_.c_str());
}

void work_file_layer_zero_to_own_layer(ZumenRecord* z, int start)
{
    if (z == nullptr) return;
    const int from = start < 0 ? 0 : start;
    bool used[256] = {}, any = false;
    // The scan starts at 0, not at from, so that layers used by earlier primitives are not taken
    // as free.
    for (int i = 0; i <= z->mat && zumen_type16(z, i) != -1; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int layer = zumen_layer(z, i);
        if (i >= from && layer == 0) any = true;
        else used[layer] = true;
    }
    if (!any) return;
    int target = -1;
    for (int l = 1; l < 255 && target < 0; ++l)
        if (l != kWorkFileSettingsLayer && work_file_layers_named(z, l, "0")) target = l;
    // Finds a layer only when the loop above found none: with layers 1 and 2 in use and 3 empty
    // and unnamed, 3 is taken.
    for (int l = 1; l < 255 && target < 0; ++l) {
        const bool named = z->layer_name[l] != nullptr && z->layer_name[l][0] != '\0';
        if (l != kWorkFileSettingsLayer && !used[l] && !named) target = l;
    }
    if (target < 0) return;  // every layer taken: layer 0 keeps them
    for (int i = from; i <= z->mat && zumen_type16(z, i) != -1; ++i)
        if (zumen_type16(z, i) > 0 && zumen_layer(z, i) == 0) work_file_layers_put(z, i, target);
    // The name goes with them: layer 0 keeps none.
    if (from == 0 || work_file_layers_named(z, 0, "0")) xtov_set_layer_name(z, 0, "");
    xtov_set_layer_name(z, target, "0");
    z->disp_layer[target] = 1;
    z->lock_layer[target] = 0;
}
