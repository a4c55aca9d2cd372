/*
 * Creates, resets, copies and frees the records of icon buttons, treating each text as a host
 * string the record owns and the picture as a shell bitmap released through the callback table.
 * Reset and copy both allocate a record when none is given, and a copy of nothing is handed on to
 * reset. Reset and free share one helper for the picture, so a record is usable again after a
 * reset but gone after a free.
 */
#include "main/host/state/icon_buttons.h"

#include <cstdlib>

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"

namespace {

void icon_buttons_release_image(IconButton* b)
{
    if (b->image == nullptr) return;
    Xproc* t = host_xproc();
    if (t != nullptr && t->offscreen_free != nullptr) t->offscreen_free(b->image);
    b->image = nullptr;
}

// Zero filling matters: the first host_string_assign on each field must find null as the old text,
// not stray bytes.
IconButton* allocate() { return static_cast<IconButton*>(std::calloc(1, sizeof(IconButton))); }

}  // namespace

IconButton* icon_button_reset(IconButton* button)
{
    if (button == nullptr) button = allocate();
    if (button == nullptr) return nullptr;
    button->name = host_string_assign(button->name, "", nullptr, 0);
    button->dll_file = host_string_assign(button->dll_file, "", nullptr, 0);
    button->dll_folder = host_string_assign(button->dll_folder, "", nullptr, 0);
    button->label = host_string_assign(button->label, "", nullptr, 0);
    for (char*& key : button->keys) key = host_string_assign(key, "", nullptr, 0);
    icon_buttons_release_image(button);
    return button;
}

int icon_button_free(IconButton* button)
{
    if (button == nullptr) return 0;
    host_string_free(button->name);
    host_string_free(button->dll_file);
    host_string_free(button->dll_folder);
    host_string_free(button->label);
    for (char* key : button->keys) host_string_free(key);
    icon_buttons_release_image(button);
    std::free(button);
    return 0;
}

IconButton* icon_button_copy(IconButton* target, const IconButton* source)
{
    if (source == nullptr) return icon_button_reset(target);
    if (target == nullptr) target = allocate();
    if (target == nullptr) return nullptr;
    target->kind = source->kind;
    target->flag = source->flag;
    target->name = host_string_assign(target->name, source->name, nullptr, 0);
    target->dll_file = host_string_assign(target->dll_file, source->dll_file, nullptr, 0);
    target->dll_folder = host_string_assign(target->dll_folder, source->dll_folder, nullptr, 0);
    target->label = host_string_assign(target->label, source->label, nullptr, 0);
    for (int i = 0; i < 5; ++i)
        target->keys[i] = host_string_assign(target->keys[i], source->keys[i], nullptr, 0);
    // A source without a picture takes the target's away; otherwise the target's old picture goes
    // into the copy call and the result replaces it.
    if (source->image == nullptr) {
        icon_buttons_release_image(target);
    } else if (host_neighbours().offscreen_copy != nullptr) {
        target->image = host_neighbours().offscreen_copy(target->image, source->image);
    }
    return target;
}
