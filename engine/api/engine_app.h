// Moved to engine/api/app/engine_app.h; this name stays until every branch that
// still includes it has landed.
#pragma once
#include "engine/api/app/engine_app.h"
