// Layer and layer-group names, and their companion file.
#include <cstring>

#include "main/drawlib/store/drawing_state.h"
#include "main/files/exchange/layer_name_file.h"
#include "main/base/basic_utils.h"

namespace {

int layer_names_set_name(char*& slot, const char* text)
{
    slot = host_string_build(slot, text ? text : "", nullptr, 0);
    return 1;
}

int name_through_handle(ZumenHandle h, int index, char* buffer, int set, bool group)
{
    if (!h || !buffer || index < 0 || index > 255) return 0;
    ZumenRecord* z = ymor_lock(h);
    if (!z) return 0;
    char*& slot = group ? z->layer_group_name[index] : z->layer_name[index];
    if (set) {
        layer_names_set_name(slot, buffer);
    } else {
        const char* name = slot ? slot : "";
        std::memcpy(buffer, name, std::strlen(name) + 1);
    }
    ymor_unlock(h);
    return static_cast<int>(std::strlen(buffer));
}

// The drive, folder and name of a path (its extension is not used).
struct LayerNamesPathParts {
    char drive[512], folder[512], name[512], extension[512];
};

}  // namespace

int xtov_set_layer_name(ZumenRecord* z, int layer, const char* text)
{
    if (layer < 0 || layer > 255) return 0;
    return layer_names_set_name(z->layer_name[layer], text);
}

int xtov_set_layer_group(ZumenRecord* z, int entry, const char* text)
{
    if (entry < 0 || entry > 255) return 0;
    return layer_names_set_name(z->layer_group_name[entry], text);
}

int ymor_layer_name(ZumenHandle h, int layer, char* buffer, int set)
{
    return name_through_handle(h, layer, buffer, set, false);
}

int ymor_layer_group(ZumenHandle h, int entry, char* buffer, int set)
{
    return name_through_handle(h, entry, buffer, set, true);
}

int ymor_read_layer_file(ZumenHandle h, const char* path, int clear)
{
    if (!h || !path) return 0;
    ZumenRecord* z = ymor_lock(h);
    if (!z) return 0;
    LayerNamesPathParts p;
    host_split_path_into(path, p.drive, p.folder, p.name, p.extension);
    const int result = layer_names_read_lay(z, p.drive, p.folder, p.name, clear);
    ymor_unlock(h);
    return result;
}

int ymor_write_layer_file(ZumenHandle h, const char* path)
{
    if (!h || !path) return 0;
    ZumenRecord* z = ymor_lock(h);
    if (!z) return 0;
    LayerNamesPathParts p;
    host_split_path_into(path, p.drive, p.folder, p.name, p.extension);
    const int result = layer_names_write_lay(z, p.drive, p.folder, p.name);
    ymor_unlock(h);
    return result;
}
