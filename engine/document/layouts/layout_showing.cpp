// A layout shown: in the document's view (through the view's hooks) and as
// the document's current paper.
#include <algorithm>

#include "engine/records/engine_neighbours.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/builders/record_cell_builders.h"

void CTovwinDoc::ApplyLayoutToView(CTovwinView* view, int n)
{
    auto show = engine_neighbours().view_show_layout;
    if (view && show && n >= 0 && n < kLayoutEntryCount) show(*view, m_Layouts[n]);
}

void CTovwinDoc::ReadViewIntoLayout(CTovwinView* view, int n)
{
    auto read = engine_neighbours().view_read_layout;
    if (view && read && n >= 0 && n <= std::min(m_nLayoutLimit, kLayoutEntryCount - 1)) read(*view, m_Layouts[n]);
}

void CTovwinDoc::ApplyLayoutPaper(int n)
{
    if (n < 0 || n >= kLayoutEntryCount) return;
    const LayoutEntry& e = m_Layouts[n];
    m_dScale = e.plotScale;
    m_dSizeFactor = e.sizeFactor;
    m_dTextFactor = e.textFactor;
    m_nPaperType = e.paperType;
    m_nPaperDir = e.direction;
    m_dPaperWidth = e.paperWidth;
    m_dPaperHeight = e.paperHeight;
    m_dPaperLeft = e.paperX;
    m_dPaperTop = e.number == 0 ? e.paperY : e.plotScale * e.paperHeight + e.paperY;
    for (int k = 0; k < 3; ++k) {
        m_dPaperExtra[k] = e.drawing[k];
        m_dGridSpacing[k] = e.grid[k];
        m_dWorkOrigin[k] = e.origin[k];
    }
    m_nPaperExtraFlag = e.flagWord0;
    m_bWorkPlaneSnap = e.flagWord1;
    BuildPaperFrame();
}

int CTovwinDoc::SwitchLayout(int n, CTovwinView* view)
{
    const int before = m_nActiveLayout;
    if (view) {
        ReadViewIntoLayout(view, before);
        if (before == 0) {
            // The model's own paper waits in entry 0 while a layout shows, so
            // that coming back gives it back unchanged.
            LayoutEntry& model = m_Layouts[0];
            model.plotScale = m_dScale;
            model.sizeFactor = m_dSizeFactor;
            model.textFactor = m_dTextFactor;
            model.paperType = static_cast<uint8_t>(m_nPaperType);
            model.direction = static_cast<uint8_t>(m_nPaperDir);
            model.paperWidth = m_dPaperWidth;
            model.paperHeight = m_dPaperHeight;
            model.paperX = m_dPaperLeft;
            model.paperY = m_dPaperTop;
            for (int k = 0; k < 3; ++k) {
                model.drawing[k] = m_dPaperExtra[k];
                model.grid[k] = m_dGridSpacing[k];
                model.origin[k] = m_dWorkOrigin[k];
            }
            model.flagWord0 = m_nPaperExtraFlag;
            model.flagWord1 = m_bWorkPlaneSnap;
        }
    }
    if (n >= 0 && n < kLayoutEntryCount && n != before) {
        ApplyLayoutToView(view, n);
        ChangeActiveLayout(n);
        ApplyLayoutPaper(n);
    }
    return before;
}

int CTovwinDoc::MakeViewport(Cgyz* out, int layoutNo, int flag, const double values[7], const double outline[5],
                             int fillCode, int fillRGB, int byte19, const uint8_t data[48]) const
{
    if (!out || !values || !outline) return 0;
    ViewportCellValues v;
    v.viewflag = flag;
    v.basePaperX = values[0];
    v.basePaperY = values[1];
    v.baseModelX = values[2];
    v.baseModelY = values[3];
    v.scaleModelX = values[4];
    v.scaleModelY = values[5];
    v.rotateModel = values[6];
    v.fillCode = fillCode;
    v.fillRgb = fillRGB;
    v.viewlayer = byte19;
    v.layerBits = data;
    const int n = PrimInitRectViewportCells(out, v, outline[0], outline[1], outline[2], outline[3], outline[4]);
    ApplyCurrentAttribute(out);
    PrimSetLayoutNo(layoutNo, out);
    return n;
}
