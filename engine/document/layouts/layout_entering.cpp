// Entering and leaving paper layouts: the layout's array and the model's
// change places with the document's main record fields.
#include <utility>

#include "engine/document/tovwin_doc.h"

namespace {

// The main record fields and a slot exchange their values.
void SwapWithMainFields(CTovwinDoc& doc, LayoutCellSlot& slot)
{
    std::swap(doc.m_Records, slot.cells);
    std::swap(doc.m_nRecordCount, slot.recordCount);
    std::swap(doc.m_nUsedCells, slot.usedCells);
    std::swap(doc.m_nSelected, slot.selected);
}

}  // namespace

int CTovwinDoc::SetActiveLayoutNo(int n)
{
    const int before = m_nActiveLayout;
    m_nActiveLayout = n;
    return before;
}

int CTovwinDoc::EnterLayout(int n)
{
    if (n <= 0 || n >= kLayoutEntryCount || m_bModelParked) return 0;
    // The model goes to the parked slot, the layout's array (its slot left
    // empty) into the main fields.
    SwapWithMainFields(*this, m_ParkedModel);
    SwapWithMainFields(*this, m_LayoutCells[n]);
    m_bModelParked = true;
    return SetActiveLayoutNo(n);
}

int CTovwinDoc::LeaveLayout()
{
    if (m_nActiveLayout == 0 || !m_bModelParked) return 0;
    SwapWithMainFields(*this, m_LayoutCells[m_nActiveLayout]);
    SwapWithMainFields(*this, m_ParkedModel);
    m_ParkedModel = LayoutCellSlot{};
    m_bModelParked = false;
    m_nActiveLayout = 0;
    return 1;
}

int CTovwinDoc::ChangeActiveLayout(int n)
{
    if (n == m_nActiveLayout) return n;
    LeaveLayout();
    if (n == 0) return 0;
    return EnterLayout(n);
}
