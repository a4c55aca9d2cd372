// A developer's tool: reads a DXF file (or a DWG file of R10 to R2004)
// through the exchange kit and prints the kit dump; with an output file and
// a version code it also writes the database back as DXF of that version
// (AC1006 to AC1021, or the version it holds), saying how many entities that
// version could not hold (and how many records of a damaged file were left
// out or mended); with --dwg it writes a DWG file (AC1006, AC1009,
// AC1012, AC1014, AC1015 or AC1018; AC1015 when no version is given).
// With --dwg2007-repack it takes an R2007 DWG file apart and writes it
// again through the kit's R2007 writers (the files other programs open).
// Usage: dxf_kit_dump IN.dxf|IN.dwg [OUT.dxf AC1015]
//        dxf_kit_dump --dwg IN OUT.dwg [VERSION]
//        dxf_kit_dump --dwg2007-repack IN.dwg OUT.dwg
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/exchange/dwg/dwg_file.h"
#include "engine/exchange/dwg/r2007/dwg2007_repack.h"
#include "engine/exchange/dxf/dxf_kit_reader.h"
#include "engine/exchange/dxf/dxf_kit_writer.h"
#include "engine/exchange/kit_dump.h"
#include "engine/exchange/od_error.h"

namespace {

int dxf_kit_dump_repack(const char* in_path, const char* out_path)
{
    std::ifstream in(in_path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const std::string out = dwg2007Repack(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        std::ofstream file(out_path, std::ios::binary);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", out_path);
            return 1;
        }
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--dwg2007-repack") return dxf_kit_dump_repack(argv[2], argv[3]);
    const bool dwg_out = argc >= 2 && std::string(argv[1]) == "--dwg";
    if (dwg_out) {
        ++argv;
        --argc;
    }
    if (argc < 2 || (dwg_out && argc < 3)) {
        std::fprintf(stderr, "usage: dxf_kit_dump IN.dxf|IN.dwg [OUT.dxf AC1015]\n"
                             "       dxf_kit_dump --dwg IN OUT.dwg [VERSION]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        const bool dwg_in = bytes.size() >= 6 && bytes.compare(0, 4, "AC10") == 0;
        KitReadReport read_report;
        const auto db = dwg_in ? kitReadDwg(bytes.data(), bytes.size(), &read_report)
                               : kitReadDxf(bytes.data(), bytes.size(), &read_report);
        if (read_report.damaged > 0)
            std::fprintf(stderr, "%s: damaged: %d records left out or mended\n", argv[1], read_report.damaged);
        const std::string dump = kitDump(*db);
        std::fwrite(dump.data(), 1, dump.size(), stdout);
        if (dwg_out) {
            const std::string out = kitWriteDwg(*db, argc >= 4 ? argv[3] : "AC1015");
            std::ofstream file(argv[2], std::ios::binary);
            file.write(out.data(), static_cast<std::streamsize>(out.size()));
            if (!file) {
                std::fprintf(stderr, "cannot write %s\n", argv[2]);
                return 1;
            }
        } else if (argc >= 4) {
            KitWriteReport report;
            const std::string out = kitWriteDxf(*db, argv[3], &report);
            if (report.omitted > 0)
                std::fprintf(stderr, "%s: %d entities the version cannot hold were left out\n", argv[3], report.omitted);
            std::ofstream file(argv[2], std::ios::binary);
            file.write(out.data(), static_cast<std::streamsize>(out.size()));
            if (!file) {
                std::fprintf(stderr, "cannot write %s\n", argv[2]);
                return 1;
            }
        }
    } catch (const OdError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
