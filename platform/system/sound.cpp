/*
 * Plays a sound file through an installed player function or, without one, by starting an external
 * command-line player. The call returns once the player process is started and does not wait for
 * the sound to end.
 */
#include "platform/system/sound.h"

#include <spawn.h>
#include <sys/wait.h>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"

extern char** environ;

namespace platform {

namespace {

std::function<bool(const std::string&)>& player()
{
    // Created on first use, so a player can be set even while other globals are still being
    // initialised.
    static std::function<bool(const std::string&)> f;
    return f;
}

// A sound server of the session or a local sound device.
bool sound_device_present()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string base = runtime;
        if (file_exists(base + "/pulse/native") || file_exists(base + "/pipewire-0")) return true;
    }
    if (std::getenv("PULSE_SERVER") != nullptr) return true;
    return is_directory("/dev/snd");
}

bool spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // posix_spawnp wants writable char pointers, so argv points into this copy, which must outlive
    // the call.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // The player ends by itself; reap it without waiting here.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool default_player(const std::string& path)
{
    if (!sound_device_present()) return false;
    // The next player is tried only when the one before could not be started; true means a process
    // started, not that it played the file.
    return spawn({"pw-play", path}) || spawn({"paplay", path}) || spawn({"aplay", "-q", path});
}

}  // namespace

bool play_sound_file(const std::string& posix_path)
{
    // Checked before either route, so an installed player is not called for an empty path, a
    // missing file or a folder.
    if (posix_path.empty() || !file_exists(posix_path) || is_directory(posix_path)) return false;
    if (player()) return player()(posix_path);
    return default_player(posix_path);
}

void set_sound_player(std::function<bool(const std::string&)> f) { player() = std::move(f); }

}  // namespace platform
