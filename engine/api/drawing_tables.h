// Moved to engine/api/app/drawing_tables.h; this name stays until every branch that
// still includes it has landed.
#pragma once
#include "engine/api/app/drawing_tables.h"
