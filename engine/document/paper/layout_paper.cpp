// The paper of a layout taken over as the document's current paper.
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/builders/layout_record.h"

// Overwrites the current paper without saving it, so a caller that wants it back pushes the
// settings first.
int CTovwinDoc::LoadLayoutPaper(const LayoutEntry& e)
{
    m_dScale = e.plotScale;
    m_dSizeFactor = e.sizeFactor;
    m_dTextFactor = e.textFactor;
    m_nPaperType = e.paperType;
    m_nPaperDir = e.direction;
    m_dPaperWidth = e.paperWidth;
    m_dPaperHeight = e.paperHeight;
    m_dPaperLeft = e.paperX;
    m_dPaperTop = e.paperY;
    for (int k = 0; k < 3; ++k) m_dPaperExtra[k] = e.drawing[k];
    m_nPaperExtraFlag = e.flagWord0;
    return 1;
}

int CTovwinDoc::LoadLayoutPaper(int n)
{
    // An index outside the table returns 0 and leaves the current paper as it was.
    if (n < 0 || n >= kLayoutEntryCount) return 0;
    return LoadLayoutPaper(m_Layouts[n]);
}
