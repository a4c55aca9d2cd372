// Whether a block definition, or a plain package inside one, holds records
// that a save for an older version or a foreign format must explode first,
// chosen by the explode option bits.
#include <string>

#include "engine/document/text/text_control_codes.h"
#include "engine/records/record_walk.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// The bits combine freely: 0x2 | 0x4 asks for dimensions and leaders together. Callers pass them
// as a plain int, so the values must stay in step with what they send.
constexpr int kBlockExplodeDimensions = 0x2;
constexpr int kBlockExplodeLeaders = 0x4;
constexpr int kBlockExplodeEllipses = 0x8;
constexpr int kBlockExplodePolygons = 0x10;
constexpr int kBlockExplodeBlocks = 0x400;
constexpr int kBlockExplodeCodedTexts = 0x800;
constexpr int kBlockExplodeRunTexts = 0x2000;
constexpr int kBlockExplodeTextPolygons = 0x4000;
constexpr int kBlockExplodeImageHatches = 0x10000;

bool ExplodeCheckHasControlCode(const CTovwinDoc& doc, const Cgyz* text)
{
    std::string shown, before, code, after;
    int breaks = 0;
    // A text that yields no display string has no code to look for and does not call for
    // exploding.
    if (GetTextRecordDisplayString(text, shown, &breaks, &doc) <= 0) return false;
    return SplitTextControlCode(shown.c_str(), before, code, after) > 0;
}

// The record (of `cells` cells, all inside its array) chosen by the bits;
// plain packages are the callers' concern.
bool ExplodeCheckChosen(const CTovwinDoc& doc, const Cgyz* rec, int cells, int options)
{
    const uint8_t t = PrimType(rec);
    if (t == kPrimText && (options & kBlockExplodeCodedTexts)) return ExplodeCheckHasControlCode(doc, rec);
    switch (t) {
    case kPrimEllipse:
    case kPrimEArc: return (options & kBlockExplodeEllipses) != 0;
    case kPrimDimension:
    case kPrimLeader:
        // The run text bit also takes in every dimension and leader, whatever their own bits say;
        // without it each kind answers to its own bit.
        if (options & kBlockExplodeRunTexts) return true;
        return (options & (t == kPrimDimension ? kBlockExplodeDimensions : kBlockExplodeLeaders)) != 0;
    case kPrimExtPoly:
        // The polygon bit takes every polygon, while the text polygon bit takes only those whose
        // kind byte is 1.
        if (options & kBlockExplodePolygons) return true;
        return (options & kBlockExplodeTextPolygons) && CellU8(rec, extpoly_record::kKind) == 1;
    case kPrimBlock: return (options & kBlockExplodeBlocks) != 0;
    case kPrimText:
    // The cell count is tested before the text id is read, so a text of a single cell is never
    // chosen here.
    case kPrimNumText: return (options & kBlockExplodeRunTexts) && cells >= 2 && CellU8(rec, text_record::kTextId) == 1;
    case kPrimHatch: return (options & kBlockExplodeImageHatches) && CellU8(rec, hatch_record::kFillKind) == 3;
    default: return false;
    }
}

}  // namespace

// Returns 1 at the first record that must be exploded, and 0 when there is none or when index does
// not name a package head inside the definition.
int CTovwinDoc::PackageNeedsExplode(const BlockDefinition& def, int index, int mode, int options)
{
    const Cgyz* a = def.Records();
    int n = def.Used();
    // The used count is cut to the cells the array can hold, so a count that is too large cannot
    // lead the walk outside it.
    if (n > def.cells.capacity()) n = def.cells.capacity();
    if (!a || index < 0 || index >= n || PrimType(a + index) != kPrimPackage) return 0;
    int end = index + PrimCellCount(a + index);
    // A package that claims more than is left is cut as well: a head at 4 counting 10 cells, with
    // n at 9, ends at 9 and not at 14.
    if (end > n) end = n;
    for (auto& r : WalkRecords(a, index + 1, end).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage) {
            // Packages are handled before the past() test because the nested call cuts its own
            // range. It starts at a head after index, so each level begins further on and the
            // recursion ends.
            if (CellU8(rec, 16) == kPackagePlain && PackageNeedsExplode(def, r.at, mode, options)) return 1;
        } else if (t != kPrimDeleted && t < kCellFirstKind && !r.past() &&
                   ExplodeCheckChosen(*this, rec, r.cells, options)) {
            return 1;
        }
    }
    return 0;
}

// The same check over a whole definition, from cell 0 since there is no head to pass. Plain
// packages go to PackageNeedsExplode, and an empty definition gives 0.
int CTovwinDoc::BlockDefinitionNeedsExplode(const BlockDefinition& def, int mode, int options)
{
    const Cgyz* a = def.Records();
    int n = def.Used();
    if (n > def.cells.capacity()) n = def.cells.capacity();
    if (!a || n < 1) return 0;
    for (auto& r : WalkRecords(a, n).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* rec = r.rec;
        const uint8_t t = PrimType(rec);
        if (t == kPrimPackage) {
            if (CellU8(rec, 16) == kPackagePlain && PackageNeedsExplode(def, r.at, mode, options)) return 1;
        } else if (t != kPrimDeleted && t < kCellFirstKind && !r.past() &&
                   ExplodeCheckChosen(*this, rec, r.cells, options)) {
            return 1;
        }
    }
    return 0;
}
