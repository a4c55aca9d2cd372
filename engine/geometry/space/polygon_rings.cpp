/*
 * Finds the ring and the first 3D edge inside polygon records, returning pointers into the
 * caller's record rather than copies.
 */
#include "engine/geometry/space/polygon_rings.h"

#include "engine/records/record_walk.h"

namespace polygon_rings {

namespace {

// The first member of the given type after the head, within the record.
const Cgyz* FirstMember(const Cgyz* record, uint8_t type)
{
    for (auto& m : WalkMembers(record).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == type) return m.rec;
    return nullptr;
}

}  // namespace

const Cgyz* ChooseRing(const Cgyz* record)
{
    if (!record) return nullptr;
    const Cgyz* ring = record;
    if (PrimType(record) == kPrimHole3D) ring = FirstMember(record, kPrimPolyline3D);
    else if (PrimType(record) == kPrimExtPoly) ring = FirstMember(record, kPrimPolyline);
    if (!ring) return nullptr;
    // The type is checked after the choice, so a package or a lone line ends here as null.
    const uint8_t t = PrimType(ring);
    return (t == kPrimPolyline || t == kPrimPolyline3D) ? ring : nullptr;
}

const Cgyz* FirstLine3D(const Cgyz* record)
{
    const int end = Cells(record);
    // Steps cell by cell, not member by member, so edges of nested records are found too; the head
    // itself is not considered.
    for (int i = 1; i < end; ++i)
        if (PrimType(record + i) == kPrimLine3D) return record + i;
    return nullptr;
}

}  // namespace polygon_rings
