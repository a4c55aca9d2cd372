// Block definitions come from files: the expansion of references (also the
// one keeping nested references), the block packages built into the
// document with the hatch packages inside them, the package copier, the
// explode test, the name collection and the reference boxes must end on
// any table (garbage counts, cycles, references to missing blocks, huge
// runs), never read past a definition's array and never wrap a cell count.
//
// Input: 16 bytes of parameters, then 64-byte cells shared out among the
// blocks.
//   byte 0       number of blocks (1 + byte % 8), named "B0" .. "B7"
//   byte 1       cells of each block but the last (the rest go to the last)
//   bytes 2-3    x and y scale of the reference (signed, / 16; 0 read as 1)
//   byte 4       angle of the reference (times 3 degrees)
//   byte 5       bit 0: a 3D reference; bit 1: stored used counts lie (too large)
//   bytes 6-15   spare
// Every block reference among the cells names "B<byte 32 mod 8>" when its
// byte 33 is even, so references reach other blocks, themselves and blocks
// that do not exist; others keep the bytes they have.
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"

namespace {

constexpr std::size_t kBlockFuzzParams = 16;
constexpr int kBlockFuzzMaxCells = 2000;

class BlockFuzzDocument {
public:
    BlockFuzzDocument() : doc_(new (storage_) CTovwinDoc) {}
    ~BlockFuzzDocument() { doc_->~CTovwinDoc(); }
    BlockFuzzDocument(const BlockFuzzDocument&) = delete;
    BlockFuzzDocument& operator=(const BlockFuzzDocument&) = delete;
    CTovwinDoc* operator->() const { return doc_; }

private:
    alignas(CTovwinDoc) static inline unsigned char storage_[sizeof(CTovwinDoc)];
    CTovwinDoc* doc_;
};

double BlockFuzzScale(uint8_t b)
{
    const int v = static_cast<int8_t>(b);
    return v == 0 ? 1.0 : v / 16.0;
}

void CheckExpansion(const RecordArea& out)
{
    if (!out) return;
    // The count and its end marker lie inside the area.
    if (out.count() < 1 || out.count() >= out.capacity() || PrimType(out.data() + out.count()) != kPrimEnd)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kBlockFuzzParams) return 0;
    const int blocks = 1 + data[0] % 8;
    int n = static_cast<int>((size - kBlockFuzzParams) / sizeof(Cgyz));
    if (n > kBlockFuzzMaxCells) n = kBlockFuzzMaxCells;
    std::vector<Cgyz> cells(static_cast<std::size_t>(n));
    if (n) std::memcpy(cells.data(), data + kBlockFuzzParams, static_cast<std::size_t>(n) * sizeof(Cgyz));

    BlockFuzzDocument doc;
    if (!doc->ResetDocument(200)) return 0;
    for (Cgyz& c : cells)
        if (PrimType(&c) == kPrimBlock && (CellU8(&c, 33) & 1) == 0) {
            const uint8_t pick = c.bytes[32];
            std::memset(CellBytes(&c) + 32, 0, 32);
            c.bytes[32] = 'B';
            c.bytes[33] = static_cast<uint8_t>('0' + pick % 8);
        }
    int at = 0;
    for (int b = 0; b < blocks; ++b) {
        int share = b + 1 < blocks ? data[1] % 64 : n - at;
        if (share > n - at) share = n - at;
        BlockDefinition& def = doc->m_Blocks[doc->m_nBlocks++];
        const std::string name = "B" + std::to_string(b);
        doc->SetLongName(kLongNameBlock, def.header, name.c_str());
        // Cut to exactly its cells and an end marker: reads past it are caught.
        if (!def.cells.Allocate(share + 1)) return 0;
        if (share) std::memcpy(def.cells.data(), cells.data() + at, static_cast<std::size_t>(share) * sizeof(Cgyz));
        SetCellU8(def.cells.data() + share, kCellType, kPrimEnd);
        def.SetUsed((data[5] & 2) ? share + 70000 : share);
        def.SyncCapacity();
        at += share;
    }

    const double sx = BlockFuzzScale(data[2]), sy = BlockFuzzScale(data[3]), angle = data[4] * 3.0;
    for (int b = 0; b < blocks; ++b) {
        const std::string name = "B" + std::to_string(b);
        const int index = (data[5] & 1) ? doc->AddBlockReference3D(name.c_str(), 1, 2, 3, sx, sy, angle, 10, 20, 2)
                                        : doc->AddBlockReference(name.c_str(), 1, 2, 3, sx, sy, angle);
        if (index < 0) continue;
        const Cgyz* ref = doc->Records() + index;
        CheckExpansion(doc->ExpandBlockReference(ref));
        {
            RecordArea kept = doc->ExpandBlockReferenceKeepNested(doc->m_nBlocks, doc->m_Blocks.data(), ref);
            if (kept && (kept.count() < 0 || kept.count() >= kept.capacity() ||
                         PrimType(kept.data() + kept.count()) != kPrimEnd))
                __builtin_trap();
        }
        const int before = doc->m_nUsedCells;
        const int package = doc->RelinkBlockReference(index);
        if (package >= 0 && (package < before || package >= doc->m_nUsedCells)) __builtin_trap();
        ref = doc->Records() + index;
        doc->BlockDefinitionNeedsExplode(doc->m_Blocks[b], 0, -1);
        double box[6];
        doc->GetBlockReferenceExtents(ref, box, box + 1, box + 2, box + 3, box + 4, box + 5, 1);
        doc->GetRecordExtents(ref, box, box + 1, box + 2, box + 3, box + 4, box + 5, 0, 1, 0);
        std::vector<platform::CString> names;
        doc->CollectReferencedBlockNames(names, name.c_str(), name.c_str());
        names.clear();
        doc->CollectReferencedBlockNames(names, name.c_str(), "none");
        doc->IsBlockReferenced(name.c_str());
        doc->MarkBlockLayersUsed(name.c_str());

        const BlockDefinition& def = doc->m_Blocks[b];
        Matrix3 m3;
        Matrix4 m4;
        Matrix3Identity(&m3);
        Matrix4Identity(&m4);
        doc->MakeInsertMatrix(&m3, 1, 2, 3, sx, sy, angle);
        int used = def.Used() < def.cells.capacity() ? def.Used() : def.cells.capacity();
        for (int i = 0; i < used; ++i) {
            if (PrimType(def.Records() + i) != kPrimPackage) continue;
            RecordArea out;
            if (!out.Allocate(16)) break;
            const int w = doc->CopyPackageTransformed(def, i, out, m3, m4, 1, 2, 3, sx, sy, angle, 0, 0, 1, 0);
            if (w < 0 || w > out.count() || out.count() > out.capacity()) __builtin_trap();
        }
    }
    doc->MarkAllBlockLayersUsed();
    doc->RenameReferencesInDefinitions("B1", "B2", 0);
    doc->RenumberLinkKeys(0);
    doc->RelinkHatchPackages(0, 0);
    doc->UpdateAllBlockReferenceLists();
    doc->PurgeUnusedBlocks();
    return 0;
}
