// Blocks are taken from drawing files of any origin: a drawing read from
// any bytes (after a first line with the block request) is reduced
// to the block without crashing, leaves a list with its end marker and
// keeps no marker text of a definition or reference.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/classroom/link/block_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz::ReusedDrawing drawing;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t line = bytes.find('\n');
    if (line == std::string::npos || line > 200) return 0;
    const std::string spec = bytes.substr(0, line);
    ZumenRecord* z = drawing.fresh();
    if (!xtov_read_bytes(z, ".GYW", data + line + 1, size - line - 1, 0)) return 0;
    int count = -1;
    const int done = block_reduce(z, block_spec_parse(spec.c_str()), &count);
    const int end = xtov_find_end(z, 0);
    FUZZ_CHECK(end >= 0);
    if (done != 1) return 0;
    FUZZ_CHECK(count == end);
    for (int i = 0; i < end; ++i) {
        if (zumen_type16(z, i) <= 0) continue;
        const int kind = zumen_kind(z, i);
        if (kind != KIND_TEXT_SB && kind != KIND_TEXT_DB) continue;
        const std::string text = zumen_text_bytes(z, i);
        if (text.size() < 5) continue;
        const std::string head = text.substr(0, 5);
        for (const char* prefix : {"DEF;;", "REF;;", "DED;;"})
            FUZZ_CHECK(host_compare_nocase(head.c_str(), prefix) != 0);
    }
    return 0;
}
