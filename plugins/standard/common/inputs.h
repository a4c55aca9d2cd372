// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/inputs.h).
#pragma once

#include "plugins/common/inputs.h"
#include "plugins/standard/common/standard_namespace.h"
