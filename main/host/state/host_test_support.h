// Helpers of the host tests: a temporary install (program folder with its
// system folder, a per-user settings folder), recorded message boxes, and
// small bitmap files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_paths.h"
#include "main/host/state/host_startup.h"
#include "main/host/state/host_state.h"
#include "main/base/host_strings.h"
#include "main/base/result_ring.h"
#include "platform/system/key_state.h"
#include "platform/system/message_box.h"
#include "platform/system/test_support.h"

namespace host_test {

// A 24-bit BMP of the given size, filled with one colour.
inline std::string bmp_bytes(int width, int height)
{
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t data = static_cast<uint32_t>(row * height);
    std::string b(54 + data, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](size_t at, uint16_t v) {
        b[at] = static_cast<char>(v & 0xFF);
        b[at + 1] = static_cast<char>(v >> 8);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + data);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, data);
    for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<char>(0x80);
    return b;
}

// A program folder with STD_SYS and the three panel pictures, a per-user
// folder, and a recording message-box backend.  The host's folders point
// there while the object lives.
class TempInstall {
public:
    explicit TempInstall(bool with_pictures = true)
    {
        program = scratch / "install/";
        system = program + "STD_SYS/";
        user = scratch / "user/";
        platform::test::make_dir(program);
        platform::test::make_dir(system);
        platform::test::make_dir(user);
        if (with_pictures) {
            for (const char* name : {"CHKBOX4.BMP", "RBUTTON.BMP", "IPS16.BMP"})
                platform::test::write_text(system + name, bmp_bytes(16, 16));
        }
        host_set_program_folder(program);
        host_set_user_settings_folder(user);
        platform::set_message_box_backend(&messages);
    }
    ~TempInstall()
    {
        if (host_xval() != nullptr) stop();
        platform::set_message_box_backend(nullptr);
        platform::clear_key_state_source();
        host_neighbours() = HostNeighbours{};
        host_set_program_folder("");
        host_set_user_settings_folder("");
        host_set_plugin_folders({});
    }
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    int start() { return host_create_state(); }
    // Shut-down as the view does it: host shut-down, then the result ring,
    // the remaining host strings and the record and table.
    void stop()
    {
        host_shutdown();
        host_ring_free_all();
        host_free_all_tracked();
        host_release_state();
    }
    std::string read(const std::string& path) const { return platform::test::read_text(path); }

    platform::test::ScratchFolder scratch;
    std::string program;  // install tree
    std::string system;   // its STD_SYS
    std::string user;     // per-user settings folder
    platform::RecordingMessageBox messages;
};

// The lines of a settings file, without their line ends and empty lines.
inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

}  // namespace host_test
