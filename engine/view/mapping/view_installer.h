// Gives the engine documents their views: installs the view's hooks into
// the document's neighbours (engine_neighbours.h).  The engine library calls
// it when it is loaded; tests that want views call it inside a
// ScopedEngineNeighbours.  Documents made before it have no view.
#pragma once

void InstallEngineView();
