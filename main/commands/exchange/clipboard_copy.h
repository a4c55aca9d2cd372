// Copying a selection to the clipboard with a base point (J201): the
// selection types of the host, or a copy cut out by a box, circle or picked
// figure; the panel also sets the scale and look of the picture other
// programs get, and how the selected texts become plain text.  The drawing
// values the copy needs are set for it and all put back afterwards.
#pragma once

void cmd_clipboard_copy();
