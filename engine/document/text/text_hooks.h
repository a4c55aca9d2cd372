// The engine's text services given to the record store when the engine
// starts: field codes of displayed strings, the runs of coded texts and the
// measuring of texts (engine/records/engine_neighbours.h).  The engine
// library installs them when it is loaded; tests that want them call it.
#pragma once

void InstallEngineTexts();
