// The line-type and colour mapping file "voqdxf.txt" lies in the folder for
// auxiliary files, where users edit it: reading any text must keep the
// tables within their bounds, and a drawing written with those tables must
// read back.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/dxf/dxf_reader.h"
#include "main/files/dxf/dxf_style_mapping.h"
#include "main/files/dxf/dxf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    DxfMapFile map;
    dxf_map_from_text(text, map);
    DxfLtypeEntry ltypes[6];
    dxf_ltype_table_init(&map, ltypes);
    for (const DxfLtypeEntry& e : ltypes)
        FUZZ_CHECK(e.name.size() <= 63 && e.description.size() <= 127 && e.elements.size() <= 32);
    int colours[16];
    dxf_color_table_init(&map, colours);
    DxfReaderTables tables;
    dxf_map_read_atodline(map, tables);
    dxf_map_read_atodcolor(map, tables);
    FUZZ_CHECK(tables.ltype_names.size() <= 254);
    for (const auto& entry : tables.ltype_names) {
        const int style = dxf_ltype_number(entry.first.c_str(), tables);
        FUZZ_CHECK(style >= 1 && style <= 8);
    }
    for (int c = -300; c <= 300; ++c) {
        const int colour = dxf_color_number(c, tables);
        FUZZ_CHECK(colour == -1 || (colour >= 0 && colour <= 15));
    }

    // The writer and the reader find the file in the drawing's folder for
    // auxiliary files.
    static fuzz::ReusedDrawing drawing;
    ZumenRecord* z = drawing.fresh();
    fuzz::scratch_file("voqdxf.txt", data, size);
    for (int colour = 0; colour < 16; ++colour)
        xtov_line_set_d(z, nullptr, 0, 1, 1, colour, colour % 9, colour, 0, colour + 10, 5, 0);
    std::string dxf;
    const bool written = dxf_write_bytes(z, 0, dxf);
    std::remove((platform::private_temp_folder() + "voqdxf.txt").c_str());
    FUZZ_CHECK(written);
    fuzz::scratch_file("voqdxf.txt", data, size);
    ZumenRecord* back = drawing.fresh();
    const int read = dxf_read_bytes(back, dxf.data(), dxf.size(), 0);
    std::remove((platform::private_temp_folder() + "voqdxf.txt").c_str());
    FUZZ_CHECK(read == 1);
    return 0;
}
