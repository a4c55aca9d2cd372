// Arrow sizes of dimensions and leaders: SXF gives one size per arrow on
// paper; the engine keeps two values per arrow in drawing units, which
// follow from the document's final scale and, inside a block, from the
// scale of the reference that places it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/records/block_table.h"
#include "engine/document/tovwin_doc.h"
#include "engine/formats/sxf/step_doc.h"
#include "engine/records/record_walk.h"
#include "platform/text/ascii_case.h"

namespace {

// The block a reference names, or -1.
int SxfArrowBlockOf(CTovwinDoc* doc, const Cgyz* ref)
{
    const std::string name(FixedText(CellBytes(ref) + 32, 32));
    for (int b = 0; b < doc->m_nBlocks; ++b)
        if (platform::equal_cp932_nocase(name, doc->m_Blocks[b].Name())) return b;
    return -1;
}

bool SxfArrowRefNames(const Cgyz* ref, std::string_view name)
{
    return platform::equal_cp932_nocase(FixedText(CellBytes(ref) + 32, 32), name);
}

}  // namespace

// Turns one arrow's paper sizes into drawing units: both are divided by k, then multiplied by
// factors for the engine's arrow type. With k 0.01 and paper size 2 the quotient is 200: type 4
// makes it 500 and 1500, type 11 about 707.1 twice, type 0 500 twice. Each call scales afresh, so
// a pair must pass through only once.
void CStepDoc::ScaleArrowSizes(double k, int type, double* first, double* second)
{
    // A k of 0 would divide by zero; the pair then stays as it is, without the type's factor
    // either.
    if (!first || !second || k == 0) return;
    *first /= k;
    *second /= k;
    if (type >= 4 && type <= 7) {
        *first *= 2.5;
        *second *= 7.5;
    } else if (type == 11 || type == 12) {
        *first *= 2.5 * std::sqrt(2.0);
        *second *= 2.5 * std::sqrt(2.0);
    } else {
        *first *= 2.5;
        *second *= 2.5;
    }
}

void CStepDoc::ScaleRecordArrowSizes(Cgyz* cells, int used, double k)
{
    auto convert = [](Cgyz* c, int off, double scale, int type) {
        double a = CellF64(c, off), b = CellF64(c, off + 8);
        ScaleArrowSizes(scale, type, &a, &b);
        SetCellF64(c, off, a);
        SetCellF64(c, off + 8, b);
    };
    for (auto& r : WalkRecords(cells, used).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t type = PrimType(rec);
        if (type == kPrimPackage) continue;
        const int n = r.cells;
        if (type == kPrimDimension) {
            // The second test stops at the used cells, should the record's own count run past
            // them.
            for (int j = 1; j < n && i + j < used; ++j) {
                Cgyz* c = rec + j;
                if (PrimType(c) == kKindDimArrow || PrimType(c) == kKindDimArrowD) {
                    // kKindDimArrowD keeps the sizes on paper, so it takes the type's factor
                    // alone.
                    const double scale = PrimType(c) == kKindDimArrow ? k : 1.0;
                    convert(c, 16, scale, CellU8(rec, 19));
                    convert(c, 32, scale, CellU8(rec, 21));
                }
            }
        } else if (type == kPrimLeader) {
            convert(rec, 48, k, CellU8(rec, 19));
            // With this bit set the pair at 32 is converted too, by the factor alone as for
            // kKindDimArrowD.
            if (CellU8(rec, 17) & 0x80) convert(rec, 32, 1.0, CellU8(rec, 19));
        }
    }
}

void CStepDoc::ScaleDocumentArrowSizes(CTovwinDoc* doc, double k)
{
    if (!doc) return;
    if (doc->Records()) ScaleRecordArrowSizes(doc->Records(), doc->m_nUsedCells, k);
    for (int b = 0; b < doc->m_nBlocks; ++b) ScaleBlockArrowSizes(doc, doc->m_Blocks[b], k);
}

// Searches depth first for a reference to name and multiplies the X scales on the way: a block
// placed at 2 that places name at 0.5 gives 1.0. The first hit ends the search with 1; on 0,
// *found is untouched. The caller has already put the starting block in path.
int CStepDoc::FindNestedBlockScale(CTovwinDoc* doc, BlockDefinition& block, const char* name, double xScale,
                                   double* found, std::vector<int>& path)
{
    const Cgyz* cells = block.Records();
    if (!cells) return 0;
    const int used = block.Used();
    for (auto& w : WalkRecords(cells, used).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* ref = w.rec;
        if (PrimType(ref) != kPrimBlock || w.at + 1 >= used) continue;
        const double sx = CellF64(ref, 104);
        if (SxfArrowRefNames(ref, name)) {
            *found = xScale * sx;
            return 1;
        }
        const int next = SxfArrowBlockOf(doc, ref);
        // A block already on the path refers to itself through others.
        if (next < 0 || std::find(path.begin(), path.end(), next) != path.end()) continue;
        // Taken off again after the search, so only blocks on the current chain are barred and
        // another branch may enter this one.
        path.push_back(next);
        const int r = FindNestedBlockScale(doc, doc->m_Blocks[next], name, xScale * sx, found, path);
        path.pop_back();
        if (r) return 1;
    }
    return 0;
}

void CStepDoc::ScaleBlockArrowSizes(CTovwinDoc* doc, BlockDefinition& block, double k)
{
    if (!doc || !block.Records()) return;
    // Only dimensions and leaders have arrows: a block without them needs no
    // search for its references.
    bool arrows = false;
    for (auto& w : WalkRecords(block.Records(), block.Used()).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast))
        if ((arrows = w.type() == kPrimDimension || w.type() == kPrimLeader)) break;
    if (!arrows) return;
    const std::string name(block.Name());
    // The index comes from the address, so block must be an element of doc->m_Blocks and not a
    // copy.
    const int self = static_cast<int>(&block - doc->m_Blocks.data());
    double r = 0;
    bool referenced = false;
    const Cgyz* cells = doc->Records();
    const int used = cells ? doc->m_nUsedCells : 0;
    for (auto& w : WalkRecords(cells, used).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        if (w.type() == kPrimBlock && SxfArrowRefNames(w.rec, name)) {
            r = CellF64(w.rec, 104);
            referenced = true;
            break;
        }
    }
    // Only when no record of the document places the block directly is it looked for inside the
    // blocks that are placed.
    for (auto& w : WalkRecords(cells, used).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        if (referenced) break;
        if (w.type() != kPrimBlock) continue;
        const int other = SxfArrowBlockOf(doc, w.rec);
        if (other < 0 || other == self) continue;
        std::vector<int> path{self, other};
        referenced = FindNestedBlockScale(doc, doc->m_Blocks[other], name.c_str(), CellF64(w.rec, 104), &r, path);
    }
    if (!referenced) return;
    // The reference enlarges the block's contents by r, so the sizes inside are divided by r as
    // well: with k 0.01 and r 50, paper size 2 of type 0 becomes 2 / 0.5 * 2.5 = 10, which is
    // drawn as 500, the size it has outside a block.
    ScaleRecordArrowSizes(block.Records(), block.Used(), k * r);
}

void CStepDoc::ScaleAllArrowSizes()
{
    ScaleDocumentArrowSizes(m_pMainDoc, m_pMainDoc ? m_pMainDoc->m_dScale : 1.0);
    for (SxfFigureEntry& e : m_Figures)
        if (e.doc) ScaleDocumentArrowSizes(e.doc, e.doc->m_dScale);
}
