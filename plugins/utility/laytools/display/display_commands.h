// The view and colour commands of laytools: the embossed view (EMBOSS,
// with its repaint step for UDRAW) and the colour remapping (CHCOLP).
#pragma once

namespace laytools {

void emboss_view();
// The embossed view's drawing, called from UDRAW while EMBOSS is its client.
void emboss_repaint();
void remap_colours();

}  // namespace laytools
