/*
 * Joins the host state's system folder and a file name into a path and plays that wave file,
 * treating an empty path as nothing to play.
 */
#include "main/shell/prompts/program_sounds.h"

#include "main/host/state/host_state.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/input/wave_sounds.h"

namespace {

// The sound paths lived in buffers of 260 bytes with the terminating zero.
constexpr size_t kProgramSoundsPathLimit = 259;

int play_from_system_folder(const std::string& file)
{
    const std::string path = program_sound_path(file.c_str());
    return path.empty() ? 0 : play_wave_file(path.c_str());
}

}  // namespace

std::string program_sound_path(const char* file)
{
    const Xval* x = host_xval();
    // A missing host state or name gives the same empty result as a path that is too long, so
    // callers test one condition.
    if (x == nullptr || file == nullptr) return {};
    const std::string path = xval_text(x->system_folder) + file;
    // With a folder of 250 bytes, a 9-byte name just fits and a 10-byte name is refused.
    return path.size() <= kProgramSoundsPathLimit ? path : std::string();
}

void play_error_sound() { play_from_system_folder("musi.wav"); }
void play_notice_sound() { play_from_system_folder("musi2.wav"); }

int play_named_sound(const char* name)
{
    if (name == nullptr) return 0;
    return play_from_system_folder(std::string(name) + ".wav");
}
