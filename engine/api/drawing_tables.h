// Moved to engine/support/drawing_tables.h; this name stays until every branch that
// still includes it has landed.
#pragma once
#include "engine/support/drawing_tables.h"
