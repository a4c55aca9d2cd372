// Cutting a key family loose (keys cleared, its packages dropped), fresh
// dimension ids, and the lookups of partners, record types, pattern use and
// block reference names.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/document/record_links.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"
#include "engine/support/long_name_table.h"
#include "platform/text/ascii_case.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

uint8_t LinkUnlinkingKind(const Cgyz* r) { return CellU8(r, 16); }

// What sets one family apart for Unlink: the record type and offset whose key is cleared, the
// package kind that is dropped, and the method that drops such packages inside another package.
struct Unlinking {
    uint8_t keyType;
    int keyOffset;
    uint8_t packageKind;
    // Whether block packages are searched for nested ones too. For the block family it makes no
    // difference, as a block package is already taken by the packageKind test.
    bool enterBlock;
    int (CTovwinDoc::*removeIn)(int);
};

int Unlink(CTovwinDoc& doc, const Unlinking& u, int start)
{
    Cgyz* a = doc.Records();
    // Returns 1 here as well, so the result does not tell whether anything was unlinked.
    if (!a || start < 0) return 1;
    // Over each package as the removals inside it left it.
    for (auto& r : WalkLive(doc.m_Records, start, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t type = PrimType(rec);
        if (type == u.keyType) SetCellU16(rec, u.keyOffset, 0);
        if (type == kPrimPackage) {
            if (LinkUnlinkingKind(rec) == u.packageKind) {
                // The header is only retyped as deleted; this step moves no cells, so the walk's
                // position stays valid.
                SetCellU8(rec, kCellType, kPrimDeleted);
            } else if (LinkUnlinkingKind(rec) == kPackagePlain || (u.enterBlock && LinkUnlinkingKind(rec) == kPackageBlock)) {
                (doc.*u.removeIn)(i);
            }
        }
    }
    return 1;
}

// The name of a pattern hatch: its cells of kind 78 and the cells that
// continue them, 48 characters each.
std::string PatternName(const Cgyz* hatch)
{
    std::string name;
    const int n = PrimCellCount(hatch);
    int i = 1;
    while (i < n && PrimType(hatch + i) != kKindHatchFirst + 3) ++i;
    for (; i < n; ++i) {
        const uint8_t kind = PrimType(hatch + i);
        if (kind != kKindHatchFirst + 3 && kind != kKindContinue) break;
        const uint8_t* text = CellBytes(hatch + i) + kCellData;
        for (int k = 0; k < kTextCharsPerCell; ++k) {
            // A zero byte ends the name early. A name of 50 characters has no zero in its first
            // cell, so 48 come from there and 2 from the continuation.
            if (!text[k]) return name;
            name += static_cast<char>(text[k]);
        }
    }
    return name;
}

}  // namespace

int CTovwinDoc::UnlinkBlocks(int start)
{
    return Unlink(*this, {kPrimBlock, kCellKey, kPackageBlock, false, &CTovwinDoc::RemoveBlockPackagesIn}, start);
}

int CTovwinDoc::UnlinkDimensions(int start)
{
    // Dimensions and leaders hold their link at kCellDimKey, while block references and hatch
    // polygons use kCellKey.
    return Unlink(*this, {kPrimDimension, kCellDimKey, kPackageDimension, true, &CTovwinDoc::RemoveDimensionPackagesIn},
                  start);
}

int CTovwinDoc::UnlinkLeaders(int start)
{
    return Unlink(*this, {kPrimLeader, kCellDimKey, kPackageLeader, true, &CTovwinDoc::RemoveLeaderPackagesIn}, start);
}

int CTovwinDoc::UnlinkHatchPackages(int start)
{
    return Unlink(*this, {kPrimExtPoly, kCellKey, kPackageHatch, true, &CTovwinDoc::RemoveHatchPackagesIn}, start);
}

// Gives every dimension met, and every loose pair of text and element that shared an id, a fresh
// id. Returns how many dimensions and pairs got one; a loose record without a partner ends at 0.
int CTovwinDoc::RenumberDimIds(int start)
{
    Cgyz* a = Records();
    if (!a || start < 0) return 0;
    int count = 0;
    // Partners already given their fresh id by this walk: reaching them
    // again would pair them a second time under yet another id.
    std::set<int> done;
    for (auto& r : WalkRecords(a, start, m_nUsedCells).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* rec = r.rec;
        const int i = r.at;
        const uint8_t type = PrimType(rec);
        // erase both tests and forgets the cell. If an element at 3 and a text at 5 share id 7,
        // both are written at 3 and 5 goes into the set, so reaching 5 only skips it and the pair
        // counts once.
        if (done.erase(i)) continue;
        if (type == kPrimDimension) {
            const int id = FirstFreeDimId(1);
            // With no id left, 0 is written to the dimension and its text alike, so neither keeps
            // a stale id.
            const int value = id > 0 ? id : 0;
            SetCellU16(rec, kCellDimId, static_cast<uint16_t>(value));
            for (auto& m : WalkMembers(rec, r.cells).AtPastEnd(PastEnd::MeetLast)) {
                if (m.type() == kPrimText || m.type() == kPrimNumText) {
                    SetCellU16(m.rec, kCellDimId, static_cast<uint16_t>(value));
                    // Only the first text member carries the dimension's id.
                    break;
                }
            }
            if (id > 0) ++count;
            continue;
        }
        const int old = PrimIsDrawable(rec) && type != kPrimPackage ? CellU16(rec, kCellDimId) : 0;
        if (old) {
            const int id = FirstFreeDimId(1);
            const bool text = type == kPrimText || type == kPrimNumText;
            // The search is for the opposite kind: a text looks for an element, anything else for
            // a text. It starts at start, so the partner may lie before this record.
            int partner = text ? FindDimElement(old, start) : FindDimText(old, start);
            if (partner == i) partner = -1;
            if (partner < 0 || id <= 0) {
                SetCellU16(rec, kCellDimId, 0);
                if (partner >= 0) SetCellU16(a + partner, kCellDimId, 0);
            } else {
                SetCellU16(rec, kCellDimId, static_cast<uint16_t>(id));
                SetCellU16(a + partner, kCellDimId, static_cast<uint16_t>(id));
                // A partner behind the walk will not be met again and needs no entry.
                if (partner > i) done.insert(partner);
                ++count;
            }
        }
    }
    return count;
}

int CTovwinDoc::FindHatchPackage(int key, int start) const
{
    // Key 0 stands for no link and must not match the many records holding 0. An empty document
    // also ends here, as start is never below a used count of 0.
    if (key == 0 || start < 0 || start >= m_nUsedCells) return -1;
    // The search sees only the cells from start on and answers relative to them: a hit at 2 with
    // start 3 is cell 5 of the document. The three lookups below work the same way.
    const int found = PrimArrayFindHatchPackage(key, m_nUsedCells - start, Records() + start);
    return found < 0 ? -1 : start + found;
}

int CTovwinDoc::FindExtPolyByKey(int key, int start) const
{
    if (key == 0 || start < 0 || start >= m_nUsedCells) return -1;
    const int found = PrimArrayFindExtPoly(key, m_nUsedCells - start, Records() + start);
    return found < 0 ? -1 : start + found;
}

int CTovwinDoc::FindHatchByKey(int key, int start) const
{
    if (key == 0 || start < 0 || start >= m_nUsedCells) return -1;
    const int found = PrimArrayFindHatch(key, m_nUsedCells - start, Records() + start);
    return found < 0 ? -1 : start + found;
}

int CTovwinDoc::FindExtPolyByHatchNo(int key, int start) const
{
    if (key == 0 || start < 0 || start >= m_nUsedCells) return -1;
    const int found = PrimArrayFindExtPolyByHatchNo(key, m_nUsedCells - start, Records() + start);
    return found < 0 ? -1 : start + found;
}

// Follows a link one way, from a generated curve, a package or a hatch polygon to its partner. A
// block reference, for instance, gives -1, since its type is not among the cases. The whole
// document is searched.
int CTovwinDoc::FindLinkedRecord(const Cgyz* rec) const
{
    if (!rec) return -1;
    const int key = CellU16(rec, kCellKey);
    switch (PrimType(rec)) {
    case kPrimPolyline:
        return LinkUnlinkingKind(rec) == kPolyGenerated ? FindCurveDefinition(key, 0) : -1;
    case kPrimPackage:
        switch (LinkUnlinkingKind(rec)) {
        case kPackageBlock: return FindBlockReference(key, 0);
        case kPackageDimension: return FindDimensionByKey(key, 0);
        case kPackageLeader: return FindLeaderByKey(key, 0);
        default: return -1;
        }
    // The polygon's hatch link is its hatch number, not the key read above.
    case kPrimExtPoly: return FindHatchByKey(CellU16(rec, extpoly_record::kHatchNo), 0);
    default:
        return -1;
    }
}

int CTovwinDoc::ContainsRecordType(int type, int intoPackages, int start) const
{
    const Cgyz* a = Records();
    if (!a || start < 0) return 0;
    bool found = false;
    PrimWalk(a, start, m_nUsedCells, intoPackages ? PrimStep::IntoAll : PrimStep::Over, [&](int i) {
        // Overwritten for each record, which is sound only because the walk stops at the first
        // match.
        found = PrimType(a + i) == type;
        return !found;
    });
    return found ? 1 : 0;
}

// Returns 0 when no hatch uses the pattern, 1 when only hatches without a polygon do, and 2 as
// soon as one belongs to a polygon.
int CTovwinDoc::HatchPatternUsage(const char* name) const
{
    const Cgyz* a = Records();
    if (!a || !name || !*name) return 0;
    int usage = 0;
    PrimWalk(a, 0, m_nUsedCells, PrimStep::IntoAll, [&](int i) {
        const Cgyz* rec = a + i;
        if (PrimType(rec) != kPrimHatch || LinkUnlinkingKind(rec) != 1) return true;
        if (!platform::equal_cp932_nocase(PatternName(rec).c_str(), name)) return true;
        const int key = CellU16(rec, 18);
        if (key && PrimArrayFindExtPolyByHatchNo(key, m_nUsedCells, a) >= 0) {
            usage = 2;
            return false;
        }
        // The walk goes on, because a later hatch with a polygon still raises the answer to 2.
        usage = 1;
        return true;
    });
    return usage;
}

int CTovwinDoc::RenameBlockReferences(const char* oldName, const char* newName, int start)
{
    Cgyz* a = Records();
    if (!a || !oldName || !newName || start < 0) return 0;
    int changed = 0;
    char longName[kLongNameBufferBytes];
    PrimWalk(a, start, m_nUsedCells, PrimStep::IntoPlain, [&](int i) {
        Cgyz* rec = a + i;
        // The name must be read successfully before it is compared, as the buffer is shared by all
        // records and could hold an earlier one. Case is ignored, so "Door" also matches "DOOR".
        if (PrimType(rec) == kPrimBlock && GetRecordLongName(rec, longName) &&
            platform::equal_cp932_nocase(longName, oldName)) {
            SetRecordLongName(rec, newName);
            ++changed;
        }
        return true;
    });
    return changed;
}

int CTovwinDoc::RenameBlockReferencesInBlock(const char* oldName, const char* newName, BlockDefinition& block)
{
    // A block definition has its own cell array, so its records and used count are passed on in
    // place of the document's.
    return RenameBlockRefsInArray(oldName, newName, block.Records(), block.Used());
}
