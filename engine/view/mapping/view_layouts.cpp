// A paper layout shown in the view, and the view's state kept in a layout
// entry.
#include <cmath>
#include <cstring>

#include "engine/geometry/builders/layout_record.h"
#include "engine/view/mapping/tovwin_view.h"

// The layout's fields are copied before the device is looked at, so a view whose device has no
// size still takes over the layout and just keeps its old window.
void CTovwinView::ShowLayout(const LayoutEntry& e)
{
    m_nLayoutNo = e.number;
    // Copies a fixed number of bytes and sets the terminator itself, so a name that fills the
    // whole field loses its last character instead of running on.
    std::memcpy(m_szLayoutName, e.name, sizeof m_szLayoutName - 1);
    m_szLayoutName[sizeof m_szLayoutName - 1] = '\0';
    m_nLayoutPaperType = e.paperType;
    m_nLayoutPaperDir = e.direction;
    m_dLayoutPaperWidth = e.paperWidth;
    m_dLayoutPaperHeight = e.paperHeight;
    m_dLayoutPaperX = e.paperX;
    m_dLayoutPaperY = e.paperY;
    m_dLayoutScale = e.plotScale;
    m_dLayoutSizeFactor = e.sizeFactor;
    m_dLayoutTextFactor = e.textFactor;
    for (int k = 0; k < 3; ++k) {
        m_dLayoutDrawing[k] = e.drawing[k];
        m_dGrid[k] = e.grid[k];
        m_dWorkOrigin[k] = e.origin[k];
    }
    m_nLayoutFlag = e.flagWord0;
    m_bWorkPlaneSnap = e.flagWord1;
    const int w = TruncateToInt32(m_dDevWidth * 2), h = TruncateToInt32(m_dDevHeight * 2);
    if (w <= 0 && h <= 0) return;
    const double diagonal = std::hypot(e.window[2], e.window[3]);
    const double device = std::hypot(m_dDevWidth, m_dDevHeight);
    // Written as a negation so that a diagonal that is not a number is turned away along with
    // zero, before the division below.
    if (!(device > 0)) return;
    // Keeps the stored diagonal but spreads it in the device's proportions. A stored 300 x 400 has
    // a diagonal of 500; on an 800 x 600 device hx is 800 / 1000 * 500 / 2 = 200 and hy is 150, a
    // window of 400 x 300.
    const double hx = m_dDevWidth / device * diagonal / 2, hy = m_dDevHeight / device * diagonal / 2;
    SetWindow(e.window[0] - hx, e.window[1] - hy, e.window[0] + hx, e.window[1] + hy, 0);
}

// The entry's number and name are not touched, so reading a view back cannot rename or renumber
// the layout.
void CTovwinView::ReadIntoLayout(LayoutEntry& e) const
{
    e.paperType = static_cast<uint8_t>(m_nLayoutPaperType);
    e.direction = static_cast<uint8_t>(m_nLayoutPaperDir);
    e.paperWidth = m_dLayoutPaperWidth;
    e.paperHeight = m_dLayoutPaperHeight;
    e.paperX = m_dLayoutPaperX;
    e.paperY = m_dLayoutPaperY;
    e.plotScale = m_dLayoutScale;
    e.sizeFactor = m_dLayoutSizeFactor;
    e.textFactor = m_dLayoutTextFactor;
    for (int k = 0; k < 3; ++k) {
        e.drawing[k] = m_dLayoutDrawing[k];
        e.grid[k] = m_dGrid[k];
        e.origin[k] = m_dWorkOrigin[k];
    }
    e.flagWord0 = m_nLayoutFlag;
    e.flagWord1 = m_bWorkPlaneSnap;
    // The flag bits mirror the two words.
    e.flags = static_cast<uint8_t>((e.flags & ~0x03) | (m_nLayoutFlag ? 0x01 : 0) | (m_bWorkPlaneSnap ? 0x02 : 0));
    // Centre first, then the size: the order in which ShowLayout reads the four values.
    e.window[0] = m_dWinCenterX;
    e.window[1] = m_dWinCenterY;
    e.window[2] = m_dWinWidth;
    e.window[3] = m_dWinHeight;
}
