// The document's paper renderer draws through the view: installs the
// render_view hook of the document's neighbours.
#pragma once

void InstallViewRenderHook();
