// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/state_fields.h).
#pragma once

#include "plugins/common/state_fields.h"
#include "plugins/standard/common/standard_namespace.h"
