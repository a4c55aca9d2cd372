// A developer's tool: reads a DXF file through the exchange kit and prints
// the kit dump.  Usage: dxf_kit_dump IN.dxf
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/dwg/kit/dxf/dxf_kit_reader.h"
#include "engine/dwg/kit/kit_dump.h"
#include "engine/dwg/kit/od_error.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dxf_kit_dump IN.dxf\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const auto db = kitReadDxf(bytes.data(), bytes.size());
        const std::string dump = kitDump(*db);
        std::fwrite(dump.data(), 1, dump.size(), stdout);
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
