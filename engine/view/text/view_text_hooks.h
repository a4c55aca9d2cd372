// The document's text hooks answered by its view: the corners of a text as
// the view measures it (text extents, the rectangle clip of record arrays,
// leader frames) and the height a rectangle text needs in its frame (the
// record makers).  Installed with the view's other hooks.
#pragma once

void InstallViewTextHooks();
