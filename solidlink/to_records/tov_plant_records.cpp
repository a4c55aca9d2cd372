// Plants as records: attributes by segment kind, and a package of one
// line3d per segment frame.  A plant is a tree of groups (frames) whose
// flag holds the segment code (0x1000 trunk, 0x2000 branch, 0x3000 leaf);
// each frame's line runs from its origin to the origin of its first member
// frame, or, at a tip, along its z axis over the frame's length.
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/base/tov_exception.h"
#include "solidlink/base/tov_texts.h"
#include "solidlink/nodes/tov_nodes.h"
#include "solidlink/to_records/tov_record_area.h"
#include "solidlink/to_records/tov_record_writer.h"

namespace {

constexpr int kTrunk = 0x1000;
constexpr int kBranch = 0x2000;
constexpr int kLeaf = 0x3000;

// The whole flag is compared, so a code with further bits set, such as 0x1001, is no segment.
bool IsSegment(const CWNGFoundation* node) {
    const int code = node->getFlag();
    return code == kTrunk || code == kBranch || code == kLeaf;
}

const CWNGShiki* FirstMemberFrame(const CWNGShiki* frame) {
    const CWNGShiki* found = nullptr;
    wng_walk::ForEachChild<const CWNGShiki>(frame, [&](const CWNGShiki* c) {
        // The walk does not stop at a match; the test on found keeps the first one.
        if (!found && IsSegment(c)) found = c;
    });
    return found;
}

// Unlike FirstMemberFrame, this takes a group whatever its flag, so the attribute walk also
// descends through groups that are no segments.
CWNGShikiTov* FirstMemberGroup(CWNGShikiTov* group) {
    CWNGShikiTov* found = nullptr;
    wng_walk::ForEachChild<CWNGShikiTov>(group, [&](CWNGShikiTov* c) {
        if (!found) found = c;
    });
    return found;
}

}  // namespace

// Goes round the ring of siblings starting at this node, so calling it on a plant also sets the
// plant's siblings. The loop ends only on coming back to this, which needs a closed ring.
void CWNGShikiTov::SetAttributeForPlant(const CTovAttribute& trunk, const CTovAttribute& branch,
                                        const CTovAttribute& leaf) {
    CTree* node = this;
    do {
        if (auto* group = dynamic_cast<CWNGShikiTov*>(node)) {
            switch (group->getFlag()) {
            case kTrunk: group->SetAttr(trunk); break;
            case kBranch: group->SetAttr(branch); break;
            case kLeaf: group->SetAttr(leaf); break;
            default: break;
            }
            // One call per level is enough, because the call goes round all siblings of that first
            // member itself.
            if (CWNGShikiTov* member = FirstMemberGroup(group)) member->SetAttributeForPlant(trunk, branch, leaf);
        }
        node = node->getForeLink();
    } while (node != this);
}

// With null cells nothing is written and only the index advances, so the counting and the writing
// pass agree.
long CWNGShikiTov::MakePartOfPlant(Cgyz* cells, long index) const {
    if (cells) {
        Cgyz* cell = cells + index;
        SetCellU8(cell, kCellType, kPrimLine3D);
        attribute.GetData(cell);
        PrimSetCellCount(cell, 1);
        const CCoodinate& frame = GetDirection();
        const CVector from = frame.GetOrigin();
        const CWNGShiki* member = FirstMemberFrame(this);
        // A tip at (0,0,2) with z axis (0,0,1) and a volume maximum z of 5 ends at (0,0,7). A
        // member's origin is used as it stands, without a transform by this frame.
        const CVector to = member ? member->GetDirection().GetOrigin()
                                  : from + frame.GetZ_Axis() * GetVolume().GetMax().z;
        SetCellF64(cell, 16, from.x);
        SetCellF64(cell, 24, from.y);
        SetCellF64(cell, 32, from.z);
        SetCellF64(cell, 40, to.x);
        SetCellF64(cell, 48, to.y);
        SetCellF64(cell, 56, to.z);
    }
    return index + 1;
}

long CWNGShikiTov::MakeNewPartOfPlant(Cgyz* cells, long index) const {
    const CWNGArray<CWNGShiki> frames(const_cast<CWNGShikiTov*>(this), WNGKind::kShiki);
    for (int i = 0; i < frames.count; ++i) {
        const auto* frame = dynamic_cast<const CWNGShikiTov*>(frames.items[i]);
        if (frame && IsSegment(frame)) index = frame->MakePartOfPlant(cells, index);
    }
    return index;
}

Cgyz* CWNGShikiTov::TranslateIntoTovForPlant() const {
    // Counting starts at 1 for the head: three segments give 4, the head's count, and 5 cells are
    // allocated to leave room for the end cell.
    const long cells = MakeNewPartOfPlant(nullptr, 1);
    // The head's count is a 16-bit field, so 65534 segments are the most that fit.
    if (cells > 65535) RaiseTovExcept(TovText::kTooManyCells, __FILE_NAME__, __LINE__);
    TovAreaPtr area(tov_area::Allocate(cells + 1));
    Cgyz* head = area.get();
    SetCellU8(head, kCellType, kPrimPackage);
    SetCellU8(head, 17, 1);
    CTovAttribute().GetData(head);
    PrimSetCellCount(head, static_cast<int>(cells));
    MakeNewPartOfPlant(area.get(), 1);
    // Until here the smart pointer frees the area if a step throws; afterwards the caller owns it
    // and must release it through DeleteOnSolidlink00, since the block starts one cell earlier.
    return area.release();
}
