// Gives the record store's off-screen render (the paper rendered into a
// bitmap, the picture write-out) its handle on the document's view.
#pragma once

void InstallViewRenderHooks();
