// Other services of the host library: sounds, the function-key command
// strings and a search in a word array indexed like the primitives.
#include <cstring>
#include <string>

#include "main/drawlib/store/zumen_record.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "platform/files/file_system.h"
#include "platform/system/sound.h"
#include "platform/files/win_paths.h"

// Plays sound files, keeps command strings for function keys and searches an array of words up to
// the current drawing's limit. A beep takes the same path as any other sound: folder and name are
// joined without a separator, then the player in the shared table gets the path, or the platform
// player when none is installed.
int host_play_sound_file(const char* name, const char* folder)
{
    if (name == nullptr) return 0;
    const Xval* x = host_xval();
    if (folder == nullptr) folder = x != nullptr ? x->dll_folder : "";
    const std::string path = std::string(folder) + name;
    // A missing file plays nothing; the result is 1 all the same.
    Xproc* t = host_xproc();
    if (t != nullptr && t->play_wave_file != nullptr) {
        t->play_wave_file(path.c_str());
    } else {
        const std::string posix = platform::resolve_stored_path(path);
        if (platform::file_exists(posix) && !platform::is_directory(posix)) platform::play_sound_file(posix);
    }
    return 1;
}

int host_beep(int n)
{
    const Xval* x = host_xval();
    const char* folder = x != nullptr ? x->system_folder : "";
    host_play_sound_file("beep.wav", folder);
    // The value 330 requests the same sound a second time; other values play it once.
    if (n == 330) host_play_sound_file("beep.wav", folder);
    return 1;
}

int host_set_function_key(int key, const char* text)
{
    Xval* x = host_xval();
    if (key < 1 || key > 15 || text == nullptr || x == nullptr) return 0;
    // The assignment frees the old string, so the slot must take the returned pointer. The key is
    // the index itself, which leaves slot 0 untouched.
    x->function_keys[key] = host_string_assign(x->function_keys[key], text, nullptr, 0);
    return 1;
}

int host_find_word_in_primitive_array(const int32_t* words, int key, int start)
{
    const ZumenRecord* z = host_current_drawing();
    if (words == nullptr || z == nullptr || start < 0 || start >= z->max) return -1;
    // The array must hold at least z->max words. Just the low 16 bits are compared, so key 0x10005
    // matches a word of 5.
    for (int i = start; i < z->max; ++i)
        if ((words[i] & 0xFFFF) == (key & 0xFFFF)) return i;
    return -1;
}
