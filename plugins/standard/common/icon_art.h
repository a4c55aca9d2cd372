// The standard plug-ins reach the shared plug-in conventions under their
// own namespace (plugins/common/icon_art.h).
#pragma once

#include "plugins/common/icon_art.h"
#include "plugins/standard/common/standard_namespace.h"
