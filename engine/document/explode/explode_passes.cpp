// The explode passes before a save to a target that cannot hold every
// record: up to 21 rounds of compacting, repairing and exploding over the
// document's records (replacements appended at the end, or put behind the
// record they replace inside a package while it stays small enough), then
// the same over every block definition that needs it.  Replaced records
// are only marked deleted; the compaction between the rounds drops them.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/explode/explode_rules.h"
#include "engine/document/open_save/open_save_steps.h"
#include "engine/document/references/reference_rules.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/reference_paths.h"

namespace {

constexpr int kExplodeMaxPasses = 21;

bool ExplodeIsPlainOrBlockPackage(const Cgyz* rec)
{
    return PrimType(rec) == kPrimPackage && (CellU8(rec, 16) == kPackagePlain || CellU8(rec, 16) == kPackageBlock);
}

bool ExplodeInsertBlock(CTovwinDoc& doc, BlockDefinition& def, int at, const Cgyz* cells, int n,
                        const std::vector<int>& chain)
{
    const int used = def.Used();
    if (at < 0 || at > used) return false;
    if (used + n + 2 > def.Capacity() && !doc.GrowBlockArray(def, n)) return false;
    Cgyz* a = def.Records();
    std::memmove(a + at + n, a + at, static_cast<std::size_t>(used + 1 - at) * sizeof(Cgyz));
    std::memcpy(a + at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
    explode::ResetKeyIndex(true);
    def.SetUsed(used + n);
    for (int p : chain) PrimSetCellCount(a + p, PrimCellCount(a + p) + n);
    return true;
}

bool ExplodeChainFits(const Cgyz* a, const std::vector<int>& chain, int n, int limit)
{
    for (int p : chain)
        if (PrimCellCount(a + p) + n >= limit) return false;
    return true;
}

// The highest layer no record uses, searched down from 256; 0 for none.
int ExplodeHighestFreeLayer(CTovwinDoc& doc)
{
    doc.MarkUsedLayers(0);
    const int lowest = engineSettings.m_bUseLayer0 ? 0 : 1;
    for (int layer = 256; layer >= lowest; --layer)
        if (!(doc.LayerEntry(layer)[layer_entry::kFlags] & kLayerInUse)) return layer;
    return 0;
}

}  // namespace

namespace {

// Deleted heads over the cells [at, at + n): one per 65535 cells, so walks
// step over the run in a few strides.
void ExplodeWriteGapHeads(Cgyz* a, int at, int n)
{
    for (int p = at; p < at + n; p += 0xFFFF) {
        std::memset(a + p, 0, sizeof(Cgyz));
        PrimSetCellCount(a + p, std::min(0xFFFF, at + n - p));
    }
}

}  // namespace

// Makes the gap hold at least n cells: the cells behind it move up once by a
// quarter of the array or more, so growing it costs little over a round.
bool CTovwinDoc::ExplodeGrowGap(int n)
{
    const int extra = std::max({n - m_nExplodeGapCells, m_nUsedCells / 4, 1024});
    if (m_nUsedCells + extra + 1 > Capacity() && !ReserveCells(m_nUsedCells + extra + 1000)) return false;
    Cgyz* a = Records();
    const int behind = m_nExplodeGapAt + m_nExplodeGapCells;
    std::memmove(a + behind + extra, a + behind, static_cast<std::size_t>(m_nUsedCells + 1 - behind) * sizeof(Cgyz));
    m_nUsedCells += extra;
    if (m_nExplodeWalkEnd >= behind) m_nExplodeWalkEnd += extra;
    if (m_nExplodeRenumberFrom != INT_MAX && m_nExplodeRenumberFrom >= behind) m_nExplodeRenumberFrom += extra;
    m_nExplodeGapCells += extra;
    ExplodeWriteGapHeads(a, m_nExplodeGapAt, m_nExplodeGapCells);
    explode::ResetKeyIndex(true);
    return true;
}

// Brings the gap right behind the top-level package of the given cells that
// the walk is about to enter; the cells between move down over the gap and
// the package's index with them.
void CTovwinDoc::ExplodeMoveGapBehind(int& package, int cells)
{
    if (m_nExplodeGapCells > 0 && m_nExplodeGapAt < package) {
        Cgyz* a = Records();
        const int g = m_nExplodeGapCells;
        std::memmove(a + m_nExplodeGapAt, a + m_nExplodeGapAt + g,
                     static_cast<std::size_t>(package + cells - m_nExplodeGapAt - g) * sizeof(Cgyz));
        package -= g;
        ExplodeWriteGapHeads(a, package + cells, g);
        explode::ResetKeyIndex(true);
    }
    m_nExplodeGapAt = package + cells;
}

// Takes the gap out of the array again (the cells behind it move down).
void CTovwinDoc::ExplodeCloseGap()
{
    if (m_nExplodeGapAt >= 0 && m_nExplodeGapCells > 0) {
        Cgyz* a = Records();
        const int behind = m_nExplodeGapAt + m_nExplodeGapCells;
        std::memmove(a + m_nExplodeGapAt, a + behind,
                     static_cast<std::size_t>(m_nUsedCells + 1 - behind) * sizeof(Cgyz));
        m_nUsedCells -= m_nExplodeGapCells;
        if (m_nExplodeRenumberFrom != INT_MAX && m_nExplodeRenumberFrom >= behind)
            m_nExplodeRenumberFrom -= m_nExplodeGapCells;
        explode::ResetKeyIndex(true);
    }
    m_nExplodeGapAt = -1;
    m_nExplodeGapCells = 0;
}

// Puts n cells at index at of the main array, every package of the chain
// growing by n; false when the array cannot grow.  Inside the package the
// round walks, only the rest of that package moves (into the gap behind it);
// elsewhere all later cells move up.
bool CTovwinDoc::ExplodeInsertMain(int at, const Cgyz* cells, int n, const std::vector<int>& chain)
{
    if (at < 0 || at > m_nUsedCells) return false;
    if (m_nExplodeGapAt >= at && !explode::PlainInserts()) {
        if (m_nExplodeGapCells < n && !ExplodeGrowGap(n)) return false;
        Cgyz* a = Records();
        std::memmove(a + at + n, a + at, static_cast<std::size_t>(m_nExplodeGapAt - at) * sizeof(Cgyz));
        std::memcpy(a + at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
        m_nExplodeGapAt += n;
        m_nExplodeGapCells -= n;
        ExplodeWriteGapHeads(a, m_nExplodeGapAt, m_nExplodeGapCells);
    } else {
        if (m_nUsedCells + n + 1 > Capacity() && !ReserveCells(m_nUsedCells + n + 1000)) return false;
        Cgyz* a = Records();
        std::memmove(a + at + n, a + at, static_cast<std::size_t>(m_nUsedCells + 1 - at) * sizeof(Cgyz));
        std::memcpy(a + at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
        m_nUsedCells += n;
        if (m_nExplodeGapAt >= at) m_nExplodeGapAt += n;
        if (m_nExplodeWalkEnd >= at) m_nExplodeWalkEnd += n;
    }
    explode::ResetKeyIndex(true);
    m_nRecordCount += n;
    Cgyz* a = Records();
    for (int p : chain) PrimSetCellCount(a + p, PrimCellCount(a + p) + n);
    return true;
}

int CTovwinDoc::ExplodeReplaced(int index, explode::Plan& plan, const std::vector<int>& chain, int* inserted)
{
    *inserted = 0;
    Cgyz* rec = Records() + index;
    const int n = PrimCellCount(rec);
    // What the symbol or overlay brings along, read before the array moves.
    CTovwinDoc* source = nullptr;
    std::string name;
    int targetLayer = -1;
    if (plan.symbol) source = GetSymbolDocument(rec, 1);
    if (plan.overlay) {
        source = GetOverlayDocument(rec, 1, 0);
        char absolutePath[kPathBufferBytes] = {}, relativePath[kPathBufferBytes] = {};
        GetReferencePaths(rec, absolutePath, relativePath);
        name = ReferenceFileName(absolutePath);
        if (engineSettings.m_nExplodeOverlayLayer && CellU8(rec, 18) != 3)
            targetLayer = engineSettings.m_nExplodeOverlayLayer == 2 ? ExplodeHighestFreeLayer(*this) : 0;
    }
    const int limit = plan.ellipse ? explode::kPackageLimit - 1 : explode::kPackageLimit;
    int first = m_nUsedCells;
    if (plan.replaceCount > 0) {
        if (!chain.empty() && ExplodeChainFits(Records(), chain, plan.replaceCount, limit)) {
            first = index + n;
            if (!ExplodeInsertMain(first, plan.cells.data(), plan.replaceCount, chain)) return 0;
            *inserted = plan.replaceCount;
        } else if (AppendRecords(plan.replaceCount, plan.cells.data()) < 0) {
            return 0;
        }
    }
    const int last = first + plan.replaceCount;
    if ((plan.symbol || plan.overlay) && plan.replaceCount > 0) {
        if (source) {
            const int setting = plan.symbol ? engineSettings.m_nExplodeSymbolBlock : engineSettings.m_nExplodeOverlayBlock;
            if (MergeBlockDefinitions(*source, setting) == 0 && setting == 2) ApplyBlockRenamesToRecords(first);
            m_BlockRenameOld.clear();
            m_BlockRenameNew.clear();
            m_nBlockRenames = 0;
        }
        // Appended records get their fresh keys once, when the round ends
        // (the same keys as one renumbering per record, without a walk of
        // the whole array for each); records put inside a package at once.
        if (*inserted == 0 && m_nExplodeRenumberFrom >= 0) {
            if (first < m_nExplodeRenumberFrom || m_nExplodeRenumberFrom == INT_MAX) m_nExplodeRenumberFrom = first;
        } else {
            RenumberLinkKeys(first);
            RemoveCompoundCurveMarks(first);
        }
        if (targetLayer >= 0) {
            for (auto& r : WalkRecords(Records(), first, std::min(last, m_nUsedCells))
                               .ThroughMarkers()
                               .AtPastEnd(PastEnd::MeetLast))
                ChangeRecordAttributes(r.rec, 1, 0, 0, 0, 0, 0, targetLayer, 0, 0, 0, 0, 0);
            m_Layers[targetLayer][layer_entry::kFlags] &= static_cast<uint8_t>(~kLayerHidden);
            if (targetLayer != 0 && !name.empty())
                SetFixedText(m_Layers[targetLayer] + layer_entry::kName, layer_entry::kNameBytes, name);
        }
    }
    explode::MarkDeleted(Records() + index);
    return 1;
}

int CTovwinDoc::ExplodeInPackageChain(std::vector<int>& chain, int package, int& end, int& counter, int mode,
                                      int bits)
{
    chain.push_back(package);
    // A package that claims more cells than the array holds is walked up to
    // the array's end.
    if (end > m_nUsedCells) end = m_nUsedCells;
    // The end moves with the cells put inside the package.
    for (auto& r : WalkLive(m_Records, package + 1, end)) {
        if (r.at >= m_nUsedCells) break;
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        const int n = r.cells;
        if (t == kPrimDeleted || t >= kCellFirstKind) continue;
        if (ExplodeIsPlainOrBlockPackage(rec)) {
            int inner = i + n;
            const int before = inner;
            if (!ExplodeInPackageChain(chain, i, inner, counter, mode, bits)) return chain.pop_back(), 0;
            end += inner - before;
            r.StepTo(inner);
            continue;
        }
        explode::Plan plan = PlanExplode(Records(), m_nUsedCells, i, mode, bits, 1);
        if (plan.failed) return chain.pop_back(), 0;
        if (plan.counted) ++counter;
        int inserted = 0;
        if (plan.replace && !ExplodeReplaced(i, plan, chain, &inserted)) return chain.pop_back(), 0;
        end += inserted;
        r.StepTo(i + n + inserted);
    }
    chain.pop_back();
    return 1;
}

int CTovwinDoc::ExplodeInPackage(int package, int& end, int& counter, int mode, int bits)
{
    std::vector<int> chain;
    for (int p = FindEnclosingPackage(package); p >= 0; p = FindEnclosingPackage(p)) chain.insert(chain.begin(), p);
    return ExplodeInPackageChain(chain, package, end, counter, mode, bits);
}

namespace {

// The key index of the explode rules, live for one pass over one array.
class ExplodeKeyIndexScope {
public:
    ExplodeKeyIndexScope() { explode::ResetKeyIndex(true); }
    ExplodeKeyIndexScope(const ExplodeKeyIndexScope&) = delete;
    ExplodeKeyIndexScope& operator=(const ExplodeKeyIndexScope&) = delete;
    ~ExplodeKeyIndexScope() { explode::ResetKeyIndex(false); }
};

}  // namespace

int CTovwinDoc::ExplodeRecords(int& counter, int mode, int bits)
{
    ExplodeKeyIndexScope keys;
    int end = m_nUsedCells;
    const std::vector<int> none;
    m_nExplodeRenumberFrom = INT_MAX;
    const int result = ExplodeRecordsUpTo(end, counter, mode, bits, none);
    ExplodeCloseGap();
    m_nExplodeWalkEnd = -1;
    if (m_nExplodeRenumberFrom != INT_MAX && m_nExplodeRenumberFrom < m_nUsedCells) {
        RenumberLinkKeys(m_nExplodeRenumberFrom);
        RemoveCompoundCurveMarks(m_nExplodeRenumberFrom);
    }
    m_nExplodeRenumberFrom = -1;
    return result;
}

int CTovwinDoc::ExplodeRecordsUpTo(int end, int& counter, int mode, int bits, const std::vector<int>& none)
{
    // The walk's end moves with the cells put inside packages (replacements
    // appended behind it wait for the next round).
    m_nExplodeWalkEnd = end;
    for (auto& r : WalkLive(m_Records, 0, m_nExplodeWalkEnd).AtPastEnd(PastEnd::MeetLast)) {
        if (r.at >= m_nUsedCells) break;
        Cgyz* rec = r.rec;
        int i = r.at;
        const uint8_t t = PrimType(rec);
        const int n = r.cells;
        if (t == kPrimDeleted || t >= kCellFirstKind || n > m_nUsedCells - i) {
            r.StepOver(n);
            continue;
        }
        if (ExplodeIsPlainOrBlockPackage(rec)) {
            // The walk steps over whole packages, so this one lies at the
            // top: no package encloses it (looking for one would walk back
            // over every cell before it, for every package of the drawing).
            if (!explode::PlainInserts()) {
                ExplodeMoveGapBehind(i, n);  // the package moves down over the gap
                r.MovedTo(i);
            }
            int inner = i + n;
            std::vector<int> chain;
            if (!ExplodeInPackageChain(chain, i, inner, counter, mode, bits)) return 0;
            r.StepTo(inner);
            continue;
        }
        explode::Plan plan = PlanExplode(Records(), m_nUsedCells, i, mode, bits, 0);
        if (plan.failed) return 0;
        if (plan.counted) ++counter;
        int inserted = 0;
        if (plan.replace && !ExplodeReplaced(i, plan, none, &inserted)) return 0;
        r.StepOver(n);
    }
    return 1;
}

int CTovwinDoc::ExplodeComplexRecords(int mode, int bits)
{
    int result = 1;
    for (int pass = 0; pass < kExplodeMaxPasses; ++pass) {
        int counter = 0;
        CompactRecords();
        RepairRecords(0, 0);
        result = ExplodeRecords(counter, mode, bits);
        if (result != 1 || counter == 0) break;
    }
    CompactRecords();
    RepairRecords(0, 0);
    if (ExplodeBlockDefinitions(mode, bits) != 1) result = 0;
    CompactRecords();
    return result;
}

// ---- Inside block definitions ----

int CTovwinDoc::ExplodeInBlockChain(BlockDefinition& def, std::vector<int>& chain, int package, int& end,
                                    int& counter, int mode, int bits)
{
    if (package >= 0) chain.push_back(package);
    if (end > def.Used()) end = def.Used();
    auto leave = [&](int r) {
        if (package >= 0) chain.pop_back();
        return r;
    };
    // The end moves with the cells put inside the package.
    for (auto& r : WalkLive(def.cells, package + 1, end)) {
        if (r.at >= def.Used()) break;
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t t = PrimType(rec);
        const int n = r.cells;
        if (t == kPrimDeleted || t >= kCellFirstKind) continue;
        if (t == kPrimPackage && CellU8(rec, 16) == kPackagePlain) {
            int inner = i + n;
            const int before = inner;
            if (!ExplodeInBlockChain(def, chain, i, inner, counter, mode, bits)) return leave(0);
            end += inner - before;
            // Modes 1 and 2 dissolve the package head: its children become
            // records of the definition.
            if (mode == 1 || mode == 2) {
                Cgyz* head = def.Records() + i;
                explode::MarkDeleted(head);
                PrimSetCellCount(head, 1);
            }
            r.StepTo(inner);
            continue;
        }
        explode::Plan plan = PlanExplode(def.Records(), def.Used(), i, mode, bits, 2);
        if (plan.failed) return leave(0);
        if (plan.counted) ++counter;
        int inserted = 0;
        if (plan.replace) {
            if (plan.replaceCount > 0) {
                const int limit = plan.ellipse ? explode::kPackageLimit - 1 : explode::kPackageLimit;
                if (!chain.empty() && ExplodeChainFits(def.Records(), chain, plan.replaceCount, limit)) {
                    if (!ExplodeInsertBlock(*this, def, i + n, plan.cells.data(), plan.replaceCount, chain))
                        return leave(0);
                    inserted = plan.replaceCount;
                } else if (AppendToBlock(def, plan.replaceCount, plan.cells.data()) < 0) {
                    return leave(0);
                }
            }
            explode::MarkDeleted(def.Records() + i);
        }
        end += inserted;
        r.StepTo(i + n + inserted);
    }
    return leave(1);
}

int CTovwinDoc::ExplodeInBlockDefinition(BlockDefinition& def, int& counter, int mode, int bits)
{
    ExplodeKeyIndexScope keys;
    std::vector<int> chain;
    int end = def.Used();
    return ExplodeInBlockChain(def, chain, -1, end, counter, mode, bits);
}

int CTovwinDoc::ExplodeInBlockPackage(BlockDefinition& def, int package, int& end, int& counter, int mode, int bits)
{
    std::vector<int> chain;
    return ExplodeInBlockChain(def, chain, package, end, counter, mode, bits);
}

void CTovwinDoc::CompactBlockForExplode(BlockDefinition& def)
{
    // Deleted records inside plain packages go first, then those at the top;
    // each package is stepped over as its cleaning left it.
    const int used = def.Used();
    for (auto& r : WalkLive(def.cells, 0, used).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        if (PrimType(rec) == kPrimPackage && CellU8(rec, 16) == kPackagePlain && !r.past()) CleanPackage(rec);
    }
    CompactBlockRecords(def);
}

int CTovwinDoc::ExplodeBlockDefinitions(int mode, int bits)
{
    int result = 1;
    for (int b = 0; b < m_nBlocks; ++b) {
        if (!BlockDefinitionNeedsExplode(m_Blocks[b], mode, bits)) continue;
        for (int pass = 0; pass < kExplodeMaxPasses; ++pass) {
            BlockDefinition& def = m_Blocks[b];
            CompactBlockForExplode(def);
            int counter = 0;
            if (!ExplodeInBlockDefinition(def, counter, mode, bits)) {
                result = 0;
                break;
            }
            if (counter == 0) break;
        }
        CompactBlockForExplode(m_Blocks[b]);
    }
    return result;
}

int ExplodeComplexRecordsBeforeSave(CTovwinDoc& doc, int mode, int options)
{
    return doc.ExplodeComplexRecords(mode, options);
}
