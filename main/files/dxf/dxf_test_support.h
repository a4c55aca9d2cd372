// Small DXF files made by the tests: group pairs written as text, and the
// reader called on them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "main/files/dxf/dxf_reader.h"

namespace dxf_test {

using Pairs = std::vector<std::pair<int, std::string>>;

// The pairs as a DXF file with LF line ends.
inline std::string dxf_text(const Pairs& pairs, const char* eol = "\n")
{
    std::string s;
    for (const auto& [code, value] : pairs) s += std::to_string(code) + eol + value + eol;
    return s;
}

// An ENTITIES section holding the pairs, and the end of the file.
inline Pairs entities(const Pairs& body)
{
    Pairs p = {{0, "SECTION"}, {2, "ENTITIES"}};
    p.insert(p.end(), body.begin(), body.end());
    p.push_back({0, "ENDSEC"});
    p.push_back({0, "EOF"});
    return p;
}

inline Pairs operator+(Pairs a, const Pairs& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline int read_dxf(ZumenRecord* z, const std::string& text, int start = 0,
                    std::string* error = nullptr, long long cap = DXF_DEFAULT_EXPANSION_CAP,
                    DxfReadOptions* options = nullptr)
{
    return dxf_read_bytes(z, text.data(), text.size(), start, error, cap, options);
}

}  // namespace dxf_test
