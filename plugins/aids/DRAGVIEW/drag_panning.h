// Panning by dragging: while the left button is held the view follows the
// mouse (the drawing drawn shifted into an off-screen bitmap and copied to
// the view in one block); on release the view window moves by the dragged
// distance.  The right button ends the command.
#pragma once

namespace dragview {

void drag_view();

}  // namespace dragview
