// The paper of a drawing just read from another format: fitted to the
// drawing's extents and centred on it.
#include "engine/document/tovwin_doc.h"

void CTovwinDoc::CentrePaperOnDrawing()
{
    if (m_dScale <= 0) return;
    m_dPaperLeft = (m_dExtents[0] + m_dExtents[3]) / 2 - m_dPaperWidth / m_dScale / 2;
    m_dPaperTop = (m_dExtents[1] + m_dExtents[4]) / 2 + m_dPaperHeight / m_dScale / 2;
}

void CTovwinDoc::FitPaperToDrawing(bool always)
{
    m_bMeasureByView = 0;
    ComputeDrawingExtents(0, 0, 0, 0);
    m_bMeasureByView = 1;
    if (always || m_dScale <= 0) FitScaleToPaper(1);
    if (always || m_nPaperType == 0) ChoosePaperSize(1);
    CentrePaperOnDrawing();
}
