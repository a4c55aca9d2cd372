// Partners of link keys: the searches by key and the collectors of the keys
// in use.
#include <cstring>

#include "engine/document/record_links.h"
#include "engine/document/tovwin_doc.h"
#include "engine/records/record_walk.h"

namespace {

// The first record from start (walking with step) for which match holds;
// -1 for key 0, a start at or beyond used, or none.
template <class Match>
int Search(const Cgyz* a, int used, int key, int start, PrimStep step, Match match)
{
    // Key 0 means not linked. Without this test a search for 0 would match the first unlinked
    // record of the wanted type.
    if (key == 0 || !a || start < 0 || start >= used) return -1;
    int found = -1;
    PrimWalk(a, start, used, step, [&](int i) {
        if (match(a + i)) {
            found = i;
            // Returning false ends the walk, so the match nearest to start wins; true goes on.
            return false;
        }
        return true;
    });
    return found;
}

bool Is(const Cgyz* rec, uint8_t type) { return PrimType(rec) == type; }
// Packages, polylines and extended polygons all keep their kind in this byte, so the value means
// something only after Is has settled the type.
uint8_t Kind(const Cgyz* rec) { return CellU8(rec, 16); }

}  // namespace

// A curve's definition and its generated polyline share one key, and the kind byte alone tells
// them apart. With key 11 on both, this search takes the generated one and FindCurveDefinition the
// other.
int CTovwinDoc::FindCurveApproximation(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        return Is(r, kPrimPolyline) && Kind(r) == kPolyGenerated && CellU16(r, kCellKey) == key;
    });
}

// Every kind but the generated one qualifies, so a plain polyline carrying the key is found too.
int CTovwinDoc::FindCurveDefinition(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        return Is(r, kPrimPolyline) && Kind(r) != kPolyGenerated && CellU16(r, kCellKey) == key;
    });
}

int CTovwinDoc::FindRecordByKey(int type, int key, int start) const
{
    // Types outside this list are refused before a key offset is asked for, so a line, for
    // example, gives -1 whatever the key.
    bool searched = type == kPrimBlock || type == kPrimPolyline || type == kPrimExtPoly ||
                    type == kPrimPolyline3D || (type >= kPrimSymbol && type <= kPrimLeader) ||
                    (type >= kPrimPackage && type <= kPrimObjProperty);
    if (!searched) return -1;
    // The key's position depends on the record type, so it is looked up once here and then used
    // for every record compared.
    const int off = PrimLinkKeyOffset(static_cast<uint8_t>(type));
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoPlain, [type, key, off](const Cgyz* r) {
        return PrimType(r) == type && CellU16(r, off) == key;
    });
}

// Walks with IntoPlain, which does not enter block packages: a block package nested in another one
// is not found.
int CTovwinDoc::FindBlockPackage(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoPlain, [key](const Cgyz* r) {
        return Is(r, kPrimPackage) && Kind(r) == kPackageBlock && CellU16(r, kCellKey) == key;
    });
}

// A reference inside a plain package is found, but one inside a block package is passed over, as
// it belongs to that block's contents.
int CTovwinDoc::FindBlockReference(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoPlain,
                  [key](const Cgyz* r) { return Is(r, kPrimBlock) && CellU16(r, kCellKey) == key; });
}

// The package holds the shared number at kCellKey, while the dimension holds it at kCellDimKey.
// FindDimensionByKey is the search for the other half of the pair.
int CTovwinDoc::FindDimensionPackage(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        return Is(r, kPrimPackage) && Kind(r) == kPackageDimension && CellU16(r, kCellKey) == key;
    });
}

int CTovwinDoc::FindDimensionByKey(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll,
                  [key](const Cgyz* r) { return Is(r, kPrimDimension) && CellU16(r, kCellDimKey) == key; });
}

// Pairs with FindLeaderByKey in the same way as the two dimension searches: one number, stored at
// different offsets in package and leader.
int CTovwinDoc::FindLeaderPackage(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        return Is(r, kPrimPackage) && Kind(r) == kPackageLeader && CellU16(r, kCellKey) == key;
    });
}

int CTovwinDoc::FindLeaderByKey(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll,
                  [key](const Cgyz* r) { return Is(r, kPrimLeader) && CellU16(r, kCellDimKey) == key; });
}

// The region key at byte 34 is read only from extended polygons of kind 2; FindRegionUser finds
// the records that refer to it.
int CTovwinDoc::FindRegionPolygon(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        return Is(r, kPrimExtPoly) && Kind(r) == 2 && CellU16(r, 34) == key;
    });
}

// The offset of the region key differs by type: byte 28 in an image, byte 22 in a package or an
// overlay. The type must therefore be tested before the key is read.
int CTovwinDoc::FindRegionUser(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        if (Is(r, kPrimImage)) return CellU16(r, 28) == key;
        if (Is(r, kPrimPackage) || Is(r, kPrimOverlay)) return CellU16(r, 22) == key;
        return false;
    });
}

int CTovwinDoc::FindDimText(int key, int start) const
{
    return Search(Records(), m_nUsedCells, key, start, PrimStep::IntoAll, [key](const Cgyz* r) {
        return (Is(r, kPrimText) || Is(r, kPrimNumText)) && CellU16(r, kCellDimId) == key;
    });
}

int CTovwinDoc::FindDimElement(int key, int start) const
{
    // Everything but texts, polyline segments included: the walk steps into
    // packages and into polylines.
    const Cgyz* a = Records();
    const int used = m_nUsedCells;
    // Repeats the guard of Search, because this method runs its own loop in order to enter
    // polylines.
    if (key == 0 || !a || start < 0 || start >= used) return -1;
    for (auto& w : WalkRecords(a, start, used).Into(PrimStep::IntoAll).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        uint8_t type = PrimType(r);
        if (PrimIsDrawable(r) && type != kPrimText && type != kPrimNumText && CellU16(r, kCellDimId) == key)
            return w.at;
        // Reached only after the polyline head itself failed to match. Without this step its
        // segments would be skipped, since IntoAll alone does not enter polylines.
        if (type == kPrimPolyline) w.StepIn();
    }
    return -1;
}

// ---- Searches over a given array ----

namespace {

// Counterpart of Search for an array outside the document. It takes no start, so the walk begins
// at cell 0 and the index returned is relative to the given array.
template <class Match>
int SearchArray(int key, int count, const Cgyz* array, Match match)
{
    if (key == 0 || !array || count <= 0) return -1;
    int found = -1;
    PrimWalk(array, 0, count, PrimStep::IntoAll, [&](int i) {
        if (match(array + i)) {
            found = i;
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace

int PrimArrayFindHatch(int key, int count, const Cgyz* array)
{
    return SearchArray(key, count, array, [key](const Cgyz* r) { return Is(r, kPrimHatch) && CellU16(r, 18) == key; });
}

// Compares the hatch number at byte 28, not the polygon's own key; PrimArrayFindExtPoly does the
// latter.
int PrimArrayFindExtPolyByHatchNo(int key, int count, const Cgyz* array)
{
    return SearchArray(key, count, array, [key](const Cgyz* r) { return Is(r, kPrimExtPoly) && CellU16(r, 28) == key; });
}

int PrimArrayFindHatchPackage(int key, int count, const Cgyz* array)
{
    return SearchArray(key, count, array, [key](const Cgyz* r) {
        return Is(r, kPrimPackage) && Kind(r) == kPackageHatch && CellU16(r, kCellKey) == key;
    });
}

int PrimArrayFindExtPoly(int key, int count, const Cgyz* array)
{
    return SearchArray(key, count, array,
                       [key](const Cgyz* r) { return Is(r, kPrimExtPoly) && CellU16(r, kCellKey) == key; });
}

// ---- Key collectors ----

namespace {

// The bitmap must have room for kKeyBitmapBytes. It is cleared first, even for a null array, so no
// keys of an earlier call survive. A key_of result of 0 means no key and sets no bit. The return
// value is 0 in every case; the answer is the bitmap.
template <class KeyOf>
int Collect(const Cgyz* a, int used, uint8_t* bitmap, PrimStep step, KeyOf key_of)
{
    std::memset(bitmap, 0, kKeyBitmapBytes);
    if (!a) return 0;
    PrimWalk(a, 0, used, step, [&](int i) {
        int key = key_of(a + i);
        if (key > 0) KeyBitSet(bitmap, key);
        return true;
    });
    return 0;
}

}  // namespace

int CTovwinDoc::CollectCurveKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll, [](const Cgyz* r) {
        // The range test relies on the curve kinds from kPolyQuadSpline to kPolyBezier having
        // consecutive values.
        return Is(r, kPrimPolyline) && Kind(r) >= kPolyQuadSpline && Kind(r) <= kPolyBezier ? CellU16(r, kCellKey) : 0;
    });
}

int CTovwinDoc::CollectDimIds(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll, [](const Cgyz* r) {
        uint8_t t = PrimType(r);
        // Types outside 1 to 63 and records with a cell count of 0 are not taken as heads, and
        // packages are left out on purpose of the test. An id borne only by a polyline segment is
        // not collected, though FindDimElement would find it.
        bool head = t >= 1 && t <= 63 && t != kPrimPackage && CellU16(r, kCellCount) != 0;
        return head ? CellU16(r, kCellDimId) : 0;
    });
}

// Uses the same walk as FindBlockReference, so the keys collected are those that search can find
// from start 0.
int CTovwinDoc::CollectBlockKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoPlain,
                   [](const Cgyz* r) { return Is(r, kPrimBlock) ? CellU16(r, kCellKey) : 0; });
}

int CTovwinDoc::CollectDimensionKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll,
                   [](const Cgyz* r) { return Is(r, kPrimDimension) ? CellU16(r, kCellDimKey) : 0; });
}

int CTovwinDoc::CollectLeaderKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll,
                   [](const Cgyz* r) { return Is(r, kPrimLeader) ? CellU16(r, kCellDimKey) : 0; });
}

int CTovwinDoc::CollectExtPolyKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll,
                   [](const Cgyz* r) { return Is(r, kPrimExtPoly) ? CellU16(r, kCellKey) : 0; });
}

// Reads the same byte 18 that PrimArrayFindHatch compares; the two must change together.
int CTovwinDoc::CollectHatchKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll,
                   [](const Cgyz* r) { return Is(r, kPrimHatch) ? CellU16(r, 18) : 0; });
}

// Applies the same type, kind and offset as FindRegionPolygon, so each key marked here leads to a
// polygon there.
int CTovwinDoc::CollectRegionKeys(uint8_t* bitmap) const
{
    return Collect(Records(), m_nUsedCells, bitmap, PrimStep::IntoAll,
                   [](const Cgyz* r) { return Is(r, kPrimExtPoly) && Kind(r) == 2 ? CellU16(r, 34) : 0; });
}
