#include "main/shell/input/wave_sounds.h"

#include <string>

#include "platform/files/file_system.h"
#include "platform/system/sound.h"
#include "platform/files/win_paths.h"

int play_wave_file(const char* path)
{
    if (path == nullptr || path[0] == 0) return 0;
    const std::string posix = platform::resolve_stored_path(path);
    if (!platform::file_exists(posix) || platform::is_directory(posix)) return 0;
    platform::play_sound_file(posix);
    return 1;
}
