// Reading image files back with an independent decoder for the tests: the
// Python imaging library of Debian (python3-pil).  Tests skip the check with
// a message when it is missing.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace pil_check {

inline bool available()
{
    return std::system("/usr/bin/python3 -c 'import PIL.Image' >/dev/null 2>&1") == 0;
}

struct Decoded {
    bool ok = false;
    std::string format;  // "PNG", "JPEG", "TIFF", "BMP", "GIF"
    std::string mode;    // "1", "P", "RGB", "L" ...
    int width = 0, height = 0;
    std::vector<std::array<int, 3>> pixels;  // red, green, blue at the points asked
};

// Decodes the file and takes the colours at the points (x, y from the top).
inline Decoded decode(const std::string& path, const std::vector<std::pair<int, int>>& points = {})
{
    std::string args;
    for (const auto& [x, y] : points) args += " " + std::to_string(x) + " " + std::to_string(y);
    const std::string command =
        "/usr/bin/python3 -c '\n"
        "import sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1]); im.load()\n"
        "print(im.format, im.mode, im.size[0], im.size[1])\n"
        "rgb = im.convert(\"RGB\")\n"
        "v = [int(a) for a in sys.argv[2:]]\n"
        "for i in range(0, len(v), 2):\n"
        "    print(*rgb.getpixel((v[i], v[i + 1])))\n' '" +
        path + "'" + args + " 2>/dev/null";
    Decoded d;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return d;
    char format[32] = {}, mode[32] = {};
    if (std::fscanf(p, "%31s %31s %d %d", format, mode, &d.width, &d.height) == 4) {
        d.format = format;
        d.mode = mode;
        d.ok = true;
        std::array<int, 3> c{};
        while (std::fscanf(p, "%d %d %d", &c[0], &c[1], &c[2]) == 3) d.pixels.push_back(c);
    }
    ::pclose(p);
    if (d.pixels.size() != points.size()) d.ok = false;
    return d;
}

}  // namespace pil_check
