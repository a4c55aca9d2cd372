// The oracle of the kit's DXF tests: ezdxf run by testing/ezdxf_dump.py
// (one Python process for all the files of a call).  Tests skip when
// python3-ezdxf is missing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cmake/test_dirs.h"

namespace kit_oracle {

inline bool have_ezdxf()
{
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

inline std::string script()
{
    return std::string(QV_SOURCE_DIR) + "/engine/exchange/dxf/testing/ezdxf_dump.py";
}

inline std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A temporary folder, removed with its files.
struct Folder {
    std::string path;
    Folder()
    {
        char name[] = "/tmp/qv_dxf_kit_XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~Folder()
    {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
};

// The script's output for the mode and files, cut by its "=== file" lines.
inline std::map<std::string, std::string> run(const std::string& folder, const std::string& mode,
                                              const std::vector<std::string>& files)
{
    std::string command = "/usr/bin/python3 " + script() + " " + mode;
    for (const std::string& f : files) command += " " + f;
    const std::string out = folder + "/oracle_" + mode + ".txt";
    command += " > " + out;
    std::map<std::string, std::string> parts;
    if (std::system(command.c_str()) != 0) return parts;
    std::istringstream in(read_bytes(out));
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.rfind("=== ", 0) == 0) {
            current = line.substr(4);
            parts[current];
            continue;
        }
        parts[current] += line + "\n";
    }
    return parts;
}

// The fixtures the script makes (paths), in a folder of the caller.
inline std::vector<std::string> make_fixtures(const std::string& folder)
{
    const std::string list = folder + "/list.txt";
    std::vector<std::string> files;
    const std::string command = "/usr/bin/python3 " + script() + " make " + folder + " > " + list;
    if (std::system(command.c_str()) != 0) return files;
    std::istringstream in(read_bytes(list));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) files.push_back(line);
    return files;
}

}  // namespace kit_oracle
