// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/settings.h).
#pragma once

#include "plugins/common/settings.h"
#include "plugins/standard/common/standard_namespace.h"
