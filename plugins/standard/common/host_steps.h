// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/host_steps.h).
#pragma once

#include "plugins/common/host_steps.h"
#include "plugins/standard/common/standard_namespace.h"
