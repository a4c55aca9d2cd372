// CWNGBinary: building the tree of a scene.  The faces are planted under
// the root, sorted by area (large faces split first), and then every node
// sorts the rest of its list into its rear branch (faces behind its plane)
// and its front list (faces before it or on it), dividing the faces that
// cross its plane.
#include <utility>
#include <vector>

#include "solid/geometry/plane.h"
#include "solid/nodes/winged_edge.h"
#include "solid/visibility/face_pieces.h"
#include "solid/visibility/process_control.h"
#include "solid/visibility/visibility_tree.h"

namespace {

// 隠面処理用リストの作成
constexpr char kBuildTitle[] =
    "\x89\x42\x96\xca\x8f\x88\x97\x9d\x97\x70\x83\x8a\x83\x58\x83\x67\x82\xcc\x8d\xec\x90\xac";
// 位置のチェック
constexpr char kCheckTitle[] = "\x88\xca\x92\x75\x82\xcc\x83\x60\x83\x46\x83\x62\x83\x4e";

// One step of a stage: count, let the caller's windows run, ask for cancel.
bool StepAndCancelled(CProcessControle* progress) {
    progress->IncrementCounter();
    progress->WatchMessage();
    return progress->IsCancel() != 0;
}

double AreaOf(const CWNGBinary* n) { return n->getFace() ? n->getFace()->GetArea() : 0.0; }

}  // namespace

int CWNGBinary::MakeBinaryTree(CWNGFoundation* scene, CProcessControle* progress) {
    DeleteChildren();
    if (!scene) return 0;
    const int planted = PlantBinaryTree(scene);
    if (progress) progress->SetProcess(CString(kBuildTitle), planted);
    if (CWNGBinary* first = getREAR()) first->SortBinaryTree(first->getBACK());
    const int added = PruneBinaryTree(progress);
    if (progress) progress->ResetProcess();
    return added;
}

int CWNGBinary::PlantBinaryTree(CWNGFoundation* scene) {
    const CWNGArray<CWNGFace> faces(scene, 0x800);
    int planted = 0;
    for (int i = 0; i < faces.count; ++i) {
        CWNGFace* f = faces.items[i];
        if (!f) continue;
        f->setFlag(0);
        SetAsChild(new CWNGBinary(f));
        ++planted;
    }
    return planted;
}

CWNGBinary* CWNGBinary::SortBinaryTree(CWNGBinary* last) {
    std::vector<CWNGBinary*> list;
    for (CWNGBinary* n = this;;) {
        list.push_back(n);
        if (n == last) break;
        n = n->getFRNT();
        if (!n || n == this) break;  // last is not in the ring: sort it all
    }
    const std::size_t count = list.size();
    if (count < 2) return this;
    // Where the range stands, taken before the sort reorders the list.
    CTree* parent = getPrnt();
    CTree* after = list.back()->getForeLink();
    const bool whole_ring = after == this;
    const bool headed_list = parent && parent->getChld() == this;

    bool moved = false;
    std::size_t gap = count;
    bool swapped = false;
    do {
        gap = static_cast<std::size_t>(static_cast<double>(gap) * 0.7692307692307692);
        if (gap == 0) gap = 1;
        if (gap == 9 || gap == 10) gap = 11;
        swapped = false;
        for (std::size_t i = 0; i + gap < count; ++i) {
            if (AreaOf(list[i + gap]) > AreaOf(list[i])) {
                std::swap(list[i], list[i + gap]);
                swapped = true;
                moved = true;
            }
        }
    } while (swapped || gap > 1);
    if (!moved) return this;

    // Relink the nodes of the range in their new order, in the same place.
    for (CWNGBinary* n : list) n->Reset();
    if (whole_ring) {
        for (std::size_t i = 0; i < count; ++i) {
            if (parent)
                parent->SetAsChild(list[i]);
            else if (i > 0)
                list[0]->SetAsSister(list[i]);
        }
    } else {
        for (CWNGBinary* n : list) after->SetAsSister(n);
        if (headed_list) parent->ChangeElder(list[0]);
    }
    return list[0];
}

int CWNGBinary::PruneBinaryTree(CProcessControle* progress) {
    int added = 0;
    std::vector<CWNGBinary*> stack{this};
    while (!stack.empty()) {
        CWNGBinary* n = stack.back();
        stack.pop_back();
        const int here = n->CheckBinaryTree(nullptr);
        added += here;
        // Its rear branch first, then the rest of its list.
        if (CWNGBinary* next = n->NextInList()) stack.push_back(next);
        if (CWNGBinary* rear = n->getREAR()) stack.push_back(rear);
        if (progress) {
            progress->SetTotal(here + progress->GetTotal(1));
            if (StepAndCancelled(progress)) break;
        }
    }
    return added;
}

int CWNGBinary::CheckBinaryTree(CProcessControle* progress) {
    if (!face) return 0;
    if (progress) {
        int after = 0;
        for (const CWNGBinary* s = NextInList(); s; s = s->NextInList()) ++after;
        progress->SetProcess(CString(kCheckTitle), after);
    }
    int added = 0;
    for (CWNGBinary* s = NextInList(); s;) {
        CWNGBinary* next = s->NextInList();
        switch (s->face ? face->CheckFace(s->face) : CPlane::kOnPlane) {
        case CPlane::kBehind:
            s->Reset();
            SetAsChild(s);
            break;
        case CPlane::kBothSides: added += CutBrunchOf(s); break;
        default: break;  // on the plane or in front: stays in the front list
        }
        s = next;
        if (progress && StepAndCancelled(progress)) break;
    }
    if (progress) progress->ResetProcess();
    return added;
}

int CWNGBinary::CutBrunchOf(CWNGBinary* node) {
    CWNGFace* cut = node->face;
    // Pieces in front take the node's place in the list.
    CTree* successor = node->getForeLink();
    // The node is one still to be classified: it has no rear branch.
    delete node;
    const std::vector<visibility_tree::Piece> pieces = visibility_tree::DivideByPlaneOf(face, cut);
    for (const visibility_tree::Piece& piece : pieces) {
        CWNGBinary* made = new CWNGBinary(piece.face);
        if (piece.code == CPlane::kBehind)
            SetAsChild(made);
        else
            successor->SetAsSister(made);
    }
    return pieces.empty() ? 0 : static_cast<int>(pieces.size()) - 1;
}
