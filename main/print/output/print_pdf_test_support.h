// The pages of PDF files the tests render back with poppler's pdftoppm:
// a PPM file's pixels.
#pragma once

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

namespace print_pdf_test {

// A PPM file's pixels (RGB) with its size; empty when it is not whole.
struct Ppm {
    int width = 0, height = 0;
    std::string rgb;
    const unsigned char* at(int x, int y) const
    {
        return reinterpret_cast<const unsigned char*>(rgb.data()) + (static_cast<std::size_t>(y) * width + x) * 3;
    }
    int grey(int x, int y) const
    {
        const unsigned char* p = at(x, y);
        return (p[0] + p[1] + p[2]) / 3;
    }
    bool dark(int x, int y) const
    {
        const unsigned char* p = at(x, y);
        return p[0] < 128 && p[1] < 128 && p[2] < 128;
    }
};

inline Ppm read_ppm(const std::string& path)
{
    Ppm out;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> out.width >> out.height >> max;
    in.get();
    std::stringstream s;
    s << in.rdbuf();
    out.rgb = s.str();
    if (out.width <= 0 || out.height <= 0 ||
        out.rgb.size() < static_cast<std::size_t>(out.width) * out.height * 3)
        out = Ppm{};
    return out;
}

}  // namespace print_pdf_test
