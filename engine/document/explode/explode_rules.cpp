// The explode rules: what each option bit chooses and what replaces it, for
// the document's records and for the records of block definitions.
#include "engine/document/explode/explode_rules.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/records/record_walk.h"
#include "engine/text/text_run_lists.h"
#include "engine/document/text/text_control_codes.h"
#include "engine/records/text_record_strings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/layouts/record_layouts.h"

namespace explode {

namespace {

// The document's own display expansion of a coded text: one record per
// run, measured on the engine's measuring context.
RecordArea DocumentCodedTextExpansion(CTovwinDoc& doc, const Cgyz* text)
{
    // Runs go from the engine's vector into a RecordArea because the expander hands its caller an
    // area it owns. A cell count of zero or below, no runs, or a failed allocation gives back the
    // area without records, which PlanExplode reads as nothing to replace.
    std::vector<Cgyz> runs;
    const int cells = doc.ExpandTextForDisplay(text, runs, nullptr);
    RecordArea out;
    if (cells <= 0 || runs.empty() || !out.Allocate(static_cast<int>(runs.size()) + 1)) return out;
    std::memcpy(out.data(), runs.data(), runs.size() * sizeof(Cgyz));
    out.set_count(static_cast<int>(runs.size()));
    return out;
}

}  // namespace

// Returns a reference to the one stored function, so assigning through it replaces the expander
// for later calls of PlanExplode in the whole process. It starts as the document's own display
// expansion.
CodedTextExpander& coded_text_expander()
{
    static CodedTextExpander expander = &DocumentCodedTextExpansion;
    return expander;
}

// Tells whether a text holds a control code by letting SplitTextControlCode try to split it; the
// pieces are thrown away and the result alone counts. Text characters start at cell 3 of a record,
// so one with fewer than four cells has none and is turned down before its string is read.
bool HasControlCode(const Cgyz* text)
{
    if (PrimType(text) != kPrimText || PrimCellCount(text) < 4) return false;
    std::string s;
    if (GetTextRecordString(text, s, true) <= 0) return false;
    std::string before, code, after;
    return SplitTextControlCode(s.c_str(), before, code, after) > 0;
}

namespace {

// Keyed records of one array: packages by kind and key, hatches by their
// key, polygons by their hatch key; the first in walk order wins.
struct ExplodeKeyIndex {
    // While false, lookups walk the records each time and the map is neither built nor read.
    bool active = false;
    // Set by the first lookup after a reset, so the cost of indexing is paid when a key is first
    // asked for.
    bool built = false;
    // Maps a tag from ExplodeKeyTag to the cell offset of a record. Offsets hold for one array in
    // one layout and nothing here notes which array that was, so ResetKeyIndex must be called
    // before another array is searched or after cells have moved.
    std::unordered_map<uint32_t, int> at;
};

ExplodeKeyIndex& ExplodeKeys()
{
    static ExplodeKeyIndex index;
    return index;
}

// Puts the kind above a 16-bit key: package kind 2 with key 5 gives 0x20005, a hatch with key 5
// gives 0x1000005. Package kinds are read from one byte and end at 0xFF, so the two tags below
// cannot meet one of them.
uint32_t ExplodeKeyTag(int what, int key) { return (static_cast<uint32_t>(what) << 16) | static_cast<uint32_t>(key); }
constexpr int kExplodeTagHatch = 0x100;
constexpr int kExplodeTagPolygon = 0x101;

// The walk the index is built from and the lookups fall back to.
template <class Match>
int ExplodeFindFirst(const Cgyz* cells, int used, Match match)
{
    // Stays -1 when nothing matches; callers test for a negative offset, since 0 is a valid one.
    int found = -1;
    PrimWalk(cells, 0, used, PrimStep::IntoPlain, [&](int i) {
        if (match(cells + i)) {
            found = i;
            // Returning false ends the walk, which is what makes the first match win.
            return false;
        }
        return true;
    });
    return found;
}

// Looks a record up through the index when it is active, else by a walk. The tag and the pair a
// and key must describe the same record: the tag finds the candidate, match confirms it.
int ExplodeIndexed(const Cgyz* cells, int used, uint32_t tag, bool (*match)(const Cgyz*, int, int), int a, int key)
{
    ExplodeKeyIndex& index = ExplodeKeys();
    if (index.active) {
        if (!index.built) {
            index.at.clear();
            PrimWalk(cells, 0, used, PrimStep::IntoPlain, [&](int i) {
                const Cgyz* rec = cells + i;
                uint32_t t = 0;
                if (PrimType(rec) == kPrimPackage && CellU16(rec, kCellKey) != 0)
                    t = ExplodeKeyTag(CellU8(rec, package_record::kKind), CellU16(rec, kCellKey));
                else if (PrimType(rec) == kPrimHatch && CellU16(rec, hatch_record::kKey) != 0)
                    t = ExplodeKeyTag(kExplodeTagHatch, CellU16(rec, hatch_record::kKey));
                else if (PrimType(rec) == kPrimExtPoly && CellU16(rec, extpoly_record::kHatchNo) != 0)
                    t = ExplodeKeyTag(kExplodeTagPolygon, CellU16(rec, extpoly_record::kHatchNo));
                // emplace leaves an existing entry alone, so of two records with the same tag the
                // earlier one stays, the same answer ExplodeFindFirst would give. Tag 0 marks a
                // record without a key.
                if (t != 0) index.at.emplace(t, i);
                return true;
            });
            index.built = true;
        }
        // The hit is checked again with match because plans change records as they go, zeroing
        // keys and marking deletions. A stale hit falls through to the full walk, which can still
        // find a later record with the same key.
        const auto hit = index.at.find(tag);
        // A tag missing from the index ends the search without a walk. A record given its key
        // after the index was built is therefore not found until ResetKeyIndex is called.
        if (hit == index.at.end()) return -1;
        // A record marked deleted since the index was built is found no more.
        if (hit->second < used && match(cells + hit->second, a, key)) return hit->second;
    }
    return ExplodeFindFirst(cells, used, [&](const Cgyz* rec) { return match(rec, a, key); });
}

bool ExplodeIsPackage(const Cgyz* rec, int kind, int key)
{
    return PrimType(rec) == kPrimPackage && CellU8(rec, package_record::kKind) == kind && CellU16(rec, kCellKey) == key;
}
// The unnamed argument keeps the signature equal to that of ExplodeIsPackage, so ExplodeIndexed
// can take any of the three through one pointer type.
bool ExplodeIsHatch(const Cgyz* rec, int, int key)
{
    return PrimType(rec) == kPrimHatch && CellU16(rec, hatch_record::kKey) == key;
}
bool ExplodeIsPolygon(const Cgyz* rec, int, int key)
{
    return PrimType(rec) == kPrimExtPoly && CellU16(rec, extpoly_record::kHatchNo) == key;
}

}  // namespace

namespace {
// Process-wide setting that holds its value until it is set again; PlanExplode does not consult
// it.
bool g_explodePlainInserts = false;
}  // namespace

void SetPlainInserts(bool plain) { g_explodePlainInserts = plain; }
bool PlainInserts() { return g_explodePlainInserts; }

// Drops the offsets gathered so far and chooses whether later lookups use the index. Nothing is
// built here: the next lookup does that from the array it is given.
void ResetKeyIndex(bool active)
{
    ExplodeKeyIndex& index = ExplodeKeys();
    index.active = active;
    index.built = false;
    index.at.clear();
}

// Returns a cell offset or -1. Key 0 means unlinked, so it is refused before the search; callers
// may pass a record's key without testing it first.
int FindKeyedPackage(const Cgyz* cells, int used, int kind, int key)
{
    if (!cells || key == 0) return -1;
    return ExplodeIndexed(cells, used, ExplodeKeyTag(kind, key), &ExplodeIsPackage, kind, key);
}

int FindHatchByKey(const Cgyz* cells, int used, int key)
{
    if (!cells || key == 0) return -1;
    return ExplodeIndexed(cells, used, ExplodeKeyTag(kExplodeTagHatch, key), &ExplodeIsHatch, 0, key);
}

int FindPolygonByHatchKey(const Cgyz* cells, int used, int key)
{
    if (!cells || key == 0) return -1;
    return ExplodeIndexed(cells, used, ExplodeKeyTag(kExplodeTagPolygon, key), &ExplodeIsPolygon, 0, key);
}

}  // namespace explode

namespace {

using explode::Plan;

// The expansion of a dimension or leader without its package head.
bool ExplodeWithoutHead(RecordArea&& expansion, Plan& plan)
{
    // An expansion without records leaves the plan as it was, so the dimension or leader stays.
    // This is kept apart from plan.failed, which stands for an allocation that did not succeed.
    if (!expansion || expansion.count() < 1) return false;
    // The package head is one cell, so an expansion of 8 cells gives 7 from cell 1 on. With the
    // head alone n is 0, and the plan replaces the record by nothing.
    const int n = expansion.count() - 1;
    RecordArea body;
    if (n > 0) {
        if (!body.Allocate(n + 1)) {
            plan.failed = true;
            return false;
        }
        std::memcpy(body.data(), expansion.data() + 1, static_cast<std::size_t>(n) * sizeof(Cgyz));
    }
    body.set_count(n);
    plan.cells = std::move(body);
    plan.replaceCount = n;
    plan.replace = plan.counted = true;
    return true;
}

// A copy of a dimension or leader whose run texts are written back as the
// plain text they show, their run byte cleared.
bool ExplodeRewriteRunTexts(const Cgyz* rec, Plan& plan)
{
    const int n = PrimCellCount(rec);
    RecordArea copy;
    if (!copy.Allocate(n + 100)) {
        plan.failed = true;
        return false;
    }
    // Work goes on in the copy, so the source record is untouched if the allocation above fails,
    // and member sizes and the total of n cells stay as they were.
    std::memcpy(copy.data(), rec, static_cast<std::size_t>(n) * sizeof(Cgyz));
    for (auto& m : WalkMembers(copy.data(), n).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* child = m.rec;
        const int size = m.cells;
        // Three cells stand before the characters, so a size of 4 is the least that can hold text.
        // A last member that runs past the end of the record is met by this walk but must not be
        // written to.
        if (explode::IsRunText(child) && size >= 4 && !m.past()) {
            std::string plain;
            if (GetTextRecordLongString(child, plain) >= 0) {
                // The text must fit the cells the member already has, because growing it would
                // shift the members behind it. A member of 5 cells has room for two cells of
                // characters; a longer string is cut there.
                const int room = (size - 3) * kTextCharsPerCell;
                const int length = static_cast<int>(plain.size()) < room ? static_cast<int>(plain.size()) : room;
                // The old characters are cleared first, so that a shorter plain text leaves no
                // remains behind it. The bytes in front of kCellData in each cell are kept. The
                // string was read out before this, so clearing does not harm it.
                for (int c = 3; c < size; ++c)
                    std::memset(CellBytes(child + c) + kCellData, 0, kCellBytes - kCellData);
                // Characters fill the data part of successive cells: the first kTextCharsPerCell
                // go to cell 3, the next one to the first data byte of cell 4.
                for (int k = 0; k < length; ++k)
                    CellBytes(child + 3 + k / kTextCharsPerCell)[kCellData + k % kTextCharsPerCell] =
                        static_cast<uint8_t>(plain[static_cast<std::size_t>(k)]);
                SetCellU16(child, kTextLengthOffset, static_cast<uint16_t>(length));
            }
            // Done even when the string could not be read; the characters then stay as they are
            // and the run byte alone is cleared.
            SetCellU8(child, text_record::kTextId, 0);
        }
    }
    copy.set_count(n);
    plan.cells = std::move(copy);
    plan.replaceCount = n;
    plan.replace = plan.counted = true;
    return true;
}

// Looks at the first text alone, though ExplodeRewriteRunTexts then rewrites every run text it
// meets. Offset 0 would be the record's own head, and one at or past the cell count would lie
// outside the record.
bool ExplodeFirstTextIsRun(const Cgyz* rec)
{
    const int at = FindTextCell(rec);
    return at > 0 && at < PrimCellCount(rec) && explode::IsRunText(rec + at);
}

// A kind-1 polygon as its texts (records of their own) and a plain polygon
// of its polylines.
bool ExplodeTextPolygon(const Cgyz* rec, Plan& plan)
{
    const int n = PrimCellCount(rec);
    RecordArea texts, poly;
    // Either buffer may have to take nearly the whole record, so both get its full size. A false
    // return means an allocation failed, and the caller decides whether that counts as a failure.
    if (!texts.Allocate(n + 1) || !poly.Allocate(n + 1)) return false;
    // Cell 0 of the new polygon is the copied head, so its polylines start at cell 1. With a text
    // of 6 cells and a polyline of 5, t ends at 6 and p at 6, giving 12 cells in all.
    int t = 0, p = 1;
    poly.data()[0] = rec[0];
    for (auto& m : WalkMembers(rec, n)) {
        const Cgyz* child = m.rec;
        const int size = m.cells;
        if (PrimType(child) == kPrimText || PrimType(child) == kPrimNumText) {
            std::memcpy(texts.data() + t, child, static_cast<std::size_t>(size) * sizeof(Cgyz));
            t += size;
        } else if (PrimType(child) == kPrimPolyline) {
            std::memcpy(poly.data() + p, child, static_cast<std::size_t>(size) * sizeof(Cgyz));
            p += size;
        }
    }
    // The copied head still says kind 1 and carries the old length. Kind and extension flag are
    // cleared and the count is set to what was really gathered, since the texts no longer lie
    // inside the polygon.
    SetCellU8(poly.data(), extpoly_record::kKind, 0);
    SetCellU8(poly.data(), extpoly_record::kExtFlag, 0);
    PrimSetCellCount(poly.data(), p);
    RecordArea all;
    if (!all.Allocate(t + p + 1)) return false;
    // Texts come first and the polygon after them, whatever their order was inside the record.
    // Members that are neither text nor polyline are left behind.
    std::memcpy(all.data(), texts.data(), static_cast<std::size_t>(t) * sizeof(Cgyz));
    std::memcpy(all.data() + t, poly.data(), static_cast<std::size_t>(p) * sizeof(Cgyz));
    all.set_count(t + p);
    plan.cells = std::move(all);
    plan.replaceCount = t + p;
    plan.replace = plan.counted = true;
    return true;
}

// The polylines of a polygon take its fill; with mode 1 also its outline
// bit.
void ExplodeHandFillToChildren(Cgyz* poly, int mode)
{
    // Bit 0x04 is the fill bit, in the polygon's flags as in those of its polylines.
    const bool filled = (CellU8(poly, extpoly_record::kFlags) & 0x04) != 0;
    for (auto& m : WalkMembers(poly).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* child = m.rec;
        if (PrimType(child) == kPrimPolyline) {
            SetCellU8(child, polyline_record::kFlags, CellU8(child, polyline_record::kFlags) & ~0x04);
            // A polygon with holes hands nothing on: filled one by one, its polylines would cover
            // the holes. They end up with the fill bit cleared.
            if (CellU16(poly, extpoly_record::kHoles) == 0 && filled) {
                SetCellU8(child, polyline_record::kFlags, CellU8(child, polyline_record::kFlags) | 0x04);
                SetCellU8(child, polyline_record::kFillIndex, CellU8(poly, extpoly_record::kFillIndex));
                SetCellU8(child, polyline_record::kFillTp, CellU8(poly, extpoly_record::kFillTp));
                if (mode == 1 && (CellU8(poly, extpoly_record::kFlags) & 0x02))
                    SetCellU8(child, polyline_record::kFlags, CellU8(child, polyline_record::kFlags) | 0x02);
            }
        }
    }
}

}  // namespace

// Tests the rules in a fixed order, and the first that takes the record returns. Some rules edit
// cells in place, marking linked records deleted or clearing keys; others put new records into
// plan.cells and set replace. The offset i must be the start of a record within the used cells. A
// where of 1 means inside a package, 2 inside a block definition.
Plan CTovwinDoc::PlanExplode(Cgyz* cells, int used, int i, int mode, int bits, int where)
{
    using namespace explode;
    Plan plan;
    Cgyz* rec = cells + i;
    const uint8_t type = PrimType(rec);
    const bool inDefinition = where == 2;
    const bool inPackage = where == 1;
    const bool oldArchive = mode == 1 || mode == 2 || mode == 10;

    // Coded texts: tested first inside packages and definitions.  They need
    // the document's view; without one the rule is passed over and the
    // other rules go on.
    auto codedText = [&]() -> bool {
        // Returning false here leaves plan untouched, so the rules after it still get the record.
        if (!(bits & kCodedTexts) || type != kPrimText) return false;
        // A long text that is not cut into its runs goes whole.
        if (IsRunText(rec) && !(bits & kRunTexts)) return false;
        if (!HasControlCode(rec)) return false;
        plan.matched = true;
        if (!GetView()) return true;
        RecordArea drawn = coded_text_expander()(*this, rec);
        if (!drawn || drawn.count() <= 0) return true;
        RecordArea kept;
        if (!kept.Allocate(drawn.count() + 1)) {
            plan.failed = true;
            return true;
        }
        int k = 0;
        for (auto& r : WalkRecords(drawn.data(), drawn.count()).ThroughMarkers().AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* t = r.rec;
            const int size = r.cells;
            // Bit 0x01 in the flag byte of a run's cell 3 keeps that run out of the result. If
            // this drops them all, k is 0 and the text is replaced by nothing.
            const bool dropped = size >= 4 && (CellU8(t + 3, kCellFlag) & 0x01);
            if (!dropped && !r.past()) {
                std::memcpy(kept.data() + k, t, static_cast<std::size_t>(size) * sizeof(Cgyz));
                k += size;
            }
        }
        kept.set_count(k);
        plan.cells = std::move(kept);
        plan.replaceCount = k;
        plan.replace = plan.counted = true;
        return true;
    };
    // Here this comes ahead of the run text rule, so a run text with a control code is expanded as
    // a coded text when both bits are set. In the document's own records the run text rule comes
    // first.
    if ((inPackage || inDefinition) && codedText()) return plan;

    if (!inDefinition && oldArchive && type == kPrimPoint) {
        plan.matched = true;
        const uint8_t kind = CellU8(rec, point_record::kMark);
        // Marks 10, 11 and 12 become 4, 5 and 9, and others keep their value. The point is changed
        // in place, so counted is set without a replacement, and not at all when the mark stays.
        const uint8_t mapped = kind == 10 ? 4 : kind == 11 ? 5 : kind == 12 ? 9 : kind;
        if (mapped != kind) {
            SetCellU8(rec, point_record::kMark, mapped);
            plan.counted = true;
        }
        return plan;
    }
    auto leader = [&]() {
        plan.matched = true;
        const int key = CellU16(rec, kCellDimKey);
        RecordArea expansion = ExpandLeader(rec, 0);
        if (!ExplodeWithoutHead(std::move(expansion), plan)) return;
        // The package with the leader's key is deleted once the expansion is in the plan, so a
        // leader that could not be expanded keeps it. A key of 0 finds no package.
        const int package = explode::FindKeyedPackage(cells, used, kPackageLeader, key);
        if (package >= 0 && package != i) MarkDeleted(cells + package);
    };
    if (!inDefinition && (mode == 1 || mode == 10) && type == kPrimLeader) {
        // In these modes the arrow style decides and the leader bit is not asked: style 14 is
        // expanded, style 12 stays even with kLeaders set, because the return below keeps it from
        // the later rules.
        const uint8_t style = CellU8(rec, leader_record::kArrowStyle);
        if (style >= 13 && style <= 15) leader();
        else plan.matched = true;
        return plan;
    }
    if ((bits & kEllipses) && (type == kPrimEllipse || type == kPrimEArc)) {
        plan.matched = true;
        RecordArea poly = type == kPrimEllipse ? EllipseToPolyline(rec, 0) : EllipticArcToPolyline(rec, 0);
        if (poly && poly.count() > 0) {
            // The count is taken before the move, since the area is not to be read after its
            // contents have been handed over.
            plan.replaceCount = poly.count();
            plan.cells = std::move(poly);
            plan.replace = plan.counted = plan.ellipse = true;
        } else if (inDefinition) {
            // No polyline can be made: the definition's record stays (the
            // writer leaves out what it cannot hold).
        }
        return plan;
    }
    if (!inDefinition && (bits & kSymbols) && type == kPrimSymbol) {
        plan.matched = true;
        RecordArea expansion = ExpandSymbol(rec, 1);
        if (!expansion || expansion.count() <= 0) return plan;
        const int n = expansion.count();
        // The head adds one cell, so the largest package made here counts exactly kPackageLimit
        // cells. A larger expansion is handed over as loose records without a head.
        if (n < kPackageLimit) {
            RecordArea wrapped;
            if (!wrapped.Allocate(n + 2)) {
                plan.failed = true;
                return plan;
            }
            Cgyz* head = wrapped.data();
            SetCellU8(head, kCellType, kPrimPackage);
            // The package head takes the symbol's attributes, since it stands in the symbol's
            // place.
            PrimCopyAttributes(head, rec);
            SetCellU8(head, package_record::kKind, kPackagePlain);
            PrimSetCellCount(head, n + 1);
            std::memcpy(wrapped.data() + 1, expansion.data(), static_cast<std::size_t>(n) * sizeof(Cgyz));
            wrapped.set_count(n + 1);
            plan.cells = std::move(wrapped);
            plan.replaceCount = n + 1;
        } else {
            plan.cells = std::move(expansion);
            plan.replaceCount = n;
        }
        plan.replace = plan.counted = true;
        plan.symbol = true;
        return plan;
    }
    // Applies to the document's own records alone; an overlay with bit 0x01 in its flag byte is
    // passed over.
    if (!inDefinition && !inPackage && (bits & kOverlays) && type == kPrimOverlay &&
        !(CellU8(rec, overlay_record::kOverlayFlag) & 0x01)) {
        plan.matched = true;
        const int kind = CellU8(rec, overlay_record::kLayerMode);
        RecordArea expansion = ExpandOverlay(rec, kind != 3 ? 1 : 0);
        // A drawing that cannot be had leaves the overlay as it is.
        if (!expansion || expansion.count() <= 0) return plan;
        plan.replaceCount = expansion.count();
        plan.cells = std::move(expansion);
        plan.replace = plan.counted = true;
        plan.overlay = true;
        return plan;
    }
    if ((bits & kDimensions) && type == kPrimDimension) {
        plan.matched = true;
        const int key = CellU16(rec, kCellDimKey);
        // Without an expansion the return comes before the package lookup, so the dimension and
        // its package both stay.
        if (!ExplodeWithoutHead(ExpandDimension(rec, 0), plan)) return plan;
        const int package = explode::FindKeyedPackage(cells, used, kPackageDimension, key);
        if (package >= 0 && package != i) MarkDeleted(cells + package);
        return plan;
    }
    if ((bits & kLeaders) && type == kPrimLeader) {
        leader();
        return plan;
    }
    // Takes every extended polygon while kPolygons is set, so the text polygon rule further down
    // is reached only without that bit. The linked hatch and package are looked up before anything
    // is changed, because the branches below clear keys and mark deletions that would hide them.
    if ((bits & kPolygons) && type == kPrimExtPoly) {
        plan.matched = plan.counted = true;
        const int hatchKey = CellU16(rec, extpoly_record::kHatchNo);
        const int hatchIndex = explode::FindHatchByKey(cells, used, hatchKey);
        // Stays -1 without a hatch record; inside a definition that counts as another kind, so the
        // outlines are kept and the package goes.
        const int hatchKind = hatchIndex >= 0 ? CellU8(cells + hatchIndex, hatch_record::kFillKind) : -1;
        const int package = explode::FindKeyedPackage(cells, used, kPackageHatch, CellU16(rec, kCellKey));
        for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
            if (m.type() == kPrimPolyline)
                SetCellU8(m.rec, polyline_record::kFlags, CellU8(m.rec, polyline_record::kFlags) & ~0x04);
        // The head alone goes: the polylines stay as records of their own.
        auto dropHead = [&]() {
            // With its count cut to 1 the head no longer spans its polylines, and a walk meets
            // them next as separate records.
            MarkDeleted(rec);
            PrimSetCellCount(rec, 1);
        };
        // With no package to draw the filling, the polygon's own fill is handed to the polylines.
        // Their fill bits were cleared just above, so this has to come afterwards.
        if (package < 0) {
            ExplodeHandFillToChildren(rec, mode);
            dropHead();
        } else if (mode == 2 && hatchKind == 2) {
            MarkDeleted(cells + package);
            dropHead();
        } else if (inDefinition && !(hatchKind == 0 || hatchKind == 1 || (hatchKind == 2 && mode == 1))) {
            // A hatch of another kind: the outlines stay as records of their
            // own, the package goes.
            MarkDeleted(cells + package);
            dropHead();
        } else {
            // The package takes over as an ordinary one: with its kind changed and its key 0,
            // later lookups for a hatch package pass it by. The polygon keeps its full cell count
            // when deleted, so its polylines go with it.
            SetCellU8(cells + package, package_record::kKind, kPackagePlain);
            SetCellU16(cells + package, kCellKey, 0);
            if ((bits & kImageHatches) && hatchKind == 3) MarkDeleted(cells + package);
            MarkDeleted(rec);
        }
        // Every branch above has settled the drawing by now, so the hatch record goes in each
        // case.
        if (hatchIndex >= 0) MarkDeleted(cells + hatchIndex);
        return plan;
    }
    if (inDefinition && (bits & kBlockRefs) && type == kPrimBlock) {
        plan.matched = true;
        // An expansion without records leaves the reference in the definition, matched but not
        // replaced.
        RecordArea placed = ExpandBlockReferenceKeepNested(m_nBlocks, m_Blocks.data(), rec);
        if (placed && placed.count() > 0) {
            plan.replaceCount = placed.count();
            plan.cells = std::move(placed);
            plan.replace = plan.counted = true;
        }
        return plan;
    }
    if ((bits & kRunTexts) && IsRunText(rec)) {
        plan.matched = true;
        TextRunList runs;
        if (!SplitTextRecordRuns(rec, runs, m_dScale, 1) || runs.empty()) return plan;
        // The sizes are added up first so that one allocation holds the whole result; runs of 5
        // and 7 cells become 12 cells laid end to end.
        int total = 0;
        for (const TextRun& r : runs) total += static_cast<int>(r.size());
        RecordArea all;
        if (!all.Allocate(total + 1)) {
            // Inside a definition a lack of memory does not fail the plan; the text simply stays
            // unreplaced.
            plan.failed = !inDefinition;
            return plan;
        }
        int k = 0;
        for (const TextRun& r : runs) {
            std::memcpy(all.data() + k, r.data(), r.size() * sizeof(Cgyz));
            k += static_cast<int>(r.size());
        }
        all.set_count(k);
        plan.cells = std::move(all);
        plan.replaceCount = k;
        plan.replace = plan.counted = true;
        return plan;
    }
    // Reached by a dimension or leader that no expansion rule above has taken. It stays one record
    // and only its texts are rewritten.
    if ((bits & kRunTexts) && (type == kPrimDimension || type == kPrimLeader) && ExplodeFirstTextIsRun(rec)) {
        plan.matched = true;
        ExplodeRewriteRunTexts(rec, plan);
        return plan;
    }
    if ((bits & kTextPolygons) && type == kPrimExtPoly && CellU8(rec, extpoly_record::kKind) == 1) {
        plan.matched = true;
        if (!ExplodeTextPolygon(rec, plan)) plan.failed = !inDefinition;
        return plan;
    }
    // In the document's own records a run text has already been taken above when kRunTexts is set,
    // so coded texts that are not run texts are what remains here.
    if (!inPackage && !inDefinition && codedText()) return plan;
    if ((bits & kImageHatches) && type == kPrimHatch && CellU8(rec, hatch_record::kFillKind) == 3) {
        plan.matched = plan.counted = true;
        const int key = CellU16(rec, hatch_record::kKey);
        // The links run from hatch to polygon by the hatch key, then from polygon to package by
        // the polygon's own key, so that key must be read before it is cleared below.
        const int poly = explode::FindPolygonByHatchKey(cells, used, key);
        if (poly >= 0) {
            const int link = CellU16(cells + poly, kCellKey);
            const int package = explode::FindKeyedPackage(cells, used, kPackageHatch, link);
            if (package >= 0) {
                SetCellU16(cells + package, kCellKey, 0);
                MarkDeleted(cells + package);
            }
            // The polygon stays in the array. Both its links are cleared, since the hatch and the
            // package they led to are going.
            SetCellU16(cells + poly, kCellKey, 0);
            SetCellU16(cells + poly, extpoly_record::kHatchNo, 0);
        }
        SetCellU16(rec, hatch_record::kKey, 0);
        MarkDeleted(rec);
        return plan;
    }
    // No rule took the record: the plan is returned as it was created and the record has not been
    // changed.
    return plan;
}
