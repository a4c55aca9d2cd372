// Records of old archives come from files: the upgrade, the strip and the
// downgrades for save versions 1 to 3 cope with any cells without reading
// past the arrays, at the top level and inside a block definition.
//
// Input: byte 0 the archive version, byte 1 how many cells go to the block
// (mod 64), then 64-byte cells.  The document's array is cut to exactly its
// cells and an end marker.
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/document/tovwin_doc.h"
#include "engine/support/long_name_table.h"
#include "engine/formats/old_versions/old_version_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int version = data[0] % 10;
    int n = static_cast<int>((size - 2) / sizeof(Cgyz));
    if (n > 2000) n = 2000;
    const int inBlock = n ? data[1] % 64 % (n + 1) : 0;
    const int top = n - inBlock;
    auto doc = CTovwinDoc::CreateObject();
    if (!doc || !doc->ResetDocument(top + 1)) return 0;
    doc->SetTableDefaults();
    std::vector<Cgyz> cells(static_cast<size_t>(n));
    if (n) std::memcpy(cells.data(), data + 2, static_cast<size_t>(n) * sizeof(Cgyz));
    if (top > 0 && doc->AppendRecords(top, cells.data()) < 0) return 0;
    if (inBlock > 0 && doc->m_Blocks.capacity() > 0) {
        BlockDefinition& block = doc->m_Blocks[doc->m_nBlocks++];
        doc->SetLongName(kLongNameBlock, block.header, "FUZZ");
        if (!block.cells.Allocate(inBlock + 1)) return 0;
        std::memcpy(block.cells.data(), cells.data() + top, static_cast<size_t>(inBlock) * sizeof(Cgyz));
        block.cells.data()[inBlock] = Cgyz{};
        block.cells.data()[inBlock].bytes[kCellType] = kPrimEnd;
        block.SetUsed(inBlock);
        block.SyncCapacity();
    }
    UpgradeOldRecords(*doc, version);
    StripForOldVersion(*doc, version);
    for (int kind = 1; kind <= 3; ++kind) ConvertForSaveVersion(*doc, kind);
    return 0;
}
